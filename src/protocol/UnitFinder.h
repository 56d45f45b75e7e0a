// Finds consoles for one search text: broadcasts it once a second from every IPv4 interface address
// and keeps the units that answer until they stop answering.
#pragma once

#include "Unit.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class QTimer;
class QUdpSocket;

class cUnitFinder : public QObject
{
    Q_OBJECT

public:
    // Reads the interface list once: interfaces that appear later need a new finder.
    explicit cUnitFinder(const QString& searchText, QObject* parent = nullptr);
    ~cUnitFinder() override;

    QString GetSearchText() const { return mSearchText; }

signals:
    void UnitFound(sUnit Unit);
    void UnitLost(sUnit Unit);

public slots:
    void TimerFired();
    void UDPRead();

private:
    struct sEntry {
        sUnit mUnit;
        int mTimeToLive;
    };

    void OpenSockets();
    void TakeReply(const QByteArray& datagram, const QHostAddress& sender);

    QList<QUdpSocket*> mSockets;
    QTimer* mTimer;
    QString mSearchText;
    QByteArray mSearchBytes;
    QList<sEntry> mUnits;
};
