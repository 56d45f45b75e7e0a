// A compact block meter for a slice of consecutive channels of a channel list: one column of ten
// coloured blocks per channel, lit from the bottom up, drawn as one node of coloured triangles and
// repainted at most once per global update tick.
#pragma once

#include "QQmlObjectListModel.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

class cChannel;
class cMeteringDriver;
class QSGGeometry;

Q_MOC_INCLUDE("Channel.h")

class cMiniMeterGroupItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(float minDb READ minDb WRITE setMinDb NOTIFY minDbChanged)
    Q_PROPERTY(float maxDb READ maxDb WRITE setMaxDb NOTIFY maxDbChanged)
    Q_PROPERTY(float blockWidth READ blockWidth WRITE setBlockWidth NOTIFY blockWidthChanged)
    Q_PROPERTY(float blockHeight READ blockHeight WRITE setBlockHeight NOTIFY blockHeightChanged)
    // The item's own switch: it shadows QQuickItem's and leaves the input state alone.
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    static constexpr int kBlocks = 10;
    static constexpr int kVerticesPerEntry = kBlocks * 6;

    explicit cMiniMeterGroupItem(QQuickItem* parent = nullptr);

    float minDb() const { return mMinDb; }
    void setMinDb(float value);
    float maxDb() const { return mMaxDb; }
    void setMaxDb(float value);
    float blockWidth() const { return mBlockWidth; }
    void setBlockWidth(float value);
    float blockHeight() const { return mBlockHeight; }
    void setBlockHeight(float value);
    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled);

    Q_INVOKABLE void setChannels(QQmlObjectListModel<cChannel>* AllChannels, int StartIndex, int Count);

    // Level of each entry: 0..1, or -1 for an entry without meter.
    const QList<float>& Levels() const { return mLevels; }
    bool UpdatePending() const { return mUpdatePending; }
    // Level of a gain in 1/256 dB on the scale minDb..maxDb, held to 0..1 (not a number gives 0).
    float LevelOf(int gain) const;
    // 60 vertices per entry, ten blocks top to bottom, two triangles each.
    void FillGeometry(QSGGeometry& geometry) const;

public slots:
    void AllChannelsDestroyed();
    void AllChannelsDataChanged();
    void UpdateTimer();

signals:
    void minDbChanged();
    void maxDbChanged();
    void blockWidthChanged();
    void blockHeightChanged();
    void enabledChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // The geometry is rebuilt now, or when the bank shows.
    void MarkUpdatePending();
    void GainChanged(int entry);
    void DriverDestroyed(int entry);
    void DisconnectDrivers();

    QPointer<QQmlObjectListModel<cChannel>> mAllChannels;
    int mStartIndex = 0;
    int mCount = 0;
    QList<cMeteringDriver*> mMeterDrivers;
    QList<float> mLevels;
    QList<QMetaObject::Connection> mDriverConnections;
    QList<QMetaObject::Connection> mModelConnections;
    float mMinDb = -40.0f;
    float mMaxDb = 18.0f;
    float mBlockHeight = 0.0f;
    float mBlockWidth = 0.0f;
    // A new item draws its first node when it joins a window: nothing is pending before a change.
    bool mUpdatePending = false;
    bool mEnabled = false;
};
