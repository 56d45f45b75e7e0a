// The soft-rotary editor on the real offline system: its menus, the defaults of each type, the
// parameter menus of the selected rotary, the edit, apply and report cycle with the strips' texts, the
// console's changes that discard edits, and bad rotary indexes and rows.
#include "SoftManagersFixture.h"

#include "ChannelManager.h"
#include "SoftRotaryChannel.h"
#include "SoftRotaryManager.h"
#include "SoftRotaryRecipient.h"
#include "StringContainer.h"

#include <QSignalSpy>

#include <array>
#include <functional>

namespace {
using tSettings = std::array<int, 4>; // type and the three parameters

// These are the values carried in the first settings byte, not menu rows. The type menu is in
// another order: value 1 sits in row 7 and value 14 in row 4, so a row must be turned into a value
// before the two are compared.
constexpr UBYTE kMainLevelFader = 1;
constexpr UBYTE kSendLevelFader = 3;
constexpr UBYTE kPan = 4;
constexpr UBYTE kGate = 5;
constexpr UBYTE kPEQBand = 9;
constexpr UBYTE kMidiCCAbsolute = 12;
constexpr UBYTE kFXParam = 14;
constexpr UBYTE kPaflListenLevel = 16;
} // namespace

// Each test gets an editor over the base fixture's manager and scenes. Edits go into the cached
// settings, the console's messages into the buffered ones, and the tests compare the two with each
// other and with the texts on the strips.
class SoftRotaryManagerTest : public SoftManagersFixture
{
protected:
    void SetUp() override
    {
        SoftManagersFixture::SetUp();
        Start();
    }
    void TearDown() override
    {
        // The editor holds raw pointers taken from the base fixture's objects, so it is destroyed
        // before the base tears them down.
        mRotaries.reset();
        SoftManagersFixture::TearDown();
    }
    void Start() { mRotaries = std::make_unique<cSoftRotaryManager>(mManager.get(), mScenes.get()); }

    cSoftRotaryChannel* Strip(int rotary) const
    {
        // The cast gives null when the object at this place is not a soft-rotary strip. ParamTexts
        // checks for that; the tests that call isModified() directly rely on a strip being there.
        return qobject_cast<cSoftRotaryChannel*>(mManager->softRotaryChannels()->at(rotary));
    }
    cMenuModel* RotaryMenu(const char* name) const { return Menu(*mRotaries, QString::fromLatin1(name)); }
    static tSettings Of(const sNVSoftRotary& rotary)
    {
        return {rotary.mSettings[0], rotary.mSettings[1], rotary.mSettings[2], rotary.mSettings[3]};
    }
    // The working copy that the change calls edit. It differs from Buffered while edits are
    // pending, and an apply, a reset or a console message brings the two together again.
    tSettings Cached(int rotary) const { return Of(mRotaries->CachedRotary(UBYTE(rotary))); }
    tSettings Buffered(int rotary) const { return Of(mRotaries->BufferedRotary(UBYTE(rotary))); }
    void FromConsole(UBYTE rotary, tSettings settings)
    {
        // Eight bytes: the destination twice, the parameter, the rotary, then type and three
        // parameters. The commands expected from applyCache() have the same layout. The casts are
        // needed because braces do not allow an int to narrow to a byte.
        const UBYTE bytes[] = {DEST_SOFTROTARY,    DEST_SOFTROTARY,    PARAM_SOFTROTARY_SETTINGS, rotary,
                               UBYTE(settings[0]), UBYTE(settings[1]), UBYTE(settings[2]),        UBYTE(settings[3])};
        mConsole->SendFromConsole(cCMNetMessage(bytes, sizeof bytes, MV_MT_PARAM, true));
    }
    void SetAllMixesStereo()
    {
        // Sets every bit in every word of the stereo mask. The pan type's second parameter needs
        // stereo mixes to choose from, and without them its menu has a single row.
        ReconfigureWithLayout(
            [](sNVConfig& config) { std::fill(std::begin(config.mMixStereo), std::end(config.mMixStereo), ~0u); });
    }
    QStringList ParamTexts(int rotary) const
    {
        const cSoftRotaryChannel* strip = Strip(rotary);
        // A missing strip becomes a readable text, so a comparison fails with a message instead of
        // crashing on a null pointer.
        if (!strip)
            return {QStringLiteral("<no strip>")};
        return {strip->typeString(), strip->param1String()->GetText(), strip->param2String()->GetText(),
                strip->param3String()->GetText()};
    }

    std::unique_ptr<cSoftRotaryManager> mRotaries;
};

TEST_F(SoftRotaryManagerTest, MenusListTheirRowsInThePartsOrder)
{
    // The counts come from the current channel layout, so the expected table follows the layout
    // instead of fixing its numbers here.
    const int dcas = Count(cChannel::DCA);
    const int channels = Count(cChannel::INPUT) + Count(cChannel::DUV_RETURN) + Count(cChannel::FX_RETURN) +
                         Count(cChannel::GROUP) + Count(cChannel::AUX) + Count(cChannel::MAIN_LR) +
                         Count(cChannel::FX_SEND) + Count(cChannel::DUV_SEND) + Count(cChannel::MATRIX);
    // The leading 1 is the "Current Sel" row. It is already included here, whereas the table adds
    // it to channels separately.
    const int sendFader = 1 + Count(cChannel::INPUT) + Count(cChannel::FX_RETURN) + Count(cChannel::GROUP) +
                          Count(cChannel::AUX) + Count(cChannel::MAIN_LR);
    // Each entry gives the model name, the number of rows, the text and value of the first row,
    // then the text and value of the last. The last value need not be the row count less one: the
    // type menu has 17 rows but ends on value 3.
    ExpectMenus(
        *mRotaries,
        {
            {"SoftRotaryTypeModel", 17, "Unassigned", 0, "Send Level Fader", 3},
            {"GateMenuModel", 5, "Threshold", 0, "Release", 3},
            {"CompMenuModel", 5, "Threshold", 0, "Release", 4},
            {"PreampMenuModel", 2, "Gain", 0, "Trim", 1},
            {"PEQBandModel", 4, "LF", 0, "HF", 3},
            {"FXParam1Model", 2, "Time", 0, "Amount", 1},
            {"FXParam2Model", 12, "FX1", 0, "FX12", 11},
            {"KeyFunctionMutePafl", 3, "Unassigned", 0, "PAFL", 2},
            {"KeyFunctionSendFader", 2, "Unassigned", 0, "Assign", 1},
            {"KeyFunctionPan", 2, "Unassigned", 0, "Center", 1},
            {"KeyFunctionGateComp", 2, "Unassigned", 0, "In", 1},
            {"KeyFunctionPre", 3, "Unassigned", 0, "Pol", 2},
            {"KeyFunctionFX", 5, "Unassigned", 0, "Insert In", 4},
            {"KeyFunctionProg", 1, "Sends Midi", 0, "Sends Midi", 0},
            {"KeyFunctionAMM", 2, "Unassigned", 0, "On", 1},
            {"MIDINotesModel", 129, "Unassigned", 255, "G9 (127)", 127},
            {"MIDIParam2Model", 122, "CC 0", 0, "CC 127", 127},
            {"MidiChannelsModel", 16, "MIDI Channel 1", 0, "MIDI Channel 16", 15},
            {"MainFaderChannelsModel", 1 + channels, "Current Sel", 255, QString(),
             LastIndex({cChannel::MATRIX, cChannel::DUV_SEND, cChannel::FX_SEND})},
            {"SendFaderChannelsModel", sendFader, "Current Sel", 255, QString(), 104},
            {"GateCompParam2Model", sendFader, "Current Sel", 255, QString(), 104},
            {"SendLevelParam2Model",
             1 + Count(cChannel::AUX) + Count(cChannel::MAIN_LR) + Count(cChannel::FX_SEND) + Count(cChannel::DUV_SEND),
             "Current Mix", 255, QString(), LastIndex({cChannel::DUV_SEND, cChannel::FX_SEND, cChannel::MAIN_LR}) - 72},
            {"PreampModelParam2ChannelModel", 1 + Count(cChannel::INPUT), "Current Sel", 255, QString(),
             LastIndex({cChannel::INPUT})},
            {"HPFChannelsModel", 1 + Count(cChannel::INPUT), "Current Sel", 255, QString(),
             LastIndex({cChannel::INPUT})},
            {"ChDCAModel", dcas, QString(), 0, QString(), dcas - 1},
        });
    // The value expected in each row. Row 1 holds type 10, for example, and type 3 comes last, so
    // a type added to the menu needs its place here as well as a new count above.
    const int typeOrder[] = {0, 10, 6, 2, 14, 5, 8, 1, 12, 13, 15, 16, 4, 9, 11, 7, 3};
    for (int row = 0; row < 17; ++row)
        EXPECT_EQ(ValueAt(mRotaries->softRotaryTypeModel(), row), typeOrder[row]) << "row " << row;
    // No type is current until a rotary has been selected.
    EXPECT_EQ(mRotaries->softRotaryTypeModel()->currentIndex(), -1);
    // Row 0 is "Unassigned" with value 255, which moves each note down by one: note 60 is in row
    // 61, and 128 notes make 129 rows.
    EXPECT_EQ(Text(RotaryMenu("MIDINotesModel"), 61), "C4 (60)");
    // Leaving these six out of 128 controllers gives the 122 rows checked above. From CC 7 on, a
    // row number is therefore lower than its controller number.
    for (int controller : {6, 38, 96, 97, 98, 99})
        EXPECT_EQ(RotaryMenu("MIDIParam2Model")->indexForValue(controller), -1) << controller;
    // The second "PEQBandModel" is the preamp-model menu.
    const QList<cMenuModel*> menus = mRotaries->findChildren<cMenuModel*>(QString(), Qt::FindDirectChildrenOnly);
    // Two direct children share this name, so a lookup by name cannot tell them apart. Searching
    // from the back finds the later one, while the table above checked the one with the bands.
    const auto preampModel = std::find_if(menus.rbegin(), menus.rend(), [](const cMenuModel* menu) {
        return menu->modelName() == QStringLiteral("PEQBandModel");
    });
    // The iterator is dereferenced next, so the test has to stop here if nothing was found.
    ASSERT_NE(preampModel, menus.rend());
    EXPECT_EQ(Text(*preampModel, 0), "Fine Adj.");
    EXPECT_EQ(Text(*preampModel, 1), "Level");
    EXPECT_EQ(RotaryMenu("GateCompParam2Model")->ItemAt(1), RotaryMenu("SendFaderChannelsModel")->ItemAt(1));
}

TEST_F(SoftRotaryManagerTest, ChangeTypeWritesTheTypesDefaultsAndClearsTheKeyFunction)
{
    SetAllMixesStereo();
    const cMenuModel* pan = RotaryMenu("PanParam2Model");
    // Row 1 supplies the expected pan default below. A menu with its first row alone would mean
    // that the stereo layout did not reach the editor.
    ASSERT_GE(pan->items()->count(), 2);
    struct sCase {
        UBYTE mType;
        tSettings mExpected;
    };
    // The third parameter is 0 in every case, although the rotary starts with 2 there. The other
    // defaults depend on the type: the main fader puts 104 in its first parameter, and the PEQ
    // band puts 255 in its second.
    const sCase cases[] = {
        {kMainLevelFader, {kMainLevelFader, 104, 0, 0}},
        {kSendLevelFader, {kSendLevelFader, 0, 16, 0}},
        {kPan, {kPan, 0, ValueAt(pan, 1), 0}},
        {kGate, {kGate, 0, 0, 0}},
        {kPEQBand, {kPEQBand, 0, 255, 0}},
        {kMidiCCAbsolute, {kMidiCCAbsolute, 0, 0, 0}},
        {kPaflListenLevel, {kPaflListenLevel, 0, 0, 0}},
    };
    // All three parameters start away from zero, so a value left over from the old type shows up
    // in the comparison.
    FromConsole(3, {kFXParam, 1, 5, 2});
    for (const sCase& c : cases) {
        SCOPED_TRACE(int(c.mType));
        // Each case starts again from the console's FX settings. Without the reset it would start
        // from the type set by the case before.
        mRotaries->resetCache();
        mRotaries->changeType(3, c.mType);
        EXPECT_EQ(Cached(3), c.mExpected);
        EXPECT_TRUE(mRotaries->cacheModified());
    }
    // The console's own type again is no edit.
    mRotaries->resetCache();
    // The type equals the one already there, so the parameters 1, 5 and 2 must stay and no
    // defaults may replace them.
    mRotaries->changeType(3, kFXParam);
    EXPECT_EQ(Cached(3), (tSettings{kFXParam, 1, 5, 2}));
    EXPECT_FALSE(mRotaries->cacheModified());

    // Without a stereo mix (here: without any channel) the pan default is 0, and the state is logged.
    cSoftRotaryManager alone(nullptr, nullptr);
    // With one row there is no row 1 to take a default from, which leads to the 0 and the log
    // entry checked below.
    EXPECT_EQ(Menu(alone, QStringLiteral("PanParam2Model"))->items()->count(), 1);
    LogCapture log;
    alone.changeType(3, kPan);
    EXPECT_EQ(Of(alone.CachedRotary(3)), (tSettings{kPan, 0, 0, 0}));
    EXPECT_EQ(log.Count("Invalid state to UpdateDefaults for mParam2PanChModel"), 1);
}

TEST_F(SoftRotaryManagerTest, SelectingARotaryPointsTheParameterMenusAtItsType)
{
    // A null menu name means that the type has no menu for that parameter. The -1 beside it just
    // fills the place, since rows are compared only where a menu exists.
    struct sCase {
        tSettings mSettings;
        const char* mMenus[3];
        int mRows[3];
    };
    // The settings hold values and mRows holds rows. Gate value 4 is in row 3, CC 7 is in row 6
    // because CC 6 has no row, and 255 is in row 0 of the menus that offer it.
    const sCase cases[] = {
        {{kGate, 4, 255, 1}, {"GateMenuModel", "GateCompParam2Model", "KeyFunctionGateComp"}, {3, 0, 1}},
        {{kPEQBand, 2, 255, 0}, {"PEQBandModel", "PEQBandParam2Model", nullptr}, {2, 0, -1}},
        {{kPaflListenLevel, 0, 0, 0}, {nullptr, nullptr, nullptr}, {-1, -1, -1}},
        {{kMidiCCAbsolute, 3, 7, 255}, {"MidiChannelsModel", "MIDIParam2Model", "MIDINotesModel"}, {3, 6, 0}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mSettings[0]);
        FromConsole(8, c.mSettings);
        // The same rotary is selected in every case, so the menus must follow its new type even
        // when the index does not change.
        mRotaries->selectSoftRotary(8);
        cMenuModel* menus[] = {mRotaries->softRotarySubtypeModel(), mRotaries->softRotaryValueModel(),
                               mRotaries->softRotaryKeyFuncModel()};
        for (int param = 0; param < 3; ++param) {
            // This compares pointers: the property must hand out the editor's own menu object, not
            // a copy with equal rows.
            EXPECT_EQ(menus[param], c.mMenus[param] ? RotaryMenu(c.mMenus[param]) : nullptr) << param;
            if (menus[param]) {
                EXPECT_EQ(menus[param]->currentIndex(), c.mRows[param]) << param;
            }
        }
        EXPECT_EQ(ValueAt(mRotaries->softRotaryTypeModel(), mRotaries->softRotaryTypeModel()->currentIndex()),
                  c.mSettings[0]);
    }
}

TEST_F(SoftRotaryManagerTest, ApplySendsTheEditedRotariesAndTheReportUpdatesTheStrips)
{
    // The calls that take a menu row look it up in the parameter menus of the selected rotary, so
    // selecting comes first. The calls that take a value, such as changeType below, work on rotary
    // 1 without selecting it.
    mRotaries->selectSoftRotary(6);
    mRotaries->changeTypeByMenuIndex(6, UBYTE(mRotaries->softRotaryTypeModel()->indexForValue(kMidiCCAbsolute)));
    // Row 2 is value 2, shown as "MIDI Channel 3" because the texts count from one.
    mRotaries->changeSubTypeByMenuIndex(6, 2);
    mRotaries->changeValueByMenuIndex(6, 6); // CC 7: there is no row for CC 6
    mRotaries->changeKeyFuncByMenuIndex(6, 0);
    mRotaries->changeType(1, kMainLevelFader);
    EXPECT_EQ(Cached(6), (tSettings{kMidiCCAbsolute, 2, 7, 255}));
    EXPECT_TRUE(mRotaries->cacheModified());
    // The strip is marked as modified at once but keeps its old text. Its texts change when the
    // settings come back as a report.
    EXPECT_TRUE(Strip(6)->isModified());
    EXPECT_EQ(Strip(6)->typeString(), "Unassigned");

    mRotaries->applyCache();
    EXPECT_FALSE(mRotaries->cacheModified());
    EXPECT_EQ(Cached(6), Buffered(6));
    // Rotary 6 was edited first, yet rotary 1 is sent first: the commands go out in rotary order,
    // and unedited rotaries send nothing. The 104 is the default that changeType wrote.
    const std::vector<tSentBytes> expected{
        {DEST_SOFTROTARY, DEST_SOFTROTARY, PARAM_SOFTROTARY_SETTINGS, 1, kMainLevelFader, 104, 0, 0},
        {DEST_SOFTROTARY, DEST_SOFTROTARY, PARAM_SOFTROTARY_SETTINGS, 6, kMidiCCAbsolute, 2, 7, 255}};
    EXPECT_EQ(SentInOrder(DEST_SOFTROTARY), expected);
    EXPECT_EQ(Buffered(6), (tSettings{kMidiCCAbsolute, 2, 7, 255}));
    EXPECT_FALSE(Strip(6)->isModified());
    EXPECT_EQ(ParamTexts(6), (QStringList{"MIDI CC Absolute", "MIDI Channel 3", "CC 7", "Unassigned"}));
    EXPECT_EQ(ParamTexts(1)[0], "Main Level Fader");
    EXPECT_EQ(ParamTexts(1)[3], "Unassigned");
    // A controller without a row keeps the text it had.
    FromConsole(6, {kMidiCCAbsolute, 2, 96, 60});
    EXPECT_EQ(ParamTexts(6), (QStringList{"MIDI CC Absolute", "MIDI Channel 3", "CC 7", "C4 (60)"}));
    // A type without menus empties the texts.
    FromConsole(6, {kPaflListenLevel, 0, 0, 0});
    EXPECT_EQ(ParamTexts(6), (QStringList{"PAFL Listen Level", "", "", ""}));
}

TEST_F(SoftRotaryManagerTest, OneRotaryFromTheConsoleDiscardsEveryEdit)
{
    mRotaries->changeType(2, kGate);
    mRotaries->changeType(30, kPEQBand);
    // The spy starts after both edits, so it counts just the change back to unmodified. Two
    // discarded edits still give one signal.
    QSignalSpy modified(mRotaries.get(), &cSoftRotaryManager::cacheModifiedChanged);
    FromConsole(4, {kFXParam, 0, 3, 1});
    EXPECT_FALSE(mRotaries->cacheModified());
    EXPECT_EQ(modified.count(), 1);
    // Neither edited rotary is the one the console changed; both must still fall back to the
    // console's settings.
    EXPECT_EQ(Cached(2), Buffered(2));
    EXPECT_EQ(Cached(30), Buffered(30));
    EXPECT_FALSE(Strip(2)->isModified());
    EXPECT_EQ(ParamTexts(4), (QStringList{"FX Param", "Time", "FX4", "Tap Tempo"}));
}

TEST_F(SoftRotaryManagerTest, BadRotariesAndRowsAreLoggedAndChangeNothing)
{
    // The gate type has a menu for all three parameters, so the counts below can be read without
    // meeting a null model.
    FromConsole(0, {kGate, 0, 255, 0});
    mRotaries->selectSoftRotary(0);
    // A row count is also the first row number past the end, which is how the cases below use it.
    const int types = mRotaries->softRotaryTypeModel()->items()->count();
    const int p1 = mRotaries->softRotarySubtypeModel()->items()->count();
    const int p2 = mRotaries->softRotaryValueModel()->items()->count();
    const int p3 = mRotaries->softRotaryKeyFuncModel()->items()->count();
    // The row is passed as a byte. A count of 256 would wrap to 0, a valid row, and the case would
    // no longer test a bad one.
    ASSERT_LT(p2, 256);
    cSoftRotaryManager* r = mRotaries.get();
    struct sCase {
        const char* mName;
        std::function<void()> mEdit;
    };
    // 32 is the first rotary number out of range and 255 the largest a byte can hold. Bad rows are
    // tried on rotary 0, so that the row is the one thing wrong.
    const sCase cases[] = {
        {"select 32", [r] { r->selectSoftRotary(32); }},
        {"type of rotary 255", [r] { r->changeType(255, kPan); }},
        {"type row of rotary 32", [r] { r->changeTypeByMenuIndex(32, 0); }},
        {"type row past the end", [r, types] { r->changeTypeByMenuIndex(0, UBYTE(types)); }},
        {"parameter 1 of rotary 32", [r] { r->changeSubtype(32, 1); }},
        {"parameter 1 row past the end", [r, p1] { r->changeSubTypeByMenuIndex(0, UBYTE(p1)); }},
        {"parameter 2 of rotary 255", [r] { r->changeValue(255, 1); }},
        {"parameter 2 row past the end", [r, p2] { r->changeValueByMenuIndex(0, UBYTE(p2)); }},
        {"parameter 3 of rotary 32", [r] { r->changeKeyFunc(32, 1); }},
        {"parameter 3 row past the end", [r, p3] { r->changeKeyFuncByMenuIndex(0, UBYTE(p3)); }},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // A new spy and a new log for each case keep one case's signals and messages from counting
        // in the next.
        QSignalSpy modified(r, &cSoftRotaryManager::cacheModifiedChanged);
        LogCapture log;
        c.mEdit();
        EXPECT_TRUE(log.Texts().join('\n').contains("out of range"));
        EXPECT_EQ(Cached(0), (tSettings{kGate, 0, 255, 0}));
        EXPECT_EQ(modified.count(), 0);
    }
    // This type has no parameter menus, so selecting it leaves all three models null. Row 0 would
    // be valid in any filled menu, which leaves the null model as the reason for the log entry.
    FromConsole(0, {kPaflListenLevel, 0, 0, 0});
    mRotaries->selectSoftRotary(0);
    LogCapture log;
    mRotaries->changeSubTypeByMenuIndex(0, 0);
    mRotaries->changeValueByMenuIndex(0, 0);
    mRotaries->changeKeyFuncByMenuIndex(0, 0);
    for (const char* text : {"cSoftRotaryManager::changeSubtypeByMenuIndex() - mSoftRotarySubtypeModel IS NULL",
                             "cSoftRotaryManager::changeValueByMenuIndex() - mSoftRotaryValueModel IS NULL",
                             "cSoftRotaryManager::changeKeyFuncByMenuIndex() - mSoftRotaryKeyFunctionModel IS NULL"})
        EXPECT_EQ(log.Count(QString::fromLatin1(text)), 1) << text;
    EXPECT_FALSE(mRotaries->cacheModified());
}
