// Without a console nothing sends meter messages: while the application works offline and the user
// allows it, this source replays a loop of synthetic input-meter messages into the protocol system, so
// the input strips' meters move as they would with a console.
#pragma once

#include <QObject>

#include <array>

class cCMNetMessage;

class cDummyMeterSourceDriver : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMessageCount = 30;
    static constexpr int kIntervalMs = 40;
    static constexpr int kChannels = 48;
    static constexpr int kWordsPerChannel = 11;
    static constexpr unsigned kMessageLength = kChannels * kWordsPerChannel * 2;
    // More waiting messages than this and a tick posts nothing.
    static constexpr unsigned long kMaxWaitingMessages = 203;

    explicit cDummyMeterSourceDriver(QObject* parent = nullptr);
    ~cDummyMeterSourceDriver() override;

    // Switches the replay on (true) or off (false); the replay position is kept either way. Switched on,
    // its timer runs only while the user allows offline meters (the setting is followed), so a source
    // that may not post does not wake the process either.
    void SetActive(bool active);
    bool IsActive() const { return mActive; }
    bool IsReplaying() const { return mTimerId != -1; }

    const cCMNetMessage& Message(int index) const { return *mMessages[index]; }
    // The message the next posting tick sends; shared by every source of the process.
    static int ReplayPosition();

    // The offline-meter word of a gain in dB: 1/256 dB steps offset by 0x8000, 0 for minus infinity.
    static quint16 MeterWord(double gainDb);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // Runs the timer exactly while switched on and allowed.
    void FollowSetting();

    std::array<cCMNetMessage*, kMessageCount> mMessages{};
    int mTimerId = -1;
    bool mActive = false;
};
