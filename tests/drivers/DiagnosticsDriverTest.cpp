// Diagnostics driver: the console's packed record, told by the real diagnostics destination, decoded
// into QML values; only changes are announced, and a record cut short changes nothing.
#include "LogCapture.h"
#include "QtDiagnosticsDriver.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The console's packed record, as it follows byte 7 of the message.
namespace Packed {
// Offsets count from the start of the record, not of the message. Each temperature and voltage is
// a four-byte float, so neighbours are four apart.
constexpr std::size_t kTemp = 4, kTempMin = 8, kTempMax = 12;
constexpr std::size_t kVolts = 16, kVoltsMin = 20, kVoltsMax = 24;
// Each MAC address and the DNA have eight bytes set aside, though their texts show only six and
// seven of them.
constexpr std::size_t kMac1 = 56, kMac2 = 64, kIP = 80, kDna = 88;
constexpr std::size_t kFanRPM1 = 100, kFanRPM2 = 104, kFanPWM1 = 108, kFanPWM2 = 112;
// The last byte of the record, so cutting a single byte off the end loses exactly this field.
constexpr std::size_t kDnaValid = 137;
constexpr std::size_t kSize = 138;
} // namespace Packed

// Bytes before the record in the message: the temperature at record offset 4 is therefore at
// message index 11.
constexpr std::size_t kHeader = 7;

// Starts as a full-size record of zeros, so a test sets only the fields it cares about.
struct Record {
    std::vector<UBYTE> bytes = std::vector<UBYTE>(Packed::kSize, 0);

    // Stores the low byte first whatever the host's byte order: 2400 (0x0960) becomes 0x60, 0x09,
    // 0, 0.
    void Word(std::size_t at, std::uint32_t word)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = UBYTE(word >> (8 * i));
    }
    void Float(std::size_t at, float value) { Word(at, std::bit_cast<std::uint32_t>(value)); }
    // There is no range check, so the offset plus the run must stay within the 138 bytes.
    void Put(std::size_t at, std::initializer_list<UBYTE> run)
    {
        std::copy(run.begin(), run.end(), bytes.begin() + at);
    }

    // The default length carries the whole record. A shorter one cuts bytes off the end, which is
    // how a truncated message is made.
    cCMNetMessage Message(std::size_t length = kHeader + Packed::kSize) const
    {
        std::vector<UBYTE> message(kHeader, 0);
        message[ParamMsg::kTargetDest] = DEST_DIAGNOSTICS;
        message[ParamMsg::kParam] = PARAM_DIAGNOSTICS_RECORD;
        message.insert(message.end(), bytes.begin(), bytes.end());
        message.resize(length);
        return cCMNetMessage(message.data(), uint32_t(message.size()), MV_MT_PARAM, true);
    }
};

// A record with a value in every field the driver reads.
Record Typical()
{
    Record r;
    r.Float(Packed::kTemp, 50.0f);
    r.Float(Packed::kTempMin, 31.5f);
    r.Float(Packed::kTempMax, 62.25f);
    r.Float(Packed::kVolts, 1.2f);
    r.Float(Packed::kVoltsMin, 1.1f);
    r.Float(Packed::kVoltsMax, 1.3f);
    // Stored in reverse of the text: bytes 5 down to 0 read ab:cd:ef:12:34:56. The last two bytes
    // are not shown, but a change in them is still announced.
    r.Put(Packed::kMac1, {0x56, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x99, 0x98});
    r.Put(Packed::kMac2, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
    r.Put(Packed::kIP, {192, 168, 1, 20});
    // Bytes 6 down to 0 form the text 0706-0504-0302-01; 0xEE in byte 7 must not appear in it.
    r.Put(Packed::kDna, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xEE});
    r.Word(Packed::kFanRPM1, 2400);
    // All bits set, which the driver must read back as the signed value -1.
    r.Word(Packed::kFanRPM2, std::uint32_t(-1));
    // The record holds a fraction and the property a percentage: 0.455 is read as 45.5.
    r.Float(Packed::kFanPWM1, 0.455f);
    r.Float(Packed::kFanPWM2, 0.25f);
    // Deliberately not 1, to show that any non-zero byte counts as valid.
    r.bytes[Packed::kDnaValid] = 2;
    return r;
}

} // namespace

// Tests call Make for a new driver, Send for a record, and Announced for the signals that record
// caused. On the GUI thread the values are published by the time Send returns, so they can be
// checked straight away.
class DiagnosticsDriverTest : public ConsoleSystemFixture
{
protected:
    void TearDown() override
    {
        // The driver has to go before the base teardown, since Destroy needs mSystem for its lock.
        Destroy();
        ConsoleSystemFixture::TearDown();
    }

    void Make()
    {
        // Lets a test call Make repeatedly, as the table test does for each row, without an old
        // driver or old spies remaining.
        Destroy();
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cQtDiagnosticsDriver>();
        // One spy per notify signal, by name.
        const QMetaObject* meta = mDriver->metaObject();
        // Starting at propertyOffset leaves out the properties inherited from QObject.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaMethod notify = meta->property(i).notifySignal();
            // Several properties share one signal, as the current, minimum and maximum temperature
            // do, so a name already present is skipped.
            if (!mSpies.count(notify.name().toStdString()))
                mSpies[notify.name().toStdString()] = std::make_unique<QSignalSpy>(mDriver.get(), notify);
        }
    }
    void Destroy()
    {
        // The spies go first, while the driver they watch still exists.
        mSpies.clear();
        QMutexLocker lock(&mSystem->DataLock());
        mDriver.reset();
    }

    // The notify signals emitted since the last call.
    std::set<std::string> Announced()
    {
        // A set of names tells which signals came, not how often. Tests that need a count use a
        // spy of their own.
        std::set<std::string> names;
        for (auto& [name, spy] : mSpies) {
            if (!spy->isEmpty())
                names.insert(name);
            // Clearing makes the next call start afresh; tests also call this just to discard the
            // announcements of a first record.
            spy->clear();
        }
        return names;
    }

    void Send(const Record& record) { mConsole->SendFromConsole(record.Message()); }

    std::unique_ptr<cQtDiagnosticsDriver> mDriver;
    std::map<std::string, std::unique_ptr<QSignalSpy>> mSpies;
};

TEST_F(DiagnosticsDriverTest, DecodesEveryFieldOfTheRecord)
{
    Make();
    Send(Typical());
    const struct {
        const char* property;
        QVariant value;
    } expected[] = {
        {"currentCPUTemp", 50.0f},
        {"minCPUTemp", 31.5f},
        {"maxCPUTemp", 62.25f},
        {"currentCPUVolts", 1.2f},
        {"minCPUVolts", 1.1f},
        {"maxCPUVolts", 1.3f},
        {"macAddress1", QStringLiteral("ab:cd:ef:12:34:56")},
        {"macAddress2", QStringLiteral("06:05:04:03:02:01")},
        {"hostIPAddress", QStringLiteral("192.168.1.20")},
        {"dna", QStringLiteral("0706-0504-0302-01")},
        {"fanRPM1", 2400},
        {"fanRPM2", -1},
        {"fanPWM1", 45.5f},
        {"fanPWM2", 25.0f},
        {"dnaValid", true},
        // No record field feeds these.
        {"currentFXTemp", 0.0f},
        {"tftPWM", 0.0f},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.property);
        // Read by name through the meta-object, as QML does, so a misnamed property fails here
        // too.
        const QVariant value = mDriver->property(e.property);
        // Floats are compared with a small tolerance, because scaling a value such as 0.455 by a
        // hundred need not give exactly 45.5.
        if (e.value.typeId() == QMetaType::Float)
            EXPECT_FLOAT_EQ(value.toFloat(), e.value.toFloat());
        else
            EXPECT_EQ(value, e.value);
    }
    // Eleven signals cover all fifteen record values, since the three temperatures share one and
    // so do the three voltages.
    const std::set<std::string> all = {"cpuTempChanged",     "cpuVoltsChanged",      "macAddress1Changed",
                                       "macAddress2Changed", "hostIPAddressChanged", "dnaChanged",
                                       "fanRPM1Changed",     "fanRPM2Changed",       "fanPWM1Changed",
                                       "fanPWM2Changed",     "dnaValidChanged"};
    EXPECT_EQ(Announced(), all);
}

// Each row sends the typical record, then a copy with one edit, and expects exactly the listed
// signals. A changed minimum alone is silent, and so is a DNA flag going from 2 to 1, as both mean
// valid. At 50 a temperature step of 0.0001 is ignored and one of 0.001 is announced.
TEST_F(DiagnosticsDriverTest, AnnouncesOnlyWhatChanged)
{
    const struct {
        const char* name;
        std::function<void(Record&)> change;
        std::set<std::string> announced;
    } rows[] = {
        {"the same record", [](Record&) {}, {}},
        {"only the minimum temperature", [](Record& r) { r.Float(Packed::kTempMin, 20.0f); }, {}},
        {"the temperature within the tolerance", [](Record& r) { r.Float(Packed::kTemp, 50.0001f); }, {}},
        {"the temperature beyond it", [](Record& r) { r.Float(Packed::kTemp, 50.001f); }, {"cpuTempChanged"}},
        {"the voltage", [](Record& r) { r.Float(Packed::kVolts, 1.25f); }, {"cpuVoltsChanged"}},
        {"fan 2 speed", [](Record& r) { r.Word(Packed::kFanRPM2, 0); }, {"fanRPM2Changed"}},
        {"fan 1 duty", [](Record& r) { r.Float(Packed::kFanPWM1, 0.5f); }, {"fanPWM1Changed"}},
        {"byte 6 of MAC 1", [](Record& r) { r.bytes[Packed::kMac1 + 6] = 0; }, {"macAddress1Changed"}},
        {"byte 0 of MAC 2", [](Record& r) { r.bytes[Packed::kMac2] = 0x11; }, {"macAddress2Changed"}},
        {"the IP address", [](Record& r) { r.bytes[Packed::kIP + 3] = 21; }, {"hostIPAddressChanged"}},
        {"byte 7 of the DNA", [](Record& r) { r.bytes[Packed::kDna + 7] = 0; }, {"dnaChanged"}},
        {"DNA valid 2 to 1", [](Record& r) { r.bytes[Packed::kDnaValid] = 1; }, {}},
        {"DNA valid 2 to 0", [](Record& r) { r.bytes[Packed::kDnaValid] = 0; }, {"dnaValidChanged"}},
        {"unused bytes",
         [](Record& r) {
             // Offsets 30 and 120 lie in gaps between the named fields.
             r.bytes[30] = 0x55;
             r.bytes[120] = 0x66;
         },
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new driver per row, so that no row is compared with what an earlier one left behind.
        Make();
        Send(Typical());
        Announced();
        Record changed = Typical();
        row.change(changed);
        Send(changed);
        EXPECT_EQ(Announced(), row.announced);
    }
}

// A new driver already counts as holding zeros, so a zero record is no change. A minimum that
// arrives while the current temperature stays the same is not published either; it appears
// together with the next change of the current value.
TEST_F(DiagnosticsDriverTest, AZeroFirstRecordAnnouncesNothingAndAMinimumWaitsForTheCurrentValue)
{
    Make();
    Send(Record{});
    EXPECT_TRUE(Announced().empty());

    Record record;
    record.Float(Packed::kTempMin, 12.0f);
    Send(record);
    EXPECT_TRUE(Announced().empty());
    EXPECT_EQ(mDriver->minCPUTemp(), 0.0f);

    // The minimum of 12 is still in this record, so one message now brings both values and a
    // single signal announces them.
    record.Float(Packed::kTemp, 40.0f);
    Send(record);
    EXPECT_EQ(Announced(), std::set<std::string>{"cpuTempChanged"});
    EXPECT_EQ(mDriver->currentCPUTemp(), 40.0f);
    EXPECT_EQ(mDriver->minCPUTemp(), 12.0f);
}

TEST_F(DiagnosticsDriverTest, ARecordCutShortChangesNothing)
{
    Make();
    Send(Typical());
    Announced();
    Record changed = Typical();
    // Three fields well beyond any tolerance, so that even a partly applied record would show up
    // below.
    changed.Float(Packed::kTemp, 70.0f);
    changed.Put(Packed::kIP, {10, 0, 0, 1});
    changed.bytes[Packed::kDnaValid] = 0;

    LogCapture log;
    // One byte short: 7 + 138 - 1 = 144 bytes, which leaves 137 for the record, the length named
    // in the log line.
    mConsole->SendFromConsole(changed.Message(kHeader + Packed::kSize - 1));
    EXPECT_TRUE(Announced().empty());
    EXPECT_EQ(mDriver->hostIPAddress(), QStringLiteral("192.168.1.20"));
    EXPECT_TRUE(log.Contains("cDiagnosticsRecipient::CopyDiagnosticsRecord record too short:137, expected 138"));

    // The stored record is still the last whole one.
    Send(Typical());
    EXPECT_TRUE(Announced().empty());
    // The same changes sent whole are all announced, which proves that the silence before was due
    // to the length alone.
    Send(changed);
    EXPECT_EQ(Announced(), (std::set<std::string>{"cpuTempChanged", "hostIPAddressChanged", "dnaValidChanged"}));
}

TEST_F(DiagnosticsDriverTest, ValuesCrossFromTheSystemCallThreadByValue)
{
    Make();
    // A separate spy, because the wait below needs the number of emissions.
    QSignalSpy ip(mDriver.get(), &cQtDiagnosticsDriver::hostIPAddressChanged);
    std::thread syscall([this] {
        Send(Typical());
        // Published only on the GUI thread, after the worker is done with the record.
        Record other = Typical();
        other.Put(Packed::kIP, {10, 1, 2, 3});
        Send(other);
    });
    // After the join both records have been handled, but this thread has not yet run its event
    // loop, so the driver must still show its initial empty value.
    syscall.join();
    EXPECT_EQ(mDriver->hostIPAddress(), QString()) << "nothing published on the worker thread";
    // Waiting runs the event loop, which delivers the queued updates. Both records arrive in turn,
    // hence two emissions, and the second address is the one that stays.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ip.count() == 2; }, 5000));
    EXPECT_EQ(mDriver->hostIPAddress(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(mDriver->macAddress1(), QStringLiteral("ab:cd:ef:12:34:56"));
}
