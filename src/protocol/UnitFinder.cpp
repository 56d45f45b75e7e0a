// LAN discovery for one search text.
#include "UnitFinder.h"

#include "DiscoveryFormat.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>

// Searches for consoles on a timer: each tick collects replies, broadcasts the search text from
// every open socket and ages the known units. A reply either renews a unit or adds one. Address
// and reply text both count towards identity, so a console that changes its answer appears as a
// new unit while the old entry runs out.
cUnitFinder::cUnitFinder(const QString& searchText, QObject* parent)
    : QObject(parent), mTimer(new QTimer(this)), mSearchText(searchText), mSearchBytes(searchText.toLatin1())
{
    qRegisterMetaType<sUnit>("sUnit");
    mTimer->start(DiscoveryFormat::kPeriodMs);
    OpenSockets();
    connect(mTimer, &QTimer::timeout, this, &cUnitFinder::TimerFired);
    for (QUdpSocket* socket : mSockets)
        connect(socket, &QUdpSocket::readyRead, this, &cUnitFinder::UDPRead);
}

cUnitFinder::~cUnitFinder()
{
    for (QUdpSocket* socket : mSockets) {
        socket->disconnectFromHost();
        socket->close();
    }
}

void cUnitFinder::OpenSockets()
{
    const QHostAddress loopback(QHostAddress::LocalHost);
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!interface.isValid())
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            bool isIPv4 = false;
            if (address.isNull() || address.toIPv4Address(&isIPv4) == 0 || !isIPv4 || address == loopback)
                continue;
            // One socket per address lets the broadcast leave from each of them, not just from the
            // one the system's routing would pick.
            auto* socket = new QUdpSocket(this);
            if (socket->bind(address, 0))
                mSockets.append(socket);
            else
                socket->deleteLater();
        }
    }
}

void cUnitFinder::TimerFired()
{
    // Waiting replies are taken before ageing, so a unit that has answered is renewed first.
    UDPRead();
    const QHostAddress broadcast(DiscoveryFormat::kBroadcastAddress);
    for (QUdpSocket* socket : mSockets)
        socket->writeDatagram(mSearchBytes, broadcast, DiscoveryFormat::kBroadcastPort);

    QList<sUnit> lost;
    for (qsizetype i = 0; i < mUnits.size();) {
        // With a lifetime of 3, a silent unit counts 2, 1, 0 and is lost on the third tick.
        if (--mUnits[i].mTimeToLive > 0) {
            ++i;
            continue;
        }
        lost.append(mUnits[i].mUnit);
        // The next entry moves into this index, so it is not advanced.
        mUnits.removeAt(i);
    }
    // Emitted after the walk, so a slot that calls back into the finder cannot disturb it.
    for (const sUnit& unit : lost)
        emit UnitLost(unit);
}

void cUnitFinder::UDPRead()
{
    for (QUdpSocket* socket : mSockets) {
        while (socket->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket->receiveDatagram();
            if (!datagram.isValid())
                break;
            TakeReply(datagram.data(), datagram.senderAddress());
        }
    }
}

void cUnitFinder::TakeReply(const QByteArray& datagram, const QHostAddress& sender)
{
    // Text ends at the first zero byte, or at the datagram's end if there is none: "AB", zero,
    // "xy" gives "AB".
    const qsizetype end = datagram.indexOf('\0');
    const sUnit unit{sender, QString::fromUtf8(end < 0 ? datagram : datagram.left(end)), mSearchText};
    for (sEntry& entry : mUnits) {
        if (entry.mUnit == unit) {
            entry.mTimeToLive = DiscoveryFormat::kUnitTimeToLive;
            return;
        }
    }
    // Tested after the search, so known units are still renewed when the list is full; new ones
    // are ignored until a place is free.
    if (mUnits.size() >= DiscoveryFormat::kMaxUnits)
        return;
    mUnits.append({unit, DiscoveryFormat::kUnitTimeToLive});
    emit UnitFound(unit);
}

#include "moc_UnitFinder.cpp"
