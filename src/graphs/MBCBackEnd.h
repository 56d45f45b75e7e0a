// The multiband compressor graph: from the bands' crossover responses and the holder's band values
// and gain-reduction meters, the static curve, the potential curve and the gain-reduction area, at
// most once per 80 ms, as point lists for QML canvases.
#pragma once

#include "KXTypes.h"
#include "MBCLogGraph.h"
#include "MBCQmlBand.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQmlListProperty>

#include <vector>

class QTimer;
class cMBCDriverHolder;
class cQMLPointList;

Q_MOC_INCLUDE("MBCDriverHolder.h")
Q_MOC_INCLUDE("QMLPointList.h")

class cMBCBackEnd : public cMBCLogGraph
{
    Q_OBJECT
    Q_PROPERTY(cMBCDriverHolder* driver READ driver WRITE setDriver NOTIFY driverChanged)
    Q_PROPERTY(QQmlListProperty<cMBCQmlBand> bandList READ bandList NOTIFY bandListChanged)
    Q_PROPERTY(eMBCBandNumber type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(cQMLPointList* grPoints READ grPoints NOTIFY grPointsChanged)
    Q_PROPERTY(cQMLPointList* potentialPoints READ potentialPoints NOTIFY potentialPointsChanged)
    Q_PROPERTY(cQMLPointList* staticPoints READ staticPoints NOTIFY staticPointsChanged)

public:
    enum eMBCBandNumber { FOUR_BAND = 0, THREE_BAND = 1, NUMBER_OF_MBC_BAND_NUMBERS = 2 };
    Q_ENUM(eMBCBandNumber)

    explicit cMBCBackEnd(QQuickItem* Parent = nullptr);
    ~cMBCBackEnd() override;

    // 4 or 3; 0 after a logged error for a type that is no layout.
    UBYTE GetBandCount() const;
    // The band at that position of the band list; null outside it.
    Q_INVOKABLE cMBCQmlBand* getBand(int Index) const;

    cMBCDriverHolder* driver() const;
    void setDriver(cMBCDriverHolder* Driver);
    QQmlListProperty<cMBCQmlBand> bandList() { return mBandListProperty; }
    eMBCBandNumber type() const { return mType; }
    void setType(eMBCBandNumber Type);
    cQMLPointList* grPoints() const { return mGrPoints; }
    cQMLPointList* potentialPoints() const { return mPotentialPoints; }
    cQMLPointList* staticPoints() const { return mStaticPoints; }
    bool Dirty() const { return mDirty; }

public slots:
    void SPlaneUpdateSlot();
    void UpdateTimer();

signals:
    void driverChanged();
    void typeChanged();
    void grPointsChanged();
    void potentialPointsChanged();
    void staticPointsChanged();
    void bandsChanged();

protected:
    void itemChange(ItemChange Change, const ItemChangeData& Value) override;

private:
    // The console's values of one band, as the sums use them.
    struct sBandFactors {
        bool mIn = false;
        float mGain = 1.0f;
        float mMeasured = 1.0f;
        float mPotential = 1.0f;
    };

    // False, after one logged line, when what the curves need is missing; they then stay dirty.
    bool Recompute();
    bool ReadBandFactors(int BandCount);
    void Refuse(const QString& Reason);

    static void BandListAppend(QQmlListProperty<cMBCQmlBand>* List, cMBCQmlBand* Band);
    static qsizetype BandListCount(QQmlListProperty<cMBCQmlBand>* List);
    static cMBCQmlBand* BandListAt(QQmlListProperty<cMBCQmlBand>* List, qsizetype Index);
    static void BandListClear(QQmlListProperty<cMBCQmlBand>* List);

    QPointer<cMBCDriverHolder> mDriver;
    // QML owns the bands; one destroyed before the graph reads as a missing band.
    QList<QPointer<cMBCQmlBand>> mBands;
    QQmlListProperty<cMBCQmlBand> mBandListProperty;
    cQMLPointList* mGrPoints = nullptr;
    cQMLPointList* mPotentialPoints = nullptr;
    cQMLPointList* mStaticPoints = nullptr;
    eMBCBandNumber mType = FOUR_BAND;
    QTimer* mUpdateTimer = nullptr;
    bool mDirty = true;
    std::vector<QPointF> mStaticBuffer;
    std::vector<QPointF> mEdgeBuffer;
    std::vector<QPointF> mPotentialBuffer;
    std::vector<QPointF> mAreaBuffer;
    std::vector<sBandFactors> mFactors;
    // The last refusal logged, so that a lasting one is logged once and not at every tick.
    QString mRefusal;
};
