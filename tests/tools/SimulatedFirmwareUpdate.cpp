// A console's side of the firmware update.
#include "SimulatedFirmwareUpdate.h"

#include "CMNetMessage.h"
#include "FakeConsole.h"
#include "MessageTypes.h"

namespace {
// How long the person at the unit takes to confirm, and the unit to check the data: long enough to see
// each page of the update in the application.
constexpr int kStepMs = 1500;
// The announcement: the image size (32-bit little-endian), then the image's head.
constexpr quint32 kSizeBytes = 4;
} // namespace

SimulatedFirmwareUpdate::SimulatedFirmwareUpdate()
{
    mStep.setSingleShot(true);
    mStep.setInterval(kStepMs);
}

QByteArray SimulatedFirmwareUpdate::ReportFrame(quint8 report)
{
    return LongFrame(MV_MT_OTA_UPDATE, QByteArray(1, char(report)));
}

void SimulatedFirmwareUpdate::Later(ePhase next, quint8 report)
{
    mStep.disconnect();
    connect(&mStep, &QTimer::timeout, this, [this, next, report] {
        mPhase = next;
        emit Report(ReportFrame(report));
    });
    mStep.start();
}

QList<QByteArray> SimulatedFirmwareUpdate::Take(const cCMNetMessage& message)
{
    const quint32 length = message.GetLength();
    if (length == 0) {
        const bool updated = mPhase == COMPLETE;
        mStep.stop();
        mPhase = IDLE;
        emit Reset(updated);
        return {};
    }
    if (mPhase == RECEIVING) {
        mReceived += length;
        if (mReceived < mTotal)
            return {ReportFrame(REPORT_WAITING_FOR_DATA)};
        mPhase = CHECKING;
        Later(COMPLETE, REPORT_COMPLETE);
        return {ReportFrame(REPORT_CHECKING)};
    }
    if (length < kSizeBytes)
        return {ReportFrame(REPORT_FAILED)};
    const UBYTE* data = message.GetData();
    mTotal = quint64(data[0]) | quint64(data[1]) << 8 | quint64(data[2]) << 16 | quint64(data[3]) << 24;
    mReceived = 0;
    if (mTotal == 0)
        return {ReportFrame(REPORT_FAILED)};
    mPhase = CONFIRMING;
    Later(RECEIVING, REPORT_WAITING_FOR_DATA);
    return {ReportFrame(REPORT_CONFIRM)};
}
