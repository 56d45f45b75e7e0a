// Publishes the console's health and identity record (temperatures, voltages, fans, addresses, DNA)
// to QML, announcing only what changed since the last record.
#pragma once

#include "DiagnosticsRecipient.h"
#include "RvDriverBase.h"

#include <QObject>
#include <QString>

// Holds the last diagnostics record and, apart from it, a display copy of its readings for QML.
// Signals come in pairs: an internal one carries the new value to a private slot, which stores it
// and fires the notify signal without arguments. Getters return the display copy and do not look
// at the record, so what QML sees changes only once the slot has run. Until then they answer
// zeros, empty texts and false.
class cQtDiagnosticsDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT
    Q_PROPERTY(float currentCPUTemp READ currentCPUTemp NOTIFY cpuTempChanged)
    Q_PROPERTY(float minCPUTemp READ minCPUTemp NOTIFY cpuTempChanged)
    Q_PROPERTY(float maxCPUTemp READ maxCPUTemp NOTIFY cpuTempChanged)
    Q_PROPERTY(float currentCPUVolts READ currentCPUVolts NOTIFY cpuVoltsChanged)
    Q_PROPERTY(float minCPUVolts READ minCPUVolts NOTIFY cpuVoltsChanged)
    Q_PROPERTY(float maxCPUVolts READ maxCPUVolts NOTIFY cpuVoltsChanged)
    Q_PROPERTY(float currentFXTemp READ currentFXTemp NOTIFY fxTempChanged)
    Q_PROPERTY(float minFXTemp READ minFXTemp NOTIFY fxTempChanged)
    Q_PROPERTY(float maxFXTemp READ maxFXTemp NOTIFY fxTempChanged)
    Q_PROPERTY(QString macAddress1 READ macAddress1 NOTIFY macAddress1Changed)
    Q_PROPERTY(QString macAddress2 READ macAddress2 NOTIFY macAddress2Changed)
    Q_PROPERTY(QString hostIPAddress READ hostIPAddress NOTIFY hostIPAddressChanged)
    Q_PROPERTY(int fanRPM1 READ fanRPM1 NOTIFY fanRPM1Changed)
    Q_PROPERTY(int fanRPM2 READ fanRPM2 NOTIFY fanRPM2Changed)
    Q_PROPERTY(float fanPWM1 READ fanPWM1 NOTIFY fanPWM1Changed)
    Q_PROPERTY(float fanPWM2 READ fanPWM2 NOTIFY fanPWM2Changed)
    Q_PROPERTY(float tftPWM READ tftPWM NOTIFY tftPWMChanged)
    Q_PROPERTY(QString dna READ dna NOTIFY dnaChanged)
    Q_PROPERTY(bool dnaValid READ dnaValid NOTIFY dnaValidChanged)

public:
    // Callers hold the data lock: the driver subscribes to the record.
    explicit cQtDiagnosticsDriver(QObject* parent = nullptr);
    ~cQtDiagnosticsDriver() override;

    // System-call thread: compares the record with the last one and sends on what changed.
    void EntrypointMessage(cCMNetMessage& message) override;

    // Index 0 is the current reading, 1 the minimum and 2 the maximum, the order in which the
    // slots fill the arrays.
    float currentCPUTemp() const { return mCPUTemp[0]; }
    float minCPUTemp() const { return mCPUTemp[1]; }
    float maxCPUTemp() const { return mCPUTemp[2]; }
    float currentCPUVolts() const { return mCPUVolts[0]; }
    float minCPUVolts() const { return mCPUVolts[1]; }
    float maxCPUVolts() const { return mCPUVolts[2]; }
    float currentFXTemp() const { return mFXTemp[0]; }
    float minFXTemp() const { return mFXTemp[1]; }
    float maxFXTemp() const { return mFXTemp[2]; }
    // Lower-case hex pairs joined by colons; empty until a change has been announced.
    QString macAddress1() const { return mMacAddress1; }
    QString macAddress2() const { return mMacAddress2; }
    QString hostIPAddress() const { return mHostIPAddress; }
    int fanRPM1() const { return mFanRPM1; }
    int fanRPM2() const { return mFanRPM2; }
    // Percent: a fraction of 0.5 in the record is answered as 50.
    float fanPWM1() const { return mFanPWM1; }
    float fanPWM2() const { return mFanPWM2; }
    float tftPWM() const { return mTftPWM; }
    // Upper-case hex in groups of two, two, two and one bytes, such as 0706-0504-0302-01.
    QString dna() const { return mDna; }
    // True for a nonzero flag byte. The flag does not gate dna, which answers its text either way.
    bool dnaValid() const { return mDnaValid; }

    // Two readings differ when they are apart by more than a hundred-thousandth of the smaller one.
    static bool FloatsDiffer(float a, float b);

signals:
    // Shared by the current, minimum and maximum properties, so one emit refreshes the bindings of
    // all three.
    void cpuTempChanged();
    void cpuVoltsChanged();
    void fxTempChanged();
    void macAddress1Changed();
    void macAddress2Changed();
    void hostIPAddressChanged();
    void fanRPM1Changed();
    void fanRPM2Changed();
    void fanPWM1Changed();
    void fanPWM2Changed();
    void tftPWMChanged();
    void dnaChanged();
    void dnaValidChanged();

    // The internal signals carry the value itself, so the receiving slot has no need to read
    // mRecord, which belongs to the other thread.
    void CpuTempChangedInternal(float current, float min, float max);
    void CpuVoltsChangedInternal(float current, float min, float max);
    void FXTempChangedInternal(float current, float min, float max);
    // The text is formatted before the signal is sent; the raw bytes stay on the sending thread.
    void MacAddress1ChangedInternal(QString text);
    void MacAddress2ChangedInternal(QString text);
    void HostIPAddressChangedIntenal(QString text);
    void FanRPM1ChangedInternal(int rpm);
    void FanRPM2ChangedInternal(int rpm);
    // Carries the record's fraction already multiplied by 100.
    void FanPWM1ChangedInternal(float percent);
    void FanPWM2ChangedInternal(float percent);
    void TftPWMChangedInternal(float pwm);
    void DnaChangedInternal(QString text);
    void DnaValidChangedInternal(bool valid);

private slots:
    // These slots write the GUI-thread members, so they are reached through the constructor's
    // connections. A direct call from the system-call thread would write those members on the
    // wrong thread.
    void CPUTempChangedInternalSlot(float current, float min, float max);
    void CPUVoltsChangedInternalSlot(float current, float min, float max);
    void FXTempChangedInternalSlot(float current, float min, float max);
    void MacAddress1ChangedInternalSlot(QString text);
    void MacAddress2ChangedInternalSlot(QString text);
    void HostIPAddressChangedIntenalSlot(QString text);
    void FanRPM1ChangedInternalSlot(int rpm);
    void FanRPM2ChangedInternalSlot(int rpm);
    void FanPWM1ChangedInternalSlot(float percent);
    void FanPWM2ChangedInternalSlot(float percent);
    void TftPWMChangedInternalSlot(float pwm);
    void DnaChangedInternalSlot(QString text);
    void DnaValidChangedInternalSlot(bool valid);

private:
    using tRecord = UBYTE[cDiagnosticsRecipient::kDriverRecordSize];

    // Takes mRecord as the earlier state, so it must run before fresh is copied over it. It emits
    // signals and stores nothing itself.
    void CompareAndAnnounce(const tRecord& fresh);

    // System-call thread only.
    tRecord mRecord{};

    // GUI thread only.
    float mCPUTemp[3]{};
    float mCPUVolts[3]{};
    float mFXTemp[3]{};
    // Finished texts for display; changes are detected on the raw bytes in mRecord, not on these.
    QString mMacAddress1;
    QString mMacAddress2;
    QString mHostIPAddress;
    // Zero matches the zeroed mRecord, so a first record with a speed of 0 is not announced and
    // this value is still right.
    int mFanRPM1 = 0;
    int mFanRPM2 = 0;
    float mFanPWM1 = 0;
    float mFanPWM2 = 0;
    float mTftPWM = 0;
    QString mDna;
    bool mDnaValid = false;
};
