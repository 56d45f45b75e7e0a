// Metering protocols of both versions, fed through the real system: which message and words carry
// each meter point, how the words become a gain, recall notices, re-targeting and bad input.
#include "IMeteringDriver.h"
#include "IMeteringProtocolInterface.h"
#include "KXV1MeteringProtocol.h"
#include "KXV1ProtocolFactory.h"
#include "KXV2MeteringProtocol.h"
#include "KXV2ProtocolFactory.h"
#include "LogCapture.h"
#include "NVData.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace AppDomain::Metering;

namespace {

// Stands in for the meter driver of the screens: keeps every reading it is given.
class RecordingMeteringDriver : public IMeteringDriver
{
public:
    // Readings are appended, so a test can check their number and order as well as their values,
    // and an empty list means the protocol has set nothing at all.
    void SetGain(GAIN gain) override { mGains.push_back(gain); }
    void Reinitialise(eMeterSource, int, eMeterPoints, eMeteringSide) override {}
    std::vector<GAIN> mGains;
};

// Chooses the factory in Make. Table rows whose names begin with "1.6" use V1.
enum class Version { V1, V2 };

// The offset test sends a ramp of each of these types, so a protocol listening to the wrong
// message is caught.
constexpr UBYTE kMeterTypes[] = {MV_MT_METER_A, MV_MT_METER_B, MV_MT_METER_C, MV_MT_METER_D, MV_MT_METER_E};
// Must stay longer than the furthest word in kOffsetCases. That is at byte 1286, so 2048 leaves
// room, and the largest gain a ramp can give is 2046.
constexpr uint32_t kRampLength = 2048;
// The "no reading" gain. A word of 0 decodes to it, and so does a word of 1 (1 - 0x8000 = -32767),
// so silence never comes out as -32768. The protocol also sets it on a recall notice and on a move
// to an unserved point.
constexpr GAIN kOff = -32767;

// The message type the system puts on each meter inform list.
UBYTE TypeOfSelector(int selector)
{
    switch (selector) {
    case 20:
        return MV_MT_METER_A;
    case 21:
        return MV_MT_METER_B;
    // Selectors 22 to 24 in the table are already message type values and pass through unchanged;
    // only 20 and 21 need translating.
    default:
        return static_cast<UBYTE>(selector);
    }
}

// Every even offset o holds the word whose gain is o, so a reading names the offset it came from.
cCMNetMessage RampMessage(UBYTE type, uint32_t length = kRampLength)
{
    cCMNetMessage message(length, type);
    // Written as o + 1 < length so that a length of 0 writes nothing and an odd length leaves its
    // last byte unset. With 111 bytes the last whole word is at 108, and byte 110 is not filled.
    for (uint32_t o = 0; o + 1 < length; o += 2) {
        // A word of 0x8000 is gain 0, so adding the offset makes the gain equal to it: offset 66
        // holds 0x8042, which reads back as 66.
        const UWORD word = static_cast<UWORD>(0x8000 + o);
        // Words travel low byte first, and WordsMessage below writes them in the same order.
        message.Put(o, static_cast<UBYTE>(word));
        message.Put(o + 1, static_cast<UBYTE>(word >> 8));
    }
    return message;
}

// Builds a message with two chosen words. The caller must make sure that word A fits, as only word
// B is checked against the length. If both offsets are equal, word B overwrites word A.
cCMNetMessage WordsMessage(UBYTE type, uint32_t length, int a, UWORD wordA, int b, UWORD wordB)
{
    cCMNetMessage message(length, type);
    message.Clear();
    message.Put(a, static_cast<UBYTE>(wordA));
    message.Put(a + 1, static_cast<UBYTE>(wordA >> 8));
    // The length is cast to int so that the comparison with the signed offset is a signed one.
    if (b + 1 < static_cast<int>(length)) {
        message.Put(b, static_cast<UBYTE>(wordB));
        message.Put(b + 1, static_cast<UBYTE>(wordB >> 8));
    }
    return message;
}

} // namespace

// Owns one protocol at a time, bound to the real system and to a recording driver. A test sets the
// mix configuration, calls Make, sends messages and then reads mDriver.mGains.
class MeteringProtocolTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        // Scene and show recall notices are addressed to this recipient, and the deletion test
        // inspects its inform lists.
        AddRecipient(DEST_SCENEMANAGER);
    }
    void TearDown() override
    {
        // The protocol is subscribed to the system's recipients, so it has to go while they still
        // exist, before the base class takes the system down.
        mProtocol.reset();
        SystemFixture::TearDown();
    }

    // Writes straight into the system's record and sends no notice. A protocol copies the
    // configuration when it is initialised, so call this before Make, or follow it with a recall
    // notice to have the change picked up.
    void SetMixConfiguration(int groups, int auxes, uint32_t widthWord = 0)
    {
        sNVData& record = mSystem->GetNVData()->mData;
        record.mConfig.mBytes[1] = static_cast<UBYTE>(groups);
        record.mConfig.mBytes[5] = static_cast<UBYTE>(auxes);
        record.mConfig.mMixStereo[1] = widthWord; // configuration word 5
    }

    // Creates, binds and keeps a protocol. The one from the previous call is deleted, so in a loop
    // only the latest receives messages, and pointers returned earlier are no longer valid.
    IMeteringProtocolInterface* Make(Version version, int source, int channel, int point, int side,
                                     IMeteringDriver* driver)
    {
        // The casts give both branches of the conditional the same type; two different factory
        // classes have no common type that the compiler would find by itself.
        IProtocolFactory& factory = version == Version::V1 ? static_cast<IProtocolFactory&>(mV1Factory)
                                                           : static_cast<IProtocolFactory&>(mV2Factory);
        mProtocol.reset(factory.CreateMeteringProtocol());
        // Initialise enters the protocol in the inform lists, so it runs with the system data
        // locked, as the Reinitialise calls in the tests do.
        LockSystemData();
        // Cases hold plain numbers, converted here, so they can also name points, sides and
        // sources that no enumerator covers, such as point 7 of an input.
        mProtocol->Initialise(driver, eMeterSource(source), channel, eMeterPoints(point), eMeteringSide(side));
        UnlockSystemData();
        return mProtocol.get();
    }
    // Side 2 is the left side, which reads word A, so a test that names no side expects the gain
    // from the first of the two offsets.
    IMeteringProtocolInterface* Make(Version version, int source, int channel, int point, int side = 2)
    {
        return Make(version, source, channel, point, side, &mDriver);
    }

    // Takes its message by value so that a temporary can be passed. Delivery is finished when the
    // call returns, which is why the tests look at the gains without waiting.
    void Send(cCMNetMessage message) { mSystem->SendLocalMessage(message, nullptr); }
    // Only the recipient and the parameter number identify a notice here; the remaining fields are
    // zero.
    void SendNotice(UBYTE dest, UBYTE param) { Send(ParamMessage(dest, param, 0, 0, 0)); }

    KXV1ProtocolFactory mV1Factory;
    KXV2ProtocolFactory mV2Factory;
    RecordingMeteringDriver mDriver;
    // Declared after the driver it points to, so that it would be destroyed first even without the
    // reset in TearDown.
    std::unique_ptr<IMeteringProtocolInterface> mProtocol;
};

TEST_F(MeteringProtocolTest, EachFactoryMakesItsOwnVersion)
{
    std::unique_ptr<IMeteringProtocolInterface> v1(mV1Factory.CreateMeteringProtocol());
    std::unique_ptr<IMeteringProtocolInterface> v2(mV2Factory.CreateMeteringProtocol());
    EXPECT_NE(dynamic_cast<cKXV1MeteringProtocol*>(v1.get()), nullptr);
    EXPECT_NE(dynamic_cast<cKXV2MeteringProtocol*>(v2.get()), nullptr);
    // The protocol goes by the class name of its base, and this is the text that the deletion test
    // looks for in the inform list dumps.
    EXPECT_STREQ(dynamic_cast<cCMNetObject*>(v2.get())->GetClassName(), "cRvDriverBase");
    std::unique_ptr<IMeteringProtocolInterface> other(mV2Factory.CreateMeteringProtocol());
    // The first V2 protocol is still alive here, so the second one cannot have been given the same
    // address by reuse.
    EXPECT_NE(other.get(), v2.get()) << "every call makes a new protocol";
}

// One binding and the place it must read from. Offsets of 0 and 0 mean that the version does not
// serve the point, so a served row needs at least one offset that is not zero, as "aux beyond the
// auxes" has with 0 and 18.
struct OffsetCase {
    const char* name;
    Version version;
    int source;
    int channel;
    int point;
    int groups;
    int auxes;
    // Stereo bits of the mixes, written to configuration word 5. Only the matrix rows set them.
    uint32_t widthWord;
    // Number of the inform list, turned into a message type by TypeOfSelector. For an unserved
    // point it only decides which ramp is sent last.
    int selector;
    // Byte offset of word A, with that of word B below. They are equal where the meter has a
    // single word, as for the odd input channels.
    int a;
    int b;
    // Text that must be logged exactly once while binding, or null when binding must log nothing.
    const char* log;
};

// Bits 11, 12 and 13 stand for mixes 0, 1 and 2. Matrix 0 has mix index 26 (468 / 18). Matrix 3
// with two stereo mixes before it lands on 26 + 3 + 2 = 31, and matrix 4 with only mix 1 counted
// on 26 + 4 + 1 = 31; bit 14 adds nothing.
constexpr uint32_t kBit11 = 1u << 11, kBit12 = 1u << 12, kBit13 = 1u << 13, kBit14 = 1u << 14;

// An offset is the start of a block plus a place for the point. Input 5 strip is 5 * 22 + 10 =
// 120. Group 1 strip is 2 * 18 + 12 = 48, while a group beyond the configured ones falls back to
// index 0 and reads 12. FX units step by 28, so the right MBC word goes from 602 to 630 for unit
// 1. The version 1.6 rows for monitors, PAFL, tap tempo and signal generator lie 336 bytes lower
// than their V2 counterparts: 1008 becomes 672 and 918 becomes 582.
const OffsetCase kOffsetCases[] = {
    // Inputs: 22 bytes per channel, the pair word 22 further on for an even channel.
    {"input ch3 preamp", Version::V2, 0, 3, 2, 0, 0, 0, 20, 66, 66, nullptr},
    {"input ch4 preamp", Version::V2, 0, 4, 2, 0, 0, 0, 20, 88, 110, nullptr},
    {"input ch0 amm send", Version::V2, 0, 0, 16, 0, 0, 0, 20, 20, 42, nullptr},
    {"input ch5 strip", Version::V2, 0, 5, 1, 0, 0, 0, 20, 120, 120, nullptr},
    {"input ch2 preamp model", Version::V2, 0, 2, 14, 0, 0, 0, 20, 46, 68, nullptr},
    {"input unknown point", Version::V2, 0, 1, 7, 0, 0, 0, 20, 0, 0, "Unknown input metering point 7"},
    // Mixes: 18 bytes per mix meter index.
    {"group ch1", Version::V2, 1, 1, 1, 4, 8, 0, 21, 48, 66, nullptr},
    {"group beyond the groups", Version::V2, 1, 5, 1, 4, 8, 0, 21, 12, 30, nullptr},
    {"aux ch3", Version::V2, 2, 3, 2, 4, 8, 0, 21, 252, 270, nullptr},
    {"aux beyond the auxes", Version::V2, 2, 8, 2, 4, 8, 0, 21, 0, 18, nullptr},
    {"main ch1", Version::V2, 3, 1, 6, 4, 8, 0, 21, 454, 454, nullptr},
    {"matrix ch0", Version::V2, 4, 0, 2, 4, 8, 0, 21, 468, 486, nullptr},
    {"matrix ch3, mixes 0 and 2 stereo", Version::V2, 4, 3, 10, 4, 8, kBit11 | kBit13, 21, 574, 574, nullptr},
    {"matrix ch4, mix 1 stereo, later bits ignored", Version::V2, 4, 4, 7, 4, 8, kBit12 | kBit14, 21, 564, 564,
     nullptr},
    {"mix unknown point", Version::V2, 1, 0, 3, 4, 8, 0, 21, 0, 0, "Unknown mix metering point 3"},
    // FX units: 28 bytes per unit, the table's columns by source.
    {"fx send ch0 strip", Version::V2, 5, 0, 1, 0, 0, 0, 21, 592, 594, nullptr},
    {"duv send ch1 peq", Version::V2, 6, 1, 6, 0, 0, 0, 21, 620, 622, nullptr},
    {"fx return ch2 strip", Version::V2, 7, 2, 1, 0, 0, 0, 21, 652, 654, nullptr},
    {"duv return send strip", Version::V2, 8, 0, 17, 0, 0, 0, 21, 596, 596, nullptr},
    {"fx send ch1 send strip", Version::V2, 5, 1, 17, 0, 0, 0, 21, 620, 620, nullptr},
    {"fx tap tempo", Version::V2, 5, 0, 13, 0, 0, 0, 21, 600, 602, nullptr},
    {"fx mbc left", Version::V2, 5, 0, 47, 0, 0, 0, 21, 600, 600, nullptr},
    {"fx ch1 mbc right", Version::V2, 7, 1, 48, 0, 0, 0, 21, 630, 630, nullptr},
    {"fx saturator 1", Version::V2, 6, 0, 72, 0, 0, 0, 21, 576, 576, nullptr},
    {"fx tuner note", Version::V2, 5, 0, 63, 0, 0, 0, 21, 586, 586, nullptr},
    {"fx tuner cent", Version::V2, 5, 0, 62, 0, 0, 0, 21, 588, 588, nullptr},
    {"fx saturator 4", Version::V2, 8, 0, 75, 0, 0, 0, 21, 582, 582, nullptr},
    {"fx mbc threshold 4", Version::V2, 5, 0, 53, 0, 0, 0, 21, 590, 590, nullptr},
    {"fx unknown point", Version::V2, 5, 0, 2, 0, 0, 0, 21, 0, 0, "Unknown fx meter point 2"},
    // The program meters by the names the holders use.
    {"dyn eq threshold 1", Version::V2, 5, 0, METER_POINT_DYN_EQ_THRESHOLD_1, 0, 0, 0, 21, 576, 576, nullptr},
    {"dyn eq gain 4", Version::V2, 5, 0, METER_POINT_DYN_EQ_GAIN_4, 0, 0, 0, 21, 590, 590, nullptr},
    {"mbc threshold 2", Version::V2, 7, 1, METER_POINT_MBC_THRESHOLD_2, 0, 0, 0, 21, 606, 606, nullptr},
    {"mbc gain 1", Version::V2, 7, 1, METER_POINT_MBC_GAIN_1, 0, 0, 0, 21, 612, 612, nullptr},
    {"1.6 dyn eq gain 1", Version::V1, 5, 0, METER_POINT_DYN_EQ_GAIN_1, 0, 0, 0, 21, 964, 964, nullptr},
    {"1.6 mbc threshold 4", Version::V1, 7, 0, METER_POINT_MBC_THRESHOLD_4, 0, 0, 0, 21, 962, 962, nullptr},
    // Monitor mixes: stereo pairs then groups of six, a second bank from 32.
    {"monitor ch0", Version::V2, 9, 0, 1, 0, 0, 0, 21, 1008, 1008, nullptr},
    {"monitor ch5", Version::V2, 9, 5, 1, 0, 0, 0, 21, 1142, 1142, nullptr},
    {"monitor ch8", Version::V2, 9, 8, 1, 0, 0, 0, 21, 1012, 1012, nullptr},
    {"monitor ch20", Version::V2, 9, 20, 1, 0, 0, 0, 21, 1144, 1144, nullptr},
    {"monitor ch33", Version::V2, 9, 33, 1, 0, 0, 0, 21, 1274, 1274, nullptr},
    {"monitor ch45", Version::V2, 9, 45, 1, 0, 0, 0, 21, 1286, 1286, nullptr},
    // Fixed sources.
    {"pafl", Version::V2, 10, 0, 12, 0, 0, 0, 21, 918, 930, nullptr},
    {"pafl ext in", Version::V2, 11, 0, 12, 0, 0, 0, 21, 912, 924, nullptr},
    {"tap tempo", Version::V2, 12, 0, 13, 0, 0, 0, 21, 922, 922, nullptr},
    {"signal generator", Version::V2, 13, 0, 0, 0, 0, 0, 21, 920, 920, nullptr},
    // USB tracks.
    {"usb ch0 strip", Version::V2, 14, 0, 1, 0, 0, 0, 21, 1008, 1008, nullptr},
    {"usb ch3 play", Version::V2, 14, 3, 54, 0, 0, 0, 21, 1020, 1020, nullptr},
    {"usb ch3 record", Version::V2, 14, 3, 55, 0, 0, 0, 21, 1022, 1022, nullptr},
    {"usb unknown point", Version::V2, 14, 0, 2, 0, 0, 0, 21, 0, 0, "Unknown USB metering point 2"},
    // VU compressor and space echo points.
    {"vu comp group ch1", Version::V2, 1, 1, 18, 4, 8, 0, 22, 300, 306, nullptr},
    {"vu comp gr main ch1", Version::V2, 3, 1, 20, 4, 8, 0, 22, 442, 442, nullptr},
    {"vu comp sc input ch2", Version::V2, 0, 2, 19, 0, 0, 0, 22, 14, 20, nullptr},
    {"vu comp input ch3", Version::V2, 0, 3, 18, 0, 0, 0, 22, 18, 18, nullptr},
    {"space echo fx ch1", Version::V2, 5, 1, 21, 0, 0, 0, 22, 508, 510, nullptr},
    {"space echo duv return", Version::V2, 8, 0, 21, 0, 0, 0, 22, 480, 482, nullptr},
    {"vu comp on an fx unit", Version::V2, 6, 0, 18, 0, 0, 0, 22, 0, 0, "Unknown VU FX Meter point"},
    {"space echo on an input", Version::V2, 0, 0, 21, 0, 0, 0, 22, 0, 0, nullptr},
    {"vu comp on a monitor", Version::V2, 9, 0, 18, 0, 0, 0, 22, 0, 0, nullptr},
    // Compressor peaks and the per-channel word.
    {"peak group ch1", Version::V2, 1, 1, 24, 4, 8, 0, 24, 300, 306, nullptr},
    {"peak gr aux ch0", Version::V2, 2, 0, 26, 4, 8, 0, 24, 340, 346, nullptr},
    {"peak sc input ch3", Version::V2, 0, 3, 25, 0, 0, 0, 24, 20, 20, nullptr},
    {"peak sc input ch2", Version::V2, 0, 2, 25, 0, 0, 0, 24, 14, 20, nullptr},
    {"channel word ch3", Version::V2, 0, 3, 15, 0, 0, 0, 23, 6, 6, nullptr},
    {"channel word ch4 of an fx", Version::V2, 5, 4, 15, 0, 0, 0, 23, 8, 10, nullptr},
    {"unknown source", Version::V2, 15, 0, 1, 0, 0, 0, 20, 0, 0, "TODO CT - other channel types"},

    // Where version 1.6 differs.
    {"1.6 input ch4 preamp", Version::V1, 0, 4, 2, 0, 0, 0, 20, 88, 110, nullptr},
    {"1.6 group ch1", Version::V1, 1, 1, 1, 4, 8, 0, 21, 48, 66, nullptr},
    {"1.6 fx send strip", Version::V1, 5, 0, 1, 0, 0, 0, 21, 936, 938, nullptr},
    {"1.6 fx return ch1 strip", Version::V1, 7, 1, 1, 0, 0, 0, 21, 970, 972, nullptr},
    {"1.6 fx peq", Version::V1, 5, 0, 6, 0, 0, 0, 21, 946, 948, nullptr},
    {"1.6 fx tap tempo", Version::V1, 7, 0, 13, 0, 0, 0, 21, 952, 954, nullptr},
    {"1.6 fx return send strip", Version::V1, 7, 0, 17, 0, 0, 0, 21, 940, 940, nullptr},
    {"1.6 fx ch1 mbc left", Version::V1, 5, 1, 47, 0, 0, 0, 21, 980, 980, nullptr},
    {"1.6 fx de-esser", Version::V1, 5, 0, 49, 0, 0, 0, 21, 956, 956, nullptr},
    {"1.6 fx mbc threshold 4", Version::V1, 5, 0, 53, 0, 0, 0, 21, 970, 970, nullptr},
    // Meters the earlier generation has not got (the later programs', the DUV units') are no words and no
    // fault; a point no generation has is one.
    {"1.6 fx bass infra", Version::V1, 5, 0, 56, 0, 0, 0, 21, 0, 0, nullptr},
    {"1.6 fx saturator 4", Version::V1, 7, 0, 75, 0, 0, 0, 21, 0, 0, nullptr},
    {"1.6 duv send", Version::V1, 6, 0, 1, 0, 0, 0, 21, 0, 0, nullptr},
    {"1.6 duv return", Version::V1, 8, 0, 1, 0, 0, 0, 21, 0, 0, nullptr},
    {"1.6 space echo is an ordinary fx point", Version::V1, 5, 0, 21, 0, 0, 0, 21, 0, 0, nullptr},
    {"1.6 fx unknown point", Version::V1, 5, 0, 2, 0, 0, 0, 21, 0, 0, "Unknown fx meter point 2"},
    {"1.6 space echo on an input", Version::V1, 0, 0, 21, 0, 0, 0, 20, 0, 0, "Unknown input metering point 21"},
    {"1.6 vu comp group ch1", Version::V1, 1, 1, 18, 4, 8, 0, 22, 300, 306, nullptr},
    {"1.6 vu comp sc input ch2", Version::V1, 0, 2, 19, 0, 0, 0, 22, 14, 20, nullptr},
    {"1.6 vu comp on an fx unit", Version::V1, 5, 0, 18, 0, 0, 0, 22, 0, 0, nullptr},
    {"1.6 monitor ch0", Version::V1, 9, 0, 1, 0, 0, 0, 21, 672, 672, nullptr},
    {"1.6 monitor ch5", Version::V1, 9, 5, 1, 0, 0, 0, 21, 806, 806, nullptr},
    {"1.6 pafl", Version::V1, 10, 0, 12, 0, 0, 0, 21, 582, 594, nullptr},
    {"1.6 pafl ext in", Version::V1, 11, 0, 12, 0, 0, 0, 21, 576, 588, nullptr},
    {"1.6 tap tempo", Version::V1, 12, 0, 13, 0, 0, 0, 21, 586, 586, nullptr},
    {"1.6 signal generator", Version::V1, 13, 0, 0, 0, 0, 0, 21, 584, 584, nullptr},
    {"1.6 usb ch3 record", Version::V1, 14, 3, 55, 0, 0, 0, 21, 1286, 1286, nullptr},
    {"1.6 peak group ch1", Version::V1, 1, 1, 24, 4, 8, 0, 24, 300, 306, nullptr},
    {"1.6 channel word ch4", Version::V1, 0, 4, 15, 0, 0, 0, 23, 8, 10, nullptr},
};

// Each point is read from one message type only: side 2 names word A, side 3 word B.
TEST_F(MeteringProtocolTest, MeterPointsAreReadFromTheirMessageAndWords)
{
    for (const OffsetCase& c : kOffsetCases) {
        SCOPED_TRACE(c.name);
        // Has to come before Make, which takes the copy of the configuration that the offsets are
        // worked out from.
        SetMixConfiguration(c.groups, c.auxes, c.widthWord);
        mDriver.mGains.clear();
        // Capturing starts before Make because an unknown point or source is reported while the
        // protocol is being bound.
        LogCapture log;
        IMeteringProtocolInterface* protocol = Make(c.version, c.source, c.channel, c.point, METERING_SIDE_LEFT);
        if (c.log)
            EXPECT_EQ(log.Count(c.log), 1) << log.Texts().join('|').toStdString();
        else
            EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('|').toStdString();

        // What the protocol tells a console stand-in is where it reads.
        UBYTE type = 0;
        // Starts at -1, which no row expects, so a call that claims success without filling in the
        // offsets fails the comparison.
        int a = -1;
        int b = -1;
        // MessageWords belongs to the common base of the protocols, hence the cast from the
        // interface. Its result must agree with the gains that really arrive further down.
        const bool served = dynamic_cast<cKXMeteringProtocolBase*>(protocol)->MessageWords(type, a, b);
        EXPECT_EQ(served, c.a != 0 || c.b != 0);
        if (served) {
            EXPECT_EQ(std::tuple(int(type), a, b), std::tuple(int(TypeOfSelector(c.selector)), c.a, c.b));
        }

        // The other types go first and must leave the driver untouched. The check would be worth
        // nothing after the right message had been read.
        for (UBYTE type : kMeterTypes) {
            if (type != TypeOfSelector(c.selector))
                Send(RampMessage(type));
        }
        EXPECT_TRUE(mDriver.mGains.empty()) << "read from a message of another type";

        Send(RampMessage(TypeOfSelector(c.selector)));
        // Changing the side sets no gain by itself; it takes effect with the next message. Input 4
        // preamp therefore gives exactly two readings, 88 and then 110.
        protocol->SetMeteringSide(METERING_SIDE_RIGHT);
        Send(RampMessage(TypeOfSelector(c.selector)));
        if (c.a == 0 && c.b == 0)
            EXPECT_TRUE(mDriver.mGains.empty()) << "a point the version does not serve reads nothing";
        else
            EXPECT_EQ(mDriver.mGains, (std::vector<GAIN>{GAIN(c.a), GAIN(c.b)}));
    }
}

// A meter moved onto a point the version does not serve shows no reading at once: no message will
// ever replace the old point's. A point of the family that this version lacks is no fault and says
// nothing; a number no version knows is said once, by the binding, never per message.
TEST_F(MeteringProtocolTest, ReinitialisingOntoAnUnservedPointClearsTheReading)
{
    // The first point belongs to the family but is absent from version 1.6, so it is silent. The
    // second is a number outside the known points and gets its one line.
    const struct {
        eMeterPoints point;
        QStringList log;
    } cases[] = {
        {METER_POINT_FX_BASS_INFRA, {}},
        {eMeterPoints(250), {"Unknown fx meter point 250"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.point));
        mDriver.mGains.clear();
        IMeteringProtocolInterface* protocol = Make(Version::V1, METER_SOURCE_FX_SEND, 0, METER_POINT_STRIP);
        Send(RampMessage(MV_MT_METER_B));
        // A real reading has to be in place first, or clearing it would prove nothing. 936 is the
        // version 1.6 offset of the FX send strip.
        ASSERT_EQ(mDriver.mGains, std::vector<GAIN>{936});

        // Opened after Make, so the log holds only what the move and the later messages say.
        LogCapture log;
        LockSystemData();
        protocol->Reinitialise(METER_SOURCE_FX_SEND, 0, c.point, METERING_SIDE_LEFT);
        UnlockSystemData();
        Send(RampMessage(MV_MT_METER_B));
        // A recall notice silences the meter again, even on an unserved point, which gives the
        // second kOff. It also works the binding out anew, and must not repeat the log line when
        // it does.
        SendNotice(DEST_SCENEMANAGER, 3);
        Send(RampMessage(MV_MT_METER_B));
        // Both ramps after the move add nothing: one kOff comes from the move itself and one from
        // the notice.
        EXPECT_EQ(mDriver.mGains, (std::vector<GAIN>{936, kOff, kOff}));
        EXPECT_EQ(log.Texts(), c.log);
    }
}

// Two words and the single gain expected from them. Side 0 takes the higher word, 1 the lower, 2
// word A, 3 word B, and 4 the low byte of word A as it stands.
struct DecodeCase {
    const char* name;
    Version version;
    int side;
    UWORD wordA;
    UWORD wordB;
    GAIN gain;
    const char* log;
};

// A gain is the word less 0x8000: 0x9000 gives 4096, 0x8100 gives 256. In "highest compares
// unsigned", 0x8001 must win over 0x7FFF and give 1; compared as signed numbers it would be
// negative, 0x7FFF would win, and the gain would be -1. The raw byte row keeps only 0xC8 of
// 0x12C8, which is 200, and applies no offset.
const DecodeCase kDecodeCases[] = {
    {"highest", Version::V2, 0, 0x9000, 0x8100, 4096, nullptr},
    {"lowest", Version::V2, 1, 0x9000, 0x8100, 256, nullptr},
    {"highest compares unsigned", Version::V2, 0, 0x7FFF, 0x8001, 1, nullptr},
    {"lowest of silence", Version::V2, 1, 0x0000, 0x8000, kOff, nullptr},
    {"left silence", Version::V2, 2, 0x0000, 0x8000, kOff, nullptr},
    {"left 0 dB", Version::V2, 2, 0x8000, 0x0000, 0, nullptr},
    {"left top", Version::V2, 2, 0xFFFF, 0x0000, 32767, nullptr},
    {"left bottom word", Version::V2, 2, 0x0001, 0x0000, -32767, nullptr},
    {"left just below 0 dB", Version::V2, 2, 0x7FFF, 0x0000, -1, nullptr},
    {"right", Version::V2, 3, 0x8000, 0xA000, 8192, nullptr},
    {"raw byte", Version::V2, 4, 0x12C8, 0xFFFF, 200, nullptr},
    {"1.6 highest", Version::V1, 0, 0x9000, 0x8100, 4096, nullptr},
    {"1.6 right silence", Version::V1, 3, 0x8000, 0x0000, kOff, nullptr},
};

TEST_F(MeteringProtocolTest, WordsBecomeGainsBySide)
{
    // Input 4 starts at 4 * 22 = 88, and its pair word follows 22 bytes on.
    constexpr int a = 88, b = 110; // input 4, preamp
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        mDriver.mGains.clear();
        Make(c.version, METER_SOURCE_INPUT, 4, METER_POINT_PREAMP, c.side);
        LogCapture log;
        // b + 2 is the shortest length that holds both words completely.
        Send(WordsMessage(MV_MT_METER_A, b + 2, a, c.wordA, b, c.wordB));
        EXPECT_EQ(mDriver.mGains, std::vector<GAIN>{c.gain});
        EXPECT_TRUE(log.Texts().isEmpty());
    }
}

// A side the version cannot read is said once when it is set, and its meter keeps "no reading"
// however many messages arrive.
TEST_F(MeteringProtocolTest, AnUnreadableSideReadsNothingAndIsSaidOnce)
{
    constexpr int a = 88, b = 110;
    struct Case {
        const char* name;
        Version version;
        int side;
        const char* log;
    };
    // These texts are compared as the whole log, so one extra line of any kind fails the case as
    // well.
    const Case cases[] = {
        {"1.6 has no raw byte", Version::V1, 4, "Uknown side 4"},
        {"no such side", Version::V2, 7, "Uknown side 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDriver.mGains.clear();
        // The side is reported while Initialise runs, so the capture must already be open when
        // Make is called.
        LogCapture log;
        IMeteringProtocolInterface* protocol = Make(c.version, METER_SOURCE_INPUT, 4, METER_POINT_PREAMP, c.side);
        for (int i = 0; i < 3; ++i)
            Send(WordsMessage(MV_MT_METER_A, b + 2, a, 0x12C8, b, 0x8000));
        // An unreadable side leaves the driver alone altogether; kOff is not sent either.
        EXPECT_TRUE(mDriver.mGains.empty());
        EXPECT_EQ(log.Texts(), QStringList{c.log});

        // Choosing a readable side is enough to recover, with no new binding: word A is now 0x8100
        // and gives 256.
        protocol->SetMeteringSide(METERING_SIDE_LEFT);
        Send(WordsMessage(MV_MT_METER_A, b + 2, a, 0x8100, b, 0x8000));
        EXPECT_EQ(mDriver.mGains, std::vector<GAIN>{256}) << "a readable side reads again";
        EXPECT_EQ(log.Texts().size(), 1);
    }
}

// A message that ends before the words is skipped and the meter keeps its last reading; the fault
// is said once however many such messages arrive.
TEST_F(MeteringProtocolTest, MessageTooShortForTheWordsKeepsTheLastGain)
{
    constexpr int a = 88, b = 110;
    struct Case {
        int side;
        uint32_t shortLength;
        uint32_t fullLength;
    };
    // Sides 0 to 3 need both words to be complete, even side 2, which uses only word A: 111 bytes
    // are too few and 112 are enough. The raw byte needs only byte 88, so it fails at 88 bytes and
    // reads at 89.
    const Case cases[] = {{0, b + 1, b + 2}, {1, b + 1, b + 2}, {2, b + 1, b + 2}, {3, b + 1, b + 2}, {4, a, a + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        mDriver.mGains.clear();
        Make(Version::V2, METER_SOURCE_INPUT, 4, METER_POINT_PREAMP, c.side);
        Send(RampMessage(MV_MT_METER_A, c.fullLength));
        // Only the number of readings is checked, not their value: a ramp of 89 bytes leaves byte
        // 88 unset, so the raw byte has no defined gain here.
        ASSERT_EQ(mDriver.mGains.size(), 1u);

        LogCapture log;
        Send(RampMessage(MV_MT_METER_A, c.shortLength));
        Send(RampMessage(MV_MT_METER_A, c.shortLength));
        // An empty message counts as one more short message and adds no further line.
        Send(RampMessage(MV_MT_METER_A, 0));
        EXPECT_EQ(mDriver.mGains.size(), 1u) << "no reading from a short message";
        EXPECT_EQ(log.Texts().size(), 1) << log.Texts().join('|').toStdString();

        // Having reported the fault does not switch the meter off; the next complete message is
        // read as before.
        Send(RampMessage(MV_MT_METER_A, c.fullLength));
        EXPECT_EQ(mDriver.mGains.size(), 2u);
    }
}

// A show recall, scene recall or mixer-configuration change silences the meter at once and moves
// its words to where the new configuration puts them.
TEST_F(MeteringProtocolTest, RecallNoticesSilenceAndRecomputeFromTheNewConfiguration)
{
    struct Case {
        const char* name;
        UBYTE dest;
        UBYTE param;
    };
    const Case cases[] = {
        {"state record update", DEST_REGISTRY, 19},
        {"show recall", DEST_SCENEMANAGER, 2},
        {"scene recall", DEST_SCENEMANAGER, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no groups configured, group 1 falls back to mix index 0, so its preamp word is at
        // offset 0 and the ramp gives gain 0.
        SetMixConfiguration(0, 0);
        mDriver.mGains.clear();
        Make(Version::V2, METER_SOURCE_GROUP, 1, METER_POINT_PREAMP, METERING_SIDE_LEFT);
        Send(RampMessage(MV_MT_METER_B));

        // Changes the record without telling the protocol, which must go on reading at offset 0.
        SetMixConfiguration(4, 0);
        Send(RampMessage(MV_MT_METER_B));
        EXPECT_EQ(mDriver.mGains, (std::vector<GAIN>{0, 0})) << "the copy is taken at start, not read live";

        SendNotice(c.dest, c.param);
        // The silence arrives with the notice itself, before another meter message, so no gain
        // from the old place stays on show.
        EXPECT_EQ(mDriver.mGains.back(), kOff);
        Send(RampMessage(MV_MT_METER_B));
        // With four groups, group 1 has mix index 2, so its preamp word is at 2 * 18 = 36.
        EXPECT_EQ(mDriver.mGains, (std::vector<GAIN>{0, 0, kOff, 36}));
    }
}

TEST_F(MeteringProtocolTest, ReinitialiseMovesOnlyTheMeterSubscription)
{
    // Two groups make group 1 valid from the start. The later gain of 66 is 2 * 18 + 12 for the
    // strip, plus 18 for the right side.
    SetMixConfiguration(2, 0);
    IMeteringProtocolInterface* protocol = Make(Version::V2, METER_SOURCE_INPUT, 1, METER_POINT_STRIP);
    Send(RampMessage(MV_MT_METER_A));
    // Input 1 strip: 22 + 10 = 32.
    ASSERT_EQ(mDriver.mGains, std::vector<GAIN>{32});

    LockSystemData();
    protocol->Reinitialise(METER_SOURCE_GROUP, 1, METER_POINT_STRIP, METERING_SIDE_RIGHT);
    UnlockSystemData();
    Send(RampMessage(MV_MT_METER_A));
    EXPECT_EQ(mDriver.mGains.size(), 1u) << "the old message no longer reaches the protocol";
    Send(RampMessage(MV_MT_METER_B));
    // Each notice must add exactly one kOff. Two would mean that the move had subscribed the
    // protocol again, and none that it had lost its recall entries.
    SendNotice(DEST_SCENEMANAGER, 3);
    SendNotice(DEST_REGISTRY, 19);
    // Moving to a served point sets no kOff of its own, unlike moving to an unserved one: 66
    // follows 32 directly.
    EXPECT_EQ(mDriver.mGains, (std::vector<GAIN>{32, 66, kOff, kOff})) << "the driver and recall entries stay";
}

TEST_F(MeteringProtocolTest, MeterMessagesArriveOnlyWhileTheSystemAcceptsMessages)
{
    // Input 0 preamp is at offset 0, so the expected gain of 0 is a true reading and cannot be
    // confused with kOff.
    Make(Version::V2, METER_SOURCE_INPUT, 0, METER_POINT_PREAMP);
    mSystem->SetAcceptMessages(false);
    Send(RampMessage(MV_MT_METER_A));
    EXPECT_TRUE(mDriver.mGains.empty());
    mSystem->SetAcceptMessages(true);
    Send(RampMessage(MV_MT_METER_A));
    // Exactly one reading: the message sent while the system refused messages is dropped, not kept
    // for later.
    EXPECT_EQ(mDriver.mGains, std::vector<GAIN>{0});
}

TEST_F(MeteringProtocolTest, FaultsAreLoggedAndNothingIsSet)
{
    LogCapture log;
    // Binding without a driver is allowed. The fault is reported each time a gain should be set:
    // once for the meter message and once for the silence after the recall notice.
    Make(Version::V2, METER_SOURCE_INPUT, 0, METER_POINT_PREAMP, METERING_SIDE_LEFT, nullptr);
    Send(RampMessage(MV_MT_METER_A));
    SendNotice(DEST_SCENEMANAGER, 3);
    EXPECT_EQ(log.Count("Set gain called with no driver attached!"), 2);

    log.Clear();
    Make(Version::V1, METER_SOURCE_INPUT, 0, METER_POINT_PREAMP);
    cCMNetMessage lamps = RampMessage(MV_MT_LAMPS, 16);
    // Handed directly to the entry point, since the protocol subscribes to no lamp messages and
    // would not get one through the system. The cast to a reference throws if the object is not a
    // cCMNetObject.
    dynamic_cast<cCMNetObject&>(*mProtocol).EntrypointMessage(lamps);
    EXPECT_EQ(log.Texts(), QStringList{"Unexpected message type 9"});
    EXPECT_TRUE(mDriver.mGains.empty());
}

TEST_F(MeteringProtocolTest, DeletingAProtocolLeavesNoSubscription)
{
    // Inform lists can only be inspected here as printed text, so this captures the dump and
    // counts how often the protocol's class name occurs in it.
    auto dumpCount = [](const cRecipientBase* recipient) {
        testing::internal::CaptureStdout();
        recipient->DumpInformLists();
        const std::string dump = testing::internal::GetCapturedStdout();
        int count = 0;
        for (std::size_t at = dump.find("cRvDriverBase"); at != std::string::npos;
             at = dump.find("cRvDriverBase", at + 1))
            ++count;
        return count;
    };
    Make(Version::V2, METER_SOURCE_GROUP, 0, METER_POINT_VU_COMP);
    // The entries must be seen to exist first, or the zero counts after deletion would prove
    // nothing.
    EXPECT_EQ(dumpCount(mSystem), 2);
    EXPECT_EQ(dumpCount(mSystem->GetRecipient(DEST_SCENEMANAGER)), 2);
    // Deletion takes entries out of the lists, so it is done under the same lock as binding.
    LockSystemData();
    mProtocol.reset();
    UnlockSystemData();
    EXPECT_EQ(dumpCount(mSystem), 0);
    EXPECT_EQ(dumpCount(mSystem->GetRecipient(DEST_SCENEMANAGER)), 0);
    // An entry left behind would pass these messages to a deleted object, so the sends test more
    // than the printed lists can show.
    Send(RampMessage(MV_MT_METER_C));
    SendNotice(DEST_SCENEMANAGER, 2);
    EXPECT_TRUE(mDriver.mGains.empty());
}
