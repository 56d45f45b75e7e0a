// A console's network at the far end of a veth pair that answers LAN discovery as a console does: every
// search datagram on UDP 51320 gets the console's reply text back.
#pragma once

#include "DiscoveryAnswerer.h"
#include "VethPair.h"

#include <QByteArray>
#include <QObject>

class VethDiscoveryConsole : public QObject
{
    Q_OBJECT

public:
    explicit VethDiscoveryConsole(QByteArray replyText);

    // Empty when the pair is up and the console listens; otherwise why not (the caller skips).
    // Call before creating the finder: a finder reads the interface list once.
    QString Start();

    // Search datagrams received so far.
    int Requests() const { return mAnswerer.Requests(); }
    // Stops or resumes the answers; a silent console is lost after five periods.
    void SetAnswering(bool answering) { mAnswerer.SetAnswering(answering); }

    VethPair& Pair() { return mPair; }

signals:
    void RequestReceived(QByteArray searchText);

private:
    VethPair mPair;
    DiscoveryAnswerer mAnswerer;
};
