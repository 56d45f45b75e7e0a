// A titled list of patch rows: one side (sources or destinations) of one socket or channel kind.
#pragma once

#include "IOPatchModelElement.h"
#include "QQmlObjectListModel.h"
#include "SocketMapTypes.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class cIOPatchModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cIOPatchModelElement>* elements READ elements CONSTANT)
    Q_PROPERTY(cQtIOPatchDriver::eIOPatchSocketType socketType READ socketType CONSTANT)
    Q_PROPERTY(cQtIOPatchDriver::eIOPatchChannelType channelType READ channelType CONSTANT)
    Q_PROPERTY(QString subscriptCentre READ subscriptCentre NOTIFY subscriptCentreChanged)
    Q_PROPERTY(QString subscriptLeft READ subscriptLeft NOTIFY subscriptLeftChanged)
    Q_PROPERTY(QString subscriptRight READ subscriptRight NOTIFY subscriptRightChanged)
    Q_PROPERTY(bool subscriptCentreOn READ subscriptCentreOn NOTIFY subscriptCentreOnChanged)
    Q_PROPERTY(bool subscriptLeftOn READ subscriptLeftOn NOTIFY subscriptLeftOnChanged)
    Q_PROPERTY(bool subscriptRightOn READ subscriptRightOn NOTIFY subscriptRightOnChanged)

public:
    using tElements = QQmlObjectListModel<cIOPatchModelElement>;
    using SocketTable = std::vector<sSocketModelElement>;

    cIOPatchModel(const QString& name, cQtIOPatchDriver::eIOPatchSocketType socketType,
                  cQtIOPatchDriver::eIOPatchChannelType channelType, int isDestination, QObject* parent);
    cIOPatchModel(const QString& name, const QString& subscriptCentre, const QString& subscriptLeft,
                  const QString& subscriptRight, cQtIOPatchDriver::eIOPatchSocketType socketType,
                  cQtIOPatchDriver::eIOPatchChannelType channelType, int isDestination, QObject* parent);

    tElements* elements() const { return mElements; }
    cQtIOPatchDriver::eIOPatchSocketType socketType() const { return mSocketType; }
    cQtIOPatchDriver::eIOPatchChannelType channelType() const { return mChannelType; }
    QString subscriptCentre() const { return mSubscriptCentre; }
    QString subscriptLeft() const { return mSubscriptLeft; }
    QString subscriptRight() const { return mSubscriptRight; }
    bool subscriptCentreOn() const { return mSubscriptCentreOn; }
    bool subscriptLeftOn() const { return mSubscriptLeftOn; }
    bool subscriptRightOn() const { return mSubscriptRightOn; }
    const QString& Name() const { return mName; }
    int IsDestination() const { return mIsDestination; }
    cIOPatchModelElement* At(int row) const { return mElements->at(row); }
    int Count() const { return mElements->count(); }

    // The socket table of the connected console that lists a kind's sockets: local sources, local
    // sinks or PQ sinks; null for other kinds or without a console system.
    static const SocketTable* TableFor(cQtIOPatchDriver::eIOPatchSocketType socketType, bool destination);

    // Rows prefix + 1 … prefix + count, replacing every row.
    void PopulateNumberedElements(int count, const QString& prefix);
    // Rows from the socket table of this model's kind; a table of the current row count leaves the rows.
    void PopulateSocketElements(const QString& prefix);
    // Row i is enabled by bit i % 32 of word i / 32.
    void SetElementsEnabled(const std::uint32_t (&mask)[4]);
    void SetAllElementsEnabled(bool enabled);
    // Every row is replaced by the new ones in one insertion; the old rows are deleted.
    void ReplaceElements(const QList<cIOPatchModelElement*>& elements);

    void SetSubscriptCentre(const QString& text);
    void SetSubscriptLeft(const QString& text);
    void SetSubscriptRight(const QString& text);
    void SetSubscriptCentreOn(bool on);
    void SetSubscriptLeftOn(bool on);
    void SetSubscriptRightOn(bool on);

signals:
    void subscriptCentreChanged();
    void subscriptLeftChanged();
    void subscriptRightChanged();
    void subscriptCentreOnChanged();
    void subscriptLeftOnChanged();
    void subscriptRightOnChanged();

private:
    const QString mName;
    QString mSubscriptCentre;
    QString mSubscriptLeft;
    QString mSubscriptRight;
    bool mSubscriptCentreOn = false;
    bool mSubscriptLeftOn = false;
    bool mSubscriptRightOn = false;
    const cQtIOPatchDriver::eIOPatchSocketType mSocketType;
    const cQtIOPatchDriver::eIOPatchChannelType mChannelType;
    const int mIsDestination;
    tElements* const mElements;
};
