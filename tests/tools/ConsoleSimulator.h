// The simulator's side of the network and of the person who runs it: the control port and the UDP
// socket on the address given, LAN discovery, the keep-alives, one log line per message each way, and
// the commands from standard input or a script.
#pragma once

#include "DiscoveryAnswerer.h"
#include "FakeConsole.h"

#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTimer>

class QSocketNotifier;
class SimulatedConsole;

class ConsoleSimulator : public QObject
{
    Q_OBJECT

public:
    ConsoleSimulator(SimulatedConsole& console, QHostAddress address);
    ~ConsoleSimulator() override;

    // Listens; empty when listening, otherwise why not.
    QString Start();
    // Reads commands from standard input until it ends.
    void ReadStandardInput();
    // Runs the lines in order; 'wait' lines pause it.
    void RunScript(const QStringList& lines);
    // One command line; false when it was not understood (the reason is printed).
    bool RunCommand(const QString& line);

signals:
    void QuitRequested();

private:
    void TakeFrame(const QByteArray& frame);
    void Send(const QList<QByteArray>& frames);
    void SendKeepAlive();
    void SendMeters();
    bool Streams() const;
    void NextScriptLine();
    void ReadInputLines();
    bool Serves(const QHostAddress& searcher) const;
    static void Print(const QString& line);

    SimulatedConsole& mConsole;
    QHostAddress mAddress;
    FakeConsole mWire;
    DiscoveryAnswerer mDiscovery;
    QTimer mKeepAlive;
    QTimer mMeters;
    QTimer mUsbTransport;
    bool mSilent = false;
    bool mSynced = false;
    QSocketNotifier* mInput = nullptr;
    QByteArray mInputBuffer;
    QStringList mScript;
    bool mScriptWaitsForSync = false;
    // A script waiting for the application's messages of one parameter ("param D.P "): how many more.
    QString mScriptWaitsForRx;
    int mScriptRxLeft = 0;
};
