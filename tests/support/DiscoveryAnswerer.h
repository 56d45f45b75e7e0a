// Answers LAN discovery as a console does: every search datagram on UDP 51320 gets the console's reply
// text back, while answering is on and the searcher is one it serves.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

#include <functional>

class DiscoveryAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit DiscoveryAnswerer(QByteArray replyText);

    // Binds the discovery port in the calling thread's network namespace; empty when bound, otherwise
    // why not. Broadcasts reach only a socket bound to the any-address.
    QString Bind();

    // Search datagrams received so far.
    int Requests() const { return mRequests; }
    // Stops or resumes the answers; a silent console is lost after five periods.
    void SetAnswering(bool answering) { mAnswering = answering; }
    // Only searchers for which this holds are answered (all, when none is set).
    void SetServes(std::function<bool(const QHostAddress&)> serves) { mServes = std::move(serves); }

signals:
    void RequestReceived(QByteArray searchText);
    void Answered(QHostAddress searcher);

private:
    void Read();

    QUdpSocket mSocket;
    QByteArray mReplyText;
    std::function<bool(const QHostAddress&)> mServes;
    int mRequests = 0;
    bool mAnswering = true;
};
