// Layer configuration driver on the in-process console system with the real layer recipient: the
// equality rule, edited strips sent one by one at the tick, console changes and recalls.
#include "DriverTestFixture.h"
#include "LayerConfigDriverBase.h"
#include "LayerRecipient.h"
#include "LogCapture.h"
#include "NVData.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <array>
#include <memory>
#include <vector>

namespace {

// Records one StripChanged callback in the argument order of that method, bank before strip. The
// defaulted equality lets a test compare the whole list of calls at once.
struct sStripCall {
    UBYTE mBank;
    UBYTE mStrip;
    UBYTE mReference;
    UBYTE mByte;
    bool operator==(const sStripCall&) const = default;
};

class RecordingLayerDriver : public cLayerConfigDriverBase
{
public:
    RecordingLayerDriver() : cLayerConfigDriverBase(CMNET_OBJ_SCAN_ON_REQUEST) {}

    // One entry is added for each LayerConfigChanged call, in call order. Most checks look only at
    // back(), so a step that triggers no callback would leave the previous result there.
    std::vector<bool> mConfigChanges;
    std::vector<sStripCall> mStripCalls;

protected:
    void LayerConfigChanged(bool changed) override { mConfigChanges.push_back(changed); }
    void StripChanged(UBYTE bank, UBYTE strip, UBYTE reference, UBYTE byte) override
    {
        mStripCalls.push_back({bank, strip, reference, byte});
    }
};

// The reference is 32 bits wide here although a strip message carries only one byte of it, so the
// equality test can build references that differ above the low byte. Value initialisation zeroes
// whatever the three assignments don't set.
sNVLayerStrip Strip(std::uint32_t reference, UBYTE byte, UBYTE flags = 0)
{
    sNVLayerStrip strip{};
    strip.mAssignment = reference;
    strip.mByte = byte;
    strip.mFlags = flags;
    return strip;
}

// Strip comes before bank on the wire, the reverse of sStripCall and of the callback, so check the
// argument order when adding cases.
std::vector<UBYTE> LayerMessage(UBYTE strip, UBYTE bank, UBYTE reference, UBYTE byte)
{
    return {DEST_LAYER, DEST_LAYER, PARAM_LAYER_STRIP_ASSIGN, strip, bank, reference, byte};
}

} // namespace

class LayerConfigDriverTest : public DriverTestFixture
{
protected:
    // The base set-up has to come first, because the lock is taken on its mSystem. The data lock
    // is held while the driver is constructed and is released when the method ends.
    void SetUp() override
    {
        DriverTestFixture::SetUp();
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<RecordingLayerDriver>();
    }
    // The driver goes before the base tears down the system it was built on.
    void TearDown() override
    {
        Destroy(mDriver);
        DriverTestFixture::TearDown();
    }

    // Gives a live reference into the system's stored data, so a test can alter the mirror as well
    // as check it. The bank is used as an index without a check.
    sNVLayer& MirrorLayer(int bank) { return mSystem->GetNVData()->mData.mLayers[bank]; }

    void ConsoleStrip(UBYTE strip, UBYTE bank, UBYTE reference, UBYTE byte)
    {
        // The shift binds tighter than the or, so the reference is the low byte and the strip byte
        // the high one: reference 1 with byte 5 gives 0x0501. Sent low byte first, that is the
        // byte order LayerMessage expects.
        mConsole->SendFromConsole(DEST_LAYER, PARAM_LAYER_STRIP_ASSIGN, strip, bank, UWORD(reference | byte << 8));
    }
    void UpdateNotice() { mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0); }

    std::unique_ptr<RecordingLayerDriver> mDriver;
};

TEST(LayerStripEquality, ComparesReferenceByteAndFlagBitZeroUnlessBothReferencesAreZero)
{
    struct sCase {
        const char* mName;
        sNVLayerStrip mA;
        sNVLayerStrip mB;
        bool mEqual;
    };
    // In the first case even flag bit 0 differs (1 against 0), and two zero references still win.
    // 0xFE and 0x02 both have bit 0 clear, so they count as equal. 0x101 and 0x001 share their low
    // byte, so a comparison of one byte only would wrongly pass them as equal.
    const sCase cases[] = {
        {"both references 0, other bytes differ", Strip(0, 4, 1), Strip(0, 9, 0), true},
        {"same reference and byte", Strip(1, 4), Strip(1, 4), true},
        {"reference differs", Strip(1, 4), Strip(2, 4), false},
        {"one reference 0", Strip(0, 4), Strip(1, 4), false},
        {"byte differs", Strip(1, 4), Strip(1, 5), false},
        {"flag bit 0 differs", Strip(1, 4, 0x01), Strip(1, 4, 0x00), false},
        {"only other flag bits differ", Strip(1, 4, 0xFE), Strip(1, 4, 0x02), true},
        {"high reference bytes count", Strip(0x101, 4), Strip(0x001, 4), false},
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(cLayerConfigDriverBase::StripsEqual(c.mA, c.mB), c.mEqual) << c.mName;
        // The swapped call checks that the rule is symmetric, which matters most where just one
        // side has reference 0.
        EXPECT_EQ(cLayerConfigDriverBase::StripsEqual(c.mB, c.mA), c.mEqual) << c.mName << " (swapped)";
    }
}

TEST_F(LayerConfigDriverTest, TickSendsEachDifferingStripOfDirtyBanksWithinTheStripCount)
{
    sNVLayer bank1{};
    bank1.mFlags = 1; // bank flags are never sent
    bank1.mStrips[0] = Strip(LAYER_STRIP_CHANNEL, 5);
    bank1.mStrips[3] = Strip(LAYER_STRIP_DCA, 2);
    // With a strip count of 8 the valid indexes are 0 to 7, so index 8 is the first one left out.
    bank1.mStrips[8] = Strip(LAYER_STRIP_CHANNEL, 9); // beyond the strip count
    sNVLayer bank4{};
    bank4.mStrips[1] = Strip(LAYER_STRIP_MIDI, 7);
    // Bank 4 is handed over before bank 1, so the expected order below can't come from the order
    // of the calls.
    mDriver->SetLayerConfig(4, 8, bank4);
    mDriver->SetLayerConfig(1, 8, bank1);

    // Three messages for four edited strips: strip 8 is outside the count, and the strips left at
    // zero equal the mirror's blank ones.
    const std::vector<std::vector<UBYTE>> expected = {
        LayerMessage(0, 1, LAYER_STRIP_CHANNEL, 5),
        LayerMessage(3, 1, LAYER_STRIP_DCA, 2),
        LayerMessage(1, 4, LAYER_STRIP_MIDI, 7),
    };
    EXPECT_EQ(SentAtNextScan(), expected) << "banks in ascending order, strips in order";
    EXPECT_EQ(MirrorLayer(1).mStrips[3].mAssignment, std::uint32_t(LAYER_STRIP_DCA));
    EXPECT_EQ(MirrorLayer(1).mStrips[3].mByte, 2);
    EXPECT_EQ(MirrorLayer(4).mStrips[1].mByte, 7);
    // The mirror takes over only what was sent, so the strip beyond the count stays blank here and
    // in the confirmed copy below.
    EXPECT_EQ(MirrorLayer(1).mStrips[8].mAssignment, 0u);
    EXPECT_TRUE(mDriver->mStripCalls.empty()) << "its own sends are not told back";

    EXPECT_TRUE(SentAtNextScan().empty()) << "the banks are clean after the tick";

    // Sent strips are the console's now.
    sNVLayer confirmed{};
    EXPECT_TRUE(mDriver->CopyConfirmedLayer(confirmed, 1));
    EXPECT_EQ(confirmed.mStrips[0].mByte, 5);
    EXPECT_EQ(confirmed.mStrips[8].mAssignment, 0u);
}

TEST_F(LayerConfigDriverTest, DirtyBankEqualToTheConsoleSendsNothing)
{
    // Puts the strip into the console's layer first. SetLayerConfig then marks the bank dirty, and
    // it is the comparison at the tick that finds nothing to send.
    ConsoleStrip(2, 0, LAYER_STRIP_CHANNEL, 6);
    sNVLayer same{};
    same.mStrips[2] = Strip(LAYER_STRIP_CHANNEL, 6);
    same.mStrips[5] = Strip(0, 44, 1); // reference 0 on both sides: equal whatever else differs
    // A count of 32 covers strips 2 and 5, so neither is skipped for lying outside the count.
    mDriver->SetLayerConfig(0, 32, same);
    EXPECT_TRUE(SentAtNextScan().empty());
}

TEST_F(LayerConfigDriverTest, ConsoleStripChangesOnlyTheConfirmedLayers)
{
    sNVLayer user{};
    user.mStrips[0] = Strip(LAYER_STRIP_CHANNEL, 5);
    mDriver->SetLayerConfig(2, 4, user);
    // The user's layer and the console's agree after this send, so the later difference comes from
    // the console change alone.
    ASSERT_EQ(SentAtNextScan().size(), 1u);

    ConsoleStrip(0, 2, LAYER_STRIP_CHANNEL, 7);
    // Exactly one call is expected, bank first. The driver's own send a moment ago added none.
    EXPECT_EQ(mDriver->mStripCalls, (std::vector<sStripCall>{{2, 0, LAYER_STRIP_CHANNEL, 7}}));
    sNVLayer confirmed{};
    mDriver->CopyConfirmedLayer(confirmed, 2);
    EXPECT_EQ(confirmed.mStrips[0].mByte, 7);

    // The user's version is still the edited one: marking the bank dirty sends it again.
    mDriver->SetLayerConfig(2, 4, user);
    // Only strip 0 goes out: the console now holds byte 7 there and the user's layer byte 5, while
    // the other strips are equal.
    EXPECT_EQ(SentAtNextScan(), (std::vector<std::vector<UBYTE>>{LayerMessage(0, 2, LAYER_STRIP_CHANNEL, 5)}));
}

TEST_F(LayerConfigDriverTest, RecallsReportChangesOfTheMirrorAndOfTheConsoleModel)
{
    UpdateNotice(); // the first read: the stored model (none yet) differs from the console's
    // Comparing the whole list proves that there was one callback, and that building the driver
    // caused none.
    EXPECT_EQ(mDriver->mConfigChanges, std::vector<bool>{true});

    UpdateNotice();
    EXPECT_EQ(mDriver->mConfigChanges.back(), false) << "nothing changed";

    {
        QMutexLocker lock(&mSystem->DataLock());
        // Writing straight into the mirror sends no strip message, so the driver can learn of the
        // change only by comparing layers at the recall.
        MirrorLayer(3).mStrips[4] = Strip(LAYER_STRIP_DCA, 1);
    }
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    EXPECT_EQ(mDriver->mConfigChanges.back(), true);
    // The array starts zeroed and so differs from the mirror at bank 3, strip 4. The first
    // GetAllLayers call copies and returns true; the second finds both sides equal and returns
    // false.
    sNVLayer all[cLayerConfigDriverBase::kNumBanks]{};
    EXPECT_TRUE(mDriver->GetAllLayers(all));
    EXPECT_EQ(all[3].mStrips[4].mAssignment, std::uint32_t(LAYER_STRIP_DCA));
    EXPECT_FALSE(mDriver->GetAllLayers(all)) << "the caller's copy is already equal";

    {
        QMutexLocker lock(&mSystem->DataLock());
        // No layer is touched here, so the true reported after the notice comes from the box
        // information alone.
        mSystem->SetBoxInfo(1, 2, 0, 3, 7000, 0);
    }
    UpdateNotice();
    EXPECT_EQ(mDriver->mConfigChanges.back(), true) << "another console model";
    // The notice above has already taken in the new model, so an unforced update finds no
    // difference. The forced one reports a change all the same.
    mDriver->Update(false);
    EXPECT_EQ(mDriver->mConfigChanges.back(), false);
    mDriver->Update(true);
    EXPECT_EQ(mDriver->mConfigChanges.back(), true) << "forced";
}

TEST_F(LayerConfigDriverTest, OutOfRangeBanksAndStripsAreRefusedWithALog)
{
    LogCapture log;
    sNVLayer layer{};
    layer.mStrips[0] = Strip(LAYER_STRIP_CHANNEL, 1);
    // Each call breaks one limit only: bank 6 with a usable count, then bank 0 with a count of 33.
    // The log line names both values either way.
    mDriver->SetLayerConfig(6, 4, layer);
    mDriver->SetLayerConfig(0, 33, layer);
    EXPECT_TRUE(SentAtNextScan().empty());
    EXPECT_TRUE(log.Contains("cLayerConfigDriverBase::SetLayerConfig Bank:6 StripCount:4 out of range"));
    EXPECT_TRUE(log.Contains("cLayerConfigDriverBase::SetLayerConfig Bank:0 StripCount:33 out of range"));

    // The recipient refuses to store these but still tells the driver.
    ConsoleStrip(0, 7, LAYER_STRIP_CHANNEL, 1);
    ConsoleStrip(40, 0, LAYER_STRIP_CHANNEL, 1);
    // An out-of-range strip message ends at the log line and is not passed on to StripChanged.
    EXPECT_TRUE(mDriver->mStripCalls.empty());
    EXPECT_TRUE(log.Contains("cLayerConfigDriverBase::EntrypointMessage Strip:0 Bank:7 out of range"));
    EXPECT_TRUE(log.Contains("cLayerConfigDriverBase::EntrypointMessage Strip:40 Bank:0 out of range"));

    cCMNetMessage foreign = ParamMessage(7, 12, 0, 0, 0);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // The message is handed to the driver directly, under the data lock, so its own check of
        // the destination is what gets tested.
        mDriver->EntrypointMessage(foreign);
    }
    EXPECT_TRUE(log.Contains("Unexpected destination:7"));
    EXPECT_TRUE(mDriver->mConfigChanges.empty());
}
