// The firmware update as a console takes it: an announcement asks the person at the unit to confirm,
// then each report of "waiting for data" fetches one block until the announced size has arrived, the
// data is checked, and the reset message restarts the unit with the new firmware.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

class cCMNetMessage;

class SimulatedFirmwareUpdate : public QObject
{
    Q_OBJECT

public:
    // The console's state reports (byte 0 of a firmware-update message).
    enum eReport : quint8 {
        REPORT_CONFIRM = 1,
        REPORT_WAITING_FOR_DATA = 2,
        REPORT_CHECKING = 3,
        REPORT_COMPLETE = 4,
        REPORT_FAILED = 5,
    };

    SimulatedFirmwareUpdate();

    // The console's answers to one firmware-update message of the application.
    QList<QByteArray> Take(const cCMNetMessage& message);

    static QByteArray ReportFrame(quint8 report);

signals:
    // A report the console sends on its own: the person confirmed, the check ended.
    void Report(QByteArray frame);
    // The reset message arrived: the unit restarts, with the new firmware when the update completed.
    void Reset(bool updated);

private:
    enum ePhase { IDLE, CONFIRMING, RECEIVING, CHECKING, COMPLETE };

    void Later(ePhase next, quint8 report);

    ePhase mPhase = IDLE;
    quint64 mTotal = 0;
    quint64 mReceived = 0;
    QTimer mStep;
};
