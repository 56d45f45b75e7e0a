// The simulator's network side, log and commands. Keep-alives go unlogged: one a second each way would
// bury everything else.
#include "ConsoleSimulator.h"

#include "ConsoleReplies.h"
#include "ConsoleSimOptions.h"
#include "MessageTypes.h"
#include "NetworkFormat.h"
#include "SimulatedConsole.h"

#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// Pairs a message type byte with the words Describe logs for it.
struct sFrameName {
    quint8 mType;
    const char* mName;
};

// A type missing here is still logged, by its number, so the table can lag behind the protocol
// without losing a log line.
constexpr sFrameName kFrameNames[] = {
    {0, "udp port"},         {1, "discovery request"},    {2, "discovery reply"},   {3, "state request"},
    {4, "state image"},      {5, "keep-alive"},           {10, "parameter filter"}, {11, "admission request"},
    {12, "admission reply"}, {13, "socket maps request"}, {14, "socket maps"},      {15, "midi strips request"},
    {16, "midi strips"},     {20, "users request"},       {21, "users block"},      {128, "firmware update"},
};

// One short line: a parameter message by its numbers, anything else by its name and size.
QString Describe(const cCMNetMessage& message)
{
    // A parameter message shorter than its fixed part skips the field reads below, so none of them
    // runs past its end.
    const quint32 length = message.GetLength();
    if (message.mType == MV_MT_PARAM && length >= ParamMsg::kLength) {
        // Scripts depend on this wording: 'wait rx' compares the start of this text, up to the
        // space after the parameter, with a prefix NextScriptLine builds. Change both together.
        QString line = QStringLiteral("param %1.%2 ch %3 mix %4 value %5")
                           .arg(message.At(ParamMsg::kTargetDest))
                           .arg(message.At(ParamMsg::kParam))
                           .arg(message.At(ParamMsg::kChannel))
                           .arg(message.At(ParamMsg::kMix))
                           .arg(message.Word16At(ParamMsg::kValueLo));
        // Bytes after the fixed seven are only counted: a permission message with its eight 32-bit
        // words ends in "+32 bytes".
        if (length > ParamMsg::kLength)
            line += QStringLiteral(" +%1 bytes").arg(length - ParamMsg::kLength);
        return line;
    }
    for (const sFrameName& name : kFrameNames)
        if (name.mType == message.mType)
            return QStringLiteral("%1 (%2 bytes)").arg(QLatin1String(name.mName)).arg(length);
    return QStringLiteral("type %1 (%2 bytes)").arg(message.mType).arg(length);
}

// Numbers as decimal or 0x-hex, each within its limit.
bool Numbers(const QStringList& words, qsizetype from, std::initializer_list<uint> limits, QList<uint>& values)
{
    // The word count must match exactly: with from = 1 and five limits, a line needs six words.
    // This lets a caller try one shape and then another, as 'deny' does with one number or two.
    if (words.size() != from + qsizetype(limits.size()))
        return false;
    // An earlier attempt may have left values behind before it failed, so each attempt starts with
    // an empty list.
    values.clear();
    qsizetype i = from;
    for (uint limit : limits) {
        bool ok = false;
        // Base 0 follows the C prefixes: 0x10 reads as 16, and a leading zero means octal, so 010
        // reads as 8.
        const uint value = words[i++].toUInt(&ok, 0);
        if (!ok || value > limit)
            return false;
        values << value;
    }
    return true;
}

} // namespace

// Makes the connections and sets the timer intervals; ports are opened and timers started in
// Start.
ConsoleSimulator::ConsoleSimulator(SimulatedConsole& console, QHostAddress address)
    : mConsole(console), mAddress(address), mWire(address),
      mDiscovery(ConsoleSimModelName(console.Identity().mBoxID).toLatin1())
{
    mWire.SetRecording(false);
    mWire.SetSessionsInTurn(true);
    mDiscovery.SetServes([this](const QHostAddress& searcher) { return Serves(searcher); });
    connect(&mWire, &FakeConsole::RequestReceived, this, &ConsoleSimulator::TakeFrame);
    connect(&mWire, &FakeConsole::SessionStarted, this,
            [this] { Print(QStringLiteral("session from %1").arg(mWire.Session()->peerAddress().toString())); });
    // Without the reset, a 'wait synced' in the next session would pass at once on the strength of
    // the last one's state image.
    connect(&mWire, &FakeConsole::SessionEnded, this, [this] {
        mSynced = false;
        mConsole.SessionEnded();
        Print(QStringLiteral("session ended"));
    });
    connect(&mDiscovery, &DiscoveryAnswerer::Answered, this, [](const QHostAddress& searcher) {
        Print(QStringLiteral("tx discovery answer to %1").arg(searcher.toString()));
    });
    // Goes through Send like any answer, so silence or a missing session drops these frames too.
    connect(&mConsole, &SimulatedConsole::Unprompted, this, [this](const QByteArray& frame) { Send({frame}); });
    connect(&mConsole, &SimulatedConsole::Note, this, &ConsoleSimulator::Print);
    // The console has already taken its new identity when it signals a restart after an update, so
    // the summary printed here shows the new firmware.
    connect(&mConsole, &SimulatedConsole::Restarting, this, [this] {
        Print(QStringLiteral("restarting: %1").arg(mConsole.Summary()));
        mWire.CloseSession();
    });
    mKeepAlive.setInterval(NetworkFormat::kLostCommsPeriodMs);
    connect(&mKeepAlive, &QTimer::timeout, this, &ConsoleSimulator::SendKeepAlive);
    // Qt's default coarse timer may be off by 5 percent, about 2 ms of a 40 ms meter period; a
    // precise timer keeps the stream even.
    mMeters.setInterval(SimulatedMeters::kFrameMs);
    mMeters.setTimerType(Qt::PreciseTimer);
    connect(&mMeters, &QTimer::timeout, this, &ConsoleSimulator::SendMeters);
    mUsbTransport.setInterval(SimulatedUsbDrive::kTickMs);
    // The test comes before the tick, so the simulated drive stands still while nobody can hear
    // its reports.
    connect(&mUsbTransport, &QTimer::timeout, this, [this] {
        if (Streams())
            Send(mConsole.UsbTick());
    });
}

ConsoleSimulator::~ConsoleSimulator() = default;

// A control port or UDP socket that cannot be opened ends the start with a reason and leaves the
// timers stopped. Failed discovery is only printed, as connecting by address works without it.
QString ConsoleSimulator::Start()
{
    if (!mWire.Listen())
        return QStringLiteral("cannot listen on %1:%2: %3")
            .arg(mAddress.toString())
            .arg(FakeConsole::kControlPort)
            .arg(mWire.ListenError());
    if (!mWire.BindUdp())
        return QStringLiteral("cannot open a UDP port on %1").arg(mAddress.toString());
    if (const QString problem = mDiscovery.Bind(); !problem.isEmpty())
        Print(QStringLiteral("no LAN discovery (%1); connect by address").arg(problem));
    // The timers run from here on, with or without a session; each handler checks for itself
    // whether it may send.
    mKeepAlive.start();
    if (mConsole.StreamsMeters())
        mMeters.start();
    mUsbTransport.start();
    // Printed last, once the ports are open: tests wait for "listening on" before they connect.
    Print(QStringLiteral("listening on %1:%2 (udp %3) as %4")
              .arg(mAddress.toString())
              .arg(FakeConsole::kControlPort)
              .arg(mWire.UdpPort())
              .arg(mConsole.Summary()));
    return {};
}

// Looks up the interface that holds the simulator's own address and accepts searchers from that
// subnet. With a prefix length of 24, the searcher must share the first three bytes. The
// simulator's own address is turned away. The interfaces are read afresh on each call.
bool ConsoleSimulator::Serves(const QHostAddress& searcher) const
{
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            if (entry.ip() == mAddress)
                return searcher != mAddress && searcher.isInSubnet(entry.ip(), entry.prefixLength());
    return false;
}

// Flushed line by line, because standard output into a pipe is buffered in blocks and a process
// waiting for a line would see it late.
void ConsoleSimulator::Print(const QString& line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// ---- the wire ----

void ConsoleSimulator::TakeFrame(const QByteArray& frame)
{
    // Keep-alives leave here before the log and before a script's count of received messages.
    const cCMNetMessage message = MessageFromFrame(frame);
    if (message.mType == NetworkFormat::kKeepAliveType)
        return;
    // While silent, a message is still logged but neither answered nor counted for a script's
    // 'wait rx'.
    Print(QStringLiteral("rx %1%2").arg(Describe(message), mSilent ? QStringLiteral(" (silent)") : QString()));
    if (mSilent)
        return;
    // The script's next lines run before the message is answered: what they send (a right withdrawn)
    // reaches the application ahead of the answer.
    if (!mScriptWaitsForRx.isEmpty() && Describe(message).startsWith(mScriptWaitsForRx) && --mScriptRxLeft == 0) {
        // Cleared before the script goes on, because the next line may be another 'wait rx' that
        // sets this text anew; clearing it afterwards would wipe out that wait.
        mScriptWaitsForRx.clear();
        NextScriptLine();
    }
    // mWire makes this reply itself, without Send, so the log line is written here.
    if (message.mType == NetworkFormat::kUDPPortType) {
        mWire.SendPortReply();
        Print(QStringLiteral("tx udp port %1").arg(mWire.UdpPort()));
        // The application's datagram port is known: the meters stream to it from now on.
        mConsole.LayOutMeters();
        return;
    }
    Send(mConsole.Take(frame));
}

void ConsoleSimulator::Send(const QList<QByteArray>& frames)
{
    // Frames are dropped here, not queued: a change made while silent or without a session stays
    // in the console's state, but its message is not sent later.
    if (mSilent || !mWire.Session())
        return;
    for (const QByteArray& frame : frames) {
        mWire.Send(frame);
        const cCMNetMessage message = MessageFromFrame(frame);
        Print(QStringLiteral("tx %1").arg(Describe(message)));
        // Stays true from the first state image until the session ends.
        mSynced = mSynced || message.mType == MV_MT_SYNC_REPLY;
        // A whole new state may hold another mix configuration, and with it other mix meter words.
        if (message.mType == MV_MT_SYNC_REPLY)
            mConsole.LayOutMeters();
    }
    // Checked after the loop, so the whole batch is sent before the script goes on. The zero timer
    // starts the next line from the event loop, which keeps script commands from calling Send
    // inside Send.
    if (mSynced && mScriptWaitsForSync) {
        mScriptWaitsForSync = false;
        QTimer::singleShot(0, this, &ConsoleSimulator::NextScriptLine);
    }
}

// Until the application has announced its datagram port there is nowhere to send to.
void ConsoleSimulator::SendKeepAlive()
{
    if (!mSilent && mWire.Session() && mWire.AnnouncedPort() != 0)
        mWire.SendDatagram(LongFrame(NetworkFormat::kKeepAliveType, {}));
}

bool ConsoleSimulator::Streams() const
{
    return !mSilent && mWire.Session() && mWire.AnnouncedPort() != 0;
}

// Meters go unlogged, as keep-alives do: 25 frames a second would bury everything else.
void ConsoleSimulator::SendMeters()
{
    // Tested before the frames are made, so the meter source does not advance while nothing can be
    // sent.
    if (!Streams())
        return;
    for (const QByteArray& frame : mConsole.MeterFrames())
        mWire.SendDatagram(frame);
}

// ---- commands ----

bool ConsoleSimulator::RunCommand(const QString& line)
{
    // Runs of spaces shrink to one, so word positions are reliable; a name loses its double spaces
    // as well.
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return true;
    const QString& command = words.first();
    QList<uint> n;
    // The five numbers are destination, parameter, channel, mix and a 16-bit value. In this chain
    // a known command with the wrong numbers fails its condition and ends up at "not understood".
    if (command == QLatin1String("set") && Numbers(words, 1, {255, 255, 255, 255, 0xFFFF}, n)) {
        Send(mConsole.SetParameter(quint8(n[0]), quint8(n[1]), quint8(n[2]), quint8(n[3]), quint16(n[4])));
    } else if (command == QLatin1String("name") && words.size() >= 3 && Numbers(words.first(2), 1, {255}, n)) {
        // Everything from the third word on is the name: "name 5 Lead Vox" gives channel 5 the
        // name "Lead Vox".
        const QString text = line.simplified().section(QLatin1Char(' '), 2);
        Send(mConsole.RenameChannel(quint8(n[0]), text.toLatin1()));
    } else if (command == QLatin1String("recall") && Numbers(words, 1, {299}, n)) {
        QList<QByteArray> frames;
        // An empty slot fails the command before anything is sent.
        if (!mConsole.RecallScene(quint16(n[0]), frames)) {
            Print(QStringLiteral("scene %1 is not stored").arg(n[0]));
            return false;
        }
        Send(frames);
    } else if (command == QLatin1String("print") && Numbers(words, 1, {255, 255, 255, 255}, n)) {
        quint32 value = 0;
        if (!mConsole.Value(quint8(n[0]), quint8(n[1]), quint8(n[2]), quint8(n[3]), value)) {
            Print(QStringLiteral("destination %1 has no recipient").arg(n[0]));
            return false;
        }
        Print(QStringLiteral("value %1.%2 ch %3 mix %4 = %5").arg(n[0]).arg(n[1]).arg(n[2]).arg(n[3]).arg(value));
    } else if (command == QLatin1String("holds") && words.size() == 1) {
        Print(QStringLiteral("holds %1").arg(mConsole.Holdings()));
    } else if ((command == QLatin1String("deny") || command == QLatin1String("allow")) &&
               (Numbers(words, 1, {255}, n) || Numbers(words, 1, {255, 255}, n))) {
        const bool granted = command == QLatin1String("allow");
        QList<QByteArray> frames;
        QString refusal;
        // The permission comes first and the user second: "deny 12 3" takes permission 12 from
        // user 3. Without a user, -1 stands for whoever logged in.
        if (!mConsole.SetUserPermission(n.size() > 1 ? int(n[1]) : -1, int(n[0]), granted, frames, refusal)) {
            Print(QStringLiteral("%1 %2: %3").arg(command).arg(n[0]).arg(refusal));
            return false;
        }
        Print(QStringLiteral("permission %1 %2").arg(n[0]).arg(granted ? "granted" : "withdrawn"));
        Send(frames);
    } else if (command == QLatin1String("silent") && words.size() == 1) {
        // The session stays open and the timers run on; the flag alone holds back answers,
        // keep-alives and streams, which is how the application comes to miss its console.
        mSilent = true;
        mDiscovery.SetAnswering(false);
        Print(QStringLiteral("silent"));
    } else if (command == QLatin1String("resume") && words.size() == 1) {
        // Nothing is sent or repeated here: the application hears the console again with the next
        // timer tick or answer.
        mSilent = false;
        mDiscovery.SetAnswering(true);
        Print(QStringLiteral("answering"));
    } else if (command == QLatin1String("close") && words.size() == 1) {
        mWire.CloseSession();
    } else if (command == QLatin1String("help") && words.size() == 1) {
        std::fputs(ConsoleSimUsage().toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
    } else if (command == QLatin1String("quit") && words.size() == 1) {
        // Only emits the signal; nothing is closed here.
        emit QuitRequested();
    } else {
        Print(QStringLiteral("not understood: %1 (help lists the commands)").arg(line.simplified()));
        return false;
    }
    return true;
}

// Replaces the lines of an earlier script and returns before the first line runs, as that waits
// for the event loop.
void ConsoleSimulator::RunScript(const QStringList& lines)
{
    mScript = lines;
    QTimer::singleShot(0, this, &ConsoleSimulator::NextScriptLine);
}

// Runs lines until a wait stores its condition and returns. Send resumes the script after a state
// image, TakeFrame after the last awaited message, and a timer after a pause in seconds.
void ConsoleSimulator::NextScriptLine()
{
    while (!mScript.isEmpty()) {
        const QString line = mScript.takeFirst().simplified();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        Print(QStringLiteral("> %1").arg(line));
        if (line == QLatin1String("wait synced")) {
            if (mSynced)
                continue;
            mScriptWaitsForSync = true;
            return;
        }
        if (line.startsWith(QLatin1String("wait rx "))) {
            const QStringList words = line.split(QLatin1Char(' '));
            // "wait rx 5.2 3" has four words: words[2] is destination and parameter, words[3] how
            // many such messages to await.
            bool ok =
                words.size() == 4 && QRegularExpression(QStringLiteral("^\\d+\\.\\d+$")).match(words[2]).hasMatch();
            const int count = ok ? words[3].toInt(&ok) : 0;
            if (ok && count > 0) {
                // The closing space keeps 5.2 from matching 5.21 as well.
                mScriptWaitsForRx = QStringLiteral("param %1 ").arg(words[2]);
                mScriptRxLeft = count;
                return;
            }
        }
        // A malformed 'wait rx' also gets here; its rest is no number, so RunCommand reports it
        // and the script goes on. "wait 0.5" pauses 500 ms.
        if (line.startsWith(QLatin1String("wait "))) {
            bool ok = false;
            const double seconds = line.section(QLatin1Char(' '), 1).toDouble(&ok);
            if (ok && seconds >= 0) {
                QTimer::singleShot(int(seconds * 1000), this, &ConsoleSimulator::NextScriptLine);
                return;
            }
        }
        // The result is not used: a line that fails is reported and the next one still runs.
        RunCommand(line);
    }
}

// The notifier reads standard input from the event loop, so waiting for a command does not hold up
// the network.
void ConsoleSimulator::ReadStandardInput()
{
    mInput = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(mInput, &QSocketNotifier::activated, this, &ConsoleSimulator::ReadInputLines);
}

void ConsoleSimulator::ReadInputLines()
{
    char buffer[4096];
    // One read per activation; if more than 4096 bytes wait, the notifier fires again for the
    // rest.
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // Input that has ended keeps counting as readable, so a notifier left enabled would fire
    // without pause.
    if (count <= 0) {
        // The input ended (or was never there): the console plays on.
        mInput->setEnabled(false);
        return;
    }
    mInputBuffer.append(buffer, qsizetype(count));
    qsizetype end = 0;
    // A read may end in the middle of a line: the unfinished part stays in the buffer until its
    // newline arrives.
    while ((end = mInputBuffer.indexOf('\n')) >= 0) {
        const QString line = QString::fromLocal8Bit(mInputBuffer.left(end));
        mInputBuffer.remove(0, end + 1);
        RunCommand(line);
    }
}
