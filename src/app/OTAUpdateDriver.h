// Updates the connected console's firmware from the image the application carries for its model:
// announces the image, sends it block by block as the console asks, and follows the state it reports.
#pragma once

#include "DriverMessageQueue.h"
#include "KXTypes.h"
#include "RvDriverBase.h"

#include <QFile>
#include <QObject>
#include <QString>

#include <cstdint>

class cBoxInfo;

class cOTAUpdateDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT
    Q_PROPERTY(UBYTE otaState READ otaState NOTIFY otaStateChanged)
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)

public:
    enum eOTAState : UBYTE {
        OTA_IDLE = 0,
        OTA_CONFIRM = 1,
        OTA_WAITING_FOR_DATA = 2,
        OTA_CHECKING = 3,
        OTA_COMPLETE = 4,
        OTA_FAILED = 5,
        OTA_STARTED = 255,
    };
    static constexpr qint64 kAnnouncedBytes = 512;
    static constexpr qint64 kMaxBlockBytes = 0x20000;

    // GUI thread, under the data lock.
    explicit cOTAUpdateDriver(const cBoxInfo* boxInfo);
    ~cOTAUpdateDriver() override;

    const char* GetClassName() const override { return "cOTAUpdateDriver"; }

    UBYTE otaState() const { return mOTAState; }
    int progress() const { return mProgress; }

    Q_INVOKABLE void startOTA();
    Q_INVOKABLE void sendResetSignal();

    // System-call thread, under the data lock.
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

public slots:
    void UpdateOTAStateSlot(UBYTE state);

signals:
    void UpdateOTAState(UBYTE state);
    void otaStateChanged();
    void progressChanged();

private:
    void SendNextDataPacket();
    void SetProgress(int progress);
    // Ends an update that cannot go on: image closed, idle, and the reason shown to the user.
    void Abandon(const QString& text);
    void CloseImage();
    void Queue(const cCMNetMessage& message);

    const cBoxInfo* mBoxInfo;
    UBYTE mOTAState = OTA_IDLE;
    QFile mImage;
    std::uint64_t mSent = 0;
    std::uint64_t mTotal = 0;
    int mProgress = 0;
    cDriverMessageQueue mQueue;
};
