// The offline meter replay: 30 input-meter messages built once, one posted per tick.
#include "DummyMeterSourceDriver.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "PersistentLocalSettings.h"
#include "PersistentSettingBool.h"

#include <QTimerEvent>

#include <cmath>
#include <cstdlib>

namespace {
constexpr unsigned char kInputMeterMessageType = 6;
// Not reset when the replay stops, so re-entering offline mode resumes the loop.
int gReplayPosition = 0;

void PutWord(cCMNetMessage& message, int channel, int word, quint16 value)
{
    const unsigned offset = (channel * cDummyMeterSourceDriver::kWordsPerChannel + word) * 2;
    message.Put(offset, static_cast<unsigned char>(value & 0xff));
    message.Put(offset + 1, static_cast<unsigned char>(value >> 8));
}
} // namespace

quint16 cDummyMeterSourceDriver::MeterWord(double gainDb)
{
    const int v = static_cast<int>(gainDb * 256.0);
    if (v == -32767)
        return 0;
    return static_cast<quint16>((v + 0x8000) & 0xffff);
}

cDummyMeterSourceDriver::cDummyMeterSourceDriver(QObject* parent) : QObject(parent)
{
    for (int a = 0; a < kMessageCount; ++a) {
        auto* message = new cCMNetMessage(kMessageLength, kInputMeterMessageType);
        for (int i = 0; i < kChannels; ++i) {
            // A sine wave of 20 dB depth moving across the channels and along the loop, plus noise.
            const int r = std::rand();
            const float wave = static_cast<float>(-10.0 * (std::sin(-3.1415927 * (i / 4.0 + a) / 29.0) + 1.0));
            const double s = (r % 100) / 25.0 - 2.0 + wave;
            // A ramp to 0 dB along the loop, always 0 dB on the last channel.
            const double t = (a / 29.0 - 1.0) * 10.0 * (1.0 - i / 47.0);
            const quint16 sWord = MeterWord(s);
            for (int w : {0, 1, 2, 3, 6, 7})
                PutWord(*message, i, w, sWord);
            PutWord(*message, i, 4, MeterWord(s + t));
            PutWord(*message, i, 5, MeterWord(s + t));
            PutWord(*message, i, 8, 0x8000);
            PutWord(*message, i, 9, MeterWord(t));
            PutWord(*message, i, 10, 0);
        }
        mMessages[a] = message;
    }
}

cDummyMeterSourceDriver::~cDummyMeterSourceDriver()
{
    SetActive(false);
    for (cCMNetMessage*& message : mMessages) {
        delete message;
        message = nullptr;
    }
}

int cDummyMeterSourceDriver::ReplayPosition()
{
    return gReplayPosition;
}

void cDummyMeterSourceDriver::SetActive(bool active)
{
    mActive = active;
    if (active)
        connect(cPersistentLocalSettings::Instance()->offlineMetering(), &cPersistentSettingBool::valueChanged, this,
                &cDummyMeterSourceDriver::FollowSetting, Qt::UniqueConnection);
    FollowSetting();
}

void cDummyMeterSourceDriver::FollowSetting()
{
    const bool run = mActive && cPersistentLocalSettings::Instance()->offlineMetering()->value();
    if (run && mTimerId == -1)
        mTimerId = startTimer(kIntervalMs, Qt::PreciseTimer);
    if (!run && mTimerId != -1) {
        killTimer(mTimerId);
        mTimerId = -1;
    }
}

void cDummyMeterSourceDriver::timerEvent(QTimerEvent*)
{
    if (!IsEventLoopRunning())
        return;
    cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
    if (!settings || !settings->offlineMetering()->value())
        return;
    const unsigned long waiting = GetNumberOfMessagesInBuffer();
    if (waiting > kMaxWaitingMessages) {
        LOG_ERROR("NumberOfMessagesInBuffer exceeds max! (%d)", static_cast<int>(waiting));
        return;
    }
    PostMessageToSystem(*mMessages[gReplayPosition]);
    gReplayPosition = (gReplayPosition + 1) % kMessageCount;
}

#include "moc_DummyMeterSourceDriver.cpp"
