// Diagnostics driver: the record's changes, crossed to the GUI thread by value.
#include "QtDiagnosticsDriver.h"

#include "DiagnosticsRecordFormat.h"
#include "MessageTypes.h"
#include "RegistryDest.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using namespace DiagnosticsRecord;

// Decodes the console's diagnostics record and passes what changed to QML in two stages.
// EntrypointMessage accepts a record sent for this destination, and CompareAndAnnounce checks it
// against the last one kept. A difference it finds goes out as an internal signal carrying the
// converted value; the matching slot stores that value and emits the property's notify signal. The
// record side and the display members exchange values only through these signals.
constexpr float kFloatTolerance = 100000.0f;
constexpr float kPercent = 100.0f;

std::uint32_t Word(const UBYTE* record, std::size_t offset)
{
    // Built byte by byte, lowest first, so neither alignment nor the host's byte order matters: 78
    // 56 34 12 reads as 0x12345678. Each byte is widened before the shift, as a plain UBYTE would
    // promote to signed int and a top byte of 0x80 or more would reach the sign bit.
    return std::uint32_t(record[offset]) | std::uint32_t(record[offset + 1]) << 8 |
           std::uint32_t(record[offset + 2]) << 16 | std::uint32_t(record[offset + 3]) << 24;
}

float Float(const UBYTE* record, std::size_t offset)
{
    // Reinterprets the 32 bits instead of converting the number: 0x3F800000 gives 1.0.
    return std::bit_cast<float>(Word(record, offset));
}

int Int(const UBYTE* record, std::size_t offset)
{
    // The signed step makes 0xFFFFFFFF read as -1.
    return static_cast<int>(static_cast<std::int32_t>(Word(record, offset)));
}

bool BytesDiffer(const UBYTE* a, const UBYTE* b, std::size_t offset, std::size_t length)
{
    return std::memcmp(a + offset, b + offset, length) != 0;
}

QString Hex(UBYTE byte)
{
    // Pads to two digits, so 5 prints as 05.
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
}

QString MacText(const UBYTE* mac)
{
    // The record holds the address in reverse, so mac[5] is printed first and mac[0] last.
    return QStringLiteral("%1:%2:%3:%4:%5:%6")
        .arg(Hex(mac[5]), Hex(mac[4]), Hex(mac[3]), Hex(mac[2]), Hex(mac[1]), Hex(mac[0]));
}

QString IPText(const UBYTE* ip)
{
    // Printed in stored order, unlike the hardware addresses.
    return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
}

QString DnaText(const UBYTE* dna)
{
    // Seven bytes, highest index first: with dna[0] to dna[6] holding 1 to 7 the text is
    // 0706-0504-0302-01.
    return QStringLiteral("%1%2-%3%4-%5%6-%7")
        .arg(Hex(dna[6]), Hex(dna[5]), Hex(dna[4]), Hex(dna[3]), Hex(dna[2]), Hex(dna[1]), Hex(dna[0]))
        .toUpper();
}

} // namespace

cQtDiagnosticsDriver::cQtDiagnosticsDriver(QObject* parent) : QObject(parent), cRvDriverBase(CMNET_OBJ_SCAN_NONE)
{
    AddEntrypoint(DEST_DIAGNOSTICS, PARAM_DIAGNOSTICS_RECORD, 0);
    // Sender and receiver are the same object, and the default connection type decides at each
    // emit: from another thread the call is queued to this object's thread, from its own thread
    // the slot runs at once.
    connect(this, &cQtDiagnosticsDriver::CpuTempChangedInternal, this,
            &cQtDiagnosticsDriver::CPUTempChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::CpuVoltsChangedInternal, this,
            &cQtDiagnosticsDriver::CPUVoltsChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::FXTempChangedInternal, this, &cQtDiagnosticsDriver::FXTempChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::MacAddress1ChangedInternal, this,
            &cQtDiagnosticsDriver::MacAddress1ChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::MacAddress2ChangedInternal, this,
            &cQtDiagnosticsDriver::MacAddress2ChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::HostIPAddressChangedIntenal, this,
            &cQtDiagnosticsDriver::HostIPAddressChangedIntenalSlot);
    connect(this, &cQtDiagnosticsDriver::FanRPM1ChangedInternal, this,
            &cQtDiagnosticsDriver::FanRPM1ChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::FanRPM2ChangedInternal, this,
            &cQtDiagnosticsDriver::FanRPM2ChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::FanPWM1ChangedInternal, this,
            &cQtDiagnosticsDriver::FanPWM1ChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::FanPWM2ChangedInternal, this,
            &cQtDiagnosticsDriver::FanPWM2ChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::TftPWMChangedInternal, this, &cQtDiagnosticsDriver::TftPWMChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::DnaChangedInternal, this, &cQtDiagnosticsDriver::DnaChangedInternalSlot);
    connect(this, &cQtDiagnosticsDriver::DnaValidChangedInternal, this,
            &cQtDiagnosticsDriver::DnaValidChangedInternalSlot);
}

cQtDiagnosticsDriver::~cQtDiagnosticsDriver() = default;

bool cQtDiagnosticsDriver::FloatsDiffer(float a, float b)
{
    // The limit scales with the smaller reading. For 100 and 100.01 the left side is about 1000
    // against 100, so they differ; for 100 and 100.0005 it is about 50, so they do not. Against 0
    // the limit is 0, and a nonzero reading such as 0.5 differs.
    return std::fabs(a - b) * kFloatTolerance > std::min(std::fabs(a), std::fabs(b));
}

void cQtDiagnosticsDriver::EntrypointMessage(cCMNetMessage& message)
{
    // The length is tested before At reads the destination byte, so a short message is not read
    // past its end.
    if (message.mType != MV_MT_PARAM || message.GetLength() <= ParamMsg::kTargetDest ||
        message.At(ParamMsg::kTargetDest) != DEST_DIAGNOSTICS)
        return;
    const std::size_t length = message.GetLength();
    // The test keeps the unsigned subtraction from wrapping on a message shorter than the offset.
    // Such a message gets record length 0, and the start computed below is then the message's own
    // end.
    const std::size_t recordLength =
        length > cDiagnosticsRecipient::kRecordOffset ? length - cDiagnosticsRecipient::kRecordOffset : 0;
    tRecord fresh{};
    // A record cut short is refused whole (and logged by the copy): nothing stored changes.
    const UBYTE* record = message.BytesAt(uint32_t(length - recordLength), uint32_t(recordLength));
    if (record == nullptr || !cDiagnosticsRecipient::CopyDiagnosticsRecord(record, recordLength, fresh))
        return;
    // Must come before the copy; afterwards both records would be equal and nothing would be
    // announced.
    CompareAndAnnounce(fresh);
    std::memcpy(mRecord, fresh, sizeof mRecord);
}

void cQtDiagnosticsDriver::CompareAndAnnounce(const tRecord& fresh)
{
    // The current reading decides; its minimum and maximum travel with it.
    if (FloatsDiffer(Float(fresh, kCoreTempCurrent), Float(mRecord, kCoreTempCurrent)))
        emit CpuTempChangedInternal(Float(fresh, kCoreTempCurrent), Float(fresh, kCoreTempMin),
                                    Float(fresh, kCoreTempMax));
    if (FloatsDiffer(Float(fresh, kCoreVoltsCurrent), Float(mRecord, kCoreVoltsCurrent)))
        emit CpuVoltsChangedInternal(Float(fresh, kCoreVoltsCurrent), Float(fresh, kCoreVoltsMin),
                                     Float(fresh, kCoreVoltsMax));
    // Speeds are whole numbers, so they are compared exactly, without the float tolerance.
    if (Int(fresh, kFanRPM1) != Int(mRecord, kFanRPM1))
        emit FanRPM1ChangedInternal(Int(fresh, kFanRPM1));
    if (Int(fresh, kFanRPM2) != Int(mRecord, kFanRPM2))
        emit FanRPM2ChangedInternal(Int(fresh, kFanRPM2));
    // The comparison uses the record's own fraction and only the sent value is scaled: 0.25 goes
    // out as 25.
    if (FloatsDiffer(Float(fresh, kFanPWM1), Float(mRecord, kFanPWM1)))
        emit FanPWM1ChangedInternal(Float(fresh, kFanPWM1) * kPercent);
    if (FloatsDiffer(Float(fresh, kFanPWM2), Float(mRecord, kFanPWM2)))
        emit FanPWM2ChangedInternal(Float(fresh, kFanPWM2) * kPercent);
    // Comparing raw bytes means the text is built only when the address has changed.
    if (BytesDiffer(fresh, mRecord, kMacAddress1, kMacLength))
        emit MacAddress1ChangedInternal(MacText(fresh + kMacAddress1));
    if (BytesDiffer(fresh, mRecord, kMacAddress2, kMacLength))
        emit MacAddress2ChangedInternal(MacText(fresh + kMacAddress2));
    if (BytesDiffer(fresh, mRecord, kHostIP, kHostIPLength))
        emit HostIPAddressChangedIntenal(IPText(fresh + kHostIP));
    if (BytesDiffer(fresh, mRecord, kDna, kDnaLength))
        emit DnaChangedInternal(DnaText(fresh + kDna));
    if (fresh[kDnaValid] != mRecord[kDnaValid])
        emit DnaValidChangedInternal(fresh[kDnaValid] != 0);
}

void cQtDiagnosticsDriver::CPUTempChangedInternalSlot(float current, float min, float max)
{
    // All three are stored before the single signal, because QML bindings re-read the getters when
    // it fires.
    mCPUTemp[0] = current;
    mCPUTemp[1] = min;
    mCPUTemp[2] = max;
    emit cpuTempChanged();
}

void cQtDiagnosticsDriver::CPUVoltsChangedInternalSlot(float current, float min, float max)
{
    mCPUVolts[0] = current;
    mCPUVolts[1] = min;
    mCPUVolts[2] = max;
    emit cpuVoltsChanged();
}

void cQtDiagnosticsDriver::FXTempChangedInternalSlot(float current, float min, float max)
{
    mFXTemp[0] = current;
    mFXTemp[1] = min;
    mFXTemp[2] = max;
    emit fxTempChanged();
}

void cQtDiagnosticsDriver::MacAddress1ChangedInternalSlot(QString text)
{
    // The parameter is the slot's own copy, so its text can be moved into the member.
    mMacAddress1 = std::move(text);
    emit macAddress1Changed();
}

void cQtDiagnosticsDriver::MacAddress2ChangedInternalSlot(QString text)
{
    mMacAddress2 = std::move(text);
    emit macAddress2Changed();
}

void cQtDiagnosticsDriver::HostIPAddressChangedIntenalSlot(QString text)
{
    mHostIPAddress = std::move(text);
    emit hostIPAddressChanged();
}

void cQtDiagnosticsDriver::FanRPM1ChangedInternalSlot(int rpm)
{
    mFanRPM1 = rpm;
    emit fanRPM1Changed();
}

void cQtDiagnosticsDriver::FanRPM2ChangedInternalSlot(int rpm)
{
    mFanRPM2 = rpm;
    emit fanRPM2Changed();
}

void cQtDiagnosticsDriver::FanPWM1ChangedInternalSlot(float percent)
{
    // Already a percentage; scaling again here would give 2500 for 25.
    mFanPWM1 = percent;
    emit fanPWM1Changed();
}

void cQtDiagnosticsDriver::FanPWM2ChangedInternalSlot(float percent)
{
    mFanPWM2 = percent;
    emit fanPWM2Changed();
}

void cQtDiagnosticsDriver::TftPWMChangedInternalSlot(float pwm)
{
    mTftPWM = pwm;
    emit tftPWMChanged();
}

void cQtDiagnosticsDriver::DnaChangedInternalSlot(QString text)
{
    mDna = std::move(text);
    emit dnaChanged();
}

void cQtDiagnosticsDriver::DnaValidChangedInternalSlot(bool valid)
{
    // When one record changes both, the text was sent first, so dnaChanged reaches QML before
    // dnaValidChanged.
    mDnaValid = valid;
    emit dnaValidChanged();
}

#include "moc_QtDiagnosticsDriver.cpp"
