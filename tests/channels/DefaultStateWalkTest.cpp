// A fresh show on each console model holds only values a console would hold: on the model's default
// record, recalled as an offline session recalls it, every driver that the holders create for every
// channel (strip, sends, matrix sources and the selected channel's blocks, FX units with the programs the
// record selects), the MIDI settings and the setup pages lie in their ranges and read as in-range texts.
#include "ChannelManagerFixture.h"
#include "DriverTreeWalk.h"

#include "AudioChannel.h"
#include "ChannelConfigTable.h"
#include "FXDefinitions.h"
#include "FXDriverHolder.h"
#include "LogCapture.h"
#include "PaflSetupDriverModel.h"
#include "ParamDriver.h"
#include "QtBoxInfo.h"
#include "QtMidiManager.h"
#include "ReferenceRecord.h"
#include "SelectedAudioChannelDriverHolder.h"
#include "SelectionManager.h"
#include "SetupDriverModels.h"
#include "SigGenDriverModel.h"
#include "UnitsHelper.h"

#include <QCoreApplication>

#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct sModel {
    UBYTE mBoxID;
    const char* mName;
};

const sModel kModels[] = {{1, "KX-1"}, {2, "KX-2"}, {3, "KX-3"}, {11, "KX1+"}, {12, "KX2+"}, {13, "KX3+"}};

void PrintTo(const sModel& model, std::ostream* out)
{
    *out << model.mName;
}

bool EndsWith(const std::string& text, const char* tail)
{
    const std::size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}
bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Levels whose law maps the default to minus infinity, as a console holds them: faders pulled down,
// sends and matrix sources off, the FX strips' sends of units that nothing routes, the parallel path's dry
// level. Matched as parts of the walked path.
const char* const kPulledDownLevels[] = {
    ".faderDriver",
    ".faderValueDriver",
    ".sends.",
    ".sources.",
    "fxBackPanelDriver.sourceSend",
    "fxBackPanelDriver.returnSend",
    "ParallelPathDriverPackage.dry",
};

bool IsPulledDownLevel(const std::string& path)
{
    for (const char* part : kPulledDownLevels) {
        if (Contains(path, part))
            return true;
    }
    return false;
}

// How the screens write a driver that means the same whatever the channel's model: path tail, unit,
// decimals.
struct sTextRule {
    const char* mTail;
    cUnitsHelper::eUnit mUnit;
    int mDecimals;
};

const sTextRule kTextRules[] = {
    {"preampDriverHolder.trimDriver", cUnitsHelper::GAIN_OFFSET_DB, 1},
    {".sourceTrimDriver", cUnitsHelper::GAIN_OFFSET_DB_KX_ROUNDING, 0},
    {".faderValueDriver", cUnitsHelper::GAIN_OFFSET_DB, 1},
    {".levelDriver", cUnitsHelper::GAIN_OFFSET_DB, 1},
    {".sourceSendDriver", cUnitsHelper::GAIN_OFFSET_DB, 1},
    {".returnSendDriver", cUnitsHelper::GAIN_OFFSET_DB, 1},
    {"peqDriverHolder.gainDrivers", cUnitsHelper::GAIN_OFFSET_DB, 1},
    {"peqDriverHolder.freqDrivers", cUnitsHelper::FREQ_HZ, 0},
    {"geqDriverHolder.bandGainDrivers", cUnitsHelper::GAIN_OFFSET_DB, 1},
    {"hpfDriverHolder.hpfFreqDriver", cUnitsHelper::FREQ_HZ, 0},
    {"compDriverHolder.makeUpGainDriver", cUnitsHelper::GAIN_OFFSET_DB, 1},
    {"compDriverHolder.thresholdDriver", cUnitsHelper::GAIN_OFFSET_DB, 1},
    {"sigGen.freqDriver", cUnitsHelper::FREQ_HZ, 2},
    {"sigGen.levelDriver", cUnitsHelper::GAIN_OFFSET_DB, 1},
    {"pafl.paflTrimDriver", cUnitsHelper::GAIN_OFFSET_DB, 1},
    {"pafl.paflOutTrimDriver", cUnitsHelper::GAIN_OFFSET_DB, 1},
    {"pafl.extInTrim", cUnitsHelper::GAIN_OFFSET_DB, 1},
};

// Bounds the screens give drivers whose recipient declares none.
struct sScreenRange {
    const char* mTail;
    ULONG mMin;
    ULONG mMax;
};

const sScreenRange kScreenRanges[] = {
    {"preampDriverHolder.trimDriver", 0x8000 - 24 * 256, 0x8000 + 24 * 256},
    {"preampDriverHolder.stereoWidthDriver", 0, 100},
    {"sigGen.freqDriver", cSigGenDriverModel::kFreqMin, cSigGenDriverModel::kFreqMax},
    {"sigGen.levelDriver", cSigGenDriverModel::kLevelMin, cSigGenDriverModel::kLevelMax},
};

// The FX units' texts: by the parameter's display type, and the pitch programs' voices by name.
cUnitsHelper::eUnit FXUnit(const sMVFXParamDefinition& param, int& decimals)
{
    const std::string name = param.mName;
    decimals = 1;
    if (Contains(name, "INTERVAL"))
        return cUnitsHelper::DUV_INTERVAL;
    if (Contains(name, "FORMANT"))
        return cUnitsHelper::DUV_FORMANT;
    if (Contains(name, "Gain") || Contains(name, "GAIN"))
        return param.mMax <= 0x8000 ? cUnitsHelper::FX_GAIN_M40DB_OFF : cUnitsHelper::GAIN_OFFSET_DB;
    switch (param.mDisplayType) {
    case IFX_PF_LINEAR_OFFSET_TIME_MS:
        return cUnitsHelper::FX_LINEAR_OFFSET_TIME_MS;
    case IFX_PF_MV_TIME_S:
        return cUnitsHelper::TIME_SEC;
    case IFX_PF_FREQUENCY:
        return cUnitsHelper::FREQ_HZ;
    case IFX_PF_FREQUENCY_L20HZ_OFF:
        return cUnitsHelper::FX_FREQ_L20HZ_OFF;
    case IFX_PF_GAIN_M40DB_OFF:
        return cUnitsHelper::FX_GAIN_M40DB_OFF;
    default:
        decimals = 0;
        return cUnitsHelper::FX_LINEAR_OFFSET;
    }
}

// Texts a formatter gives only for a word outside its range, or for no number at all.
bool IsOutOfRangeText(const QString& text)
{
    return text.isEmpty() || text.contains(QLatin1String("nan"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("inf"), Qt::CaseInsensitive) || text.contains(QLatin1String("INVALID")) ||
           text.contains(QLatin1String("-2049"));
}

} // namespace

class DefaultStateWalkTest : public ChannelManagerFixture, public ::testing::WithParamInterface<sModel>
{
protected:
    void SetUp() override
    {
        ChannelManagerFixture::SetUp();
        const sModel& model = GetParam();
        SetBoxID(model.mBoxID);
        std::unique_ptr<cNVData> record;
        {
            QMutexLocker lock(&mSystem->DataLock());
            record = BuildReferenceRecord(model.mBoxID);
            static_cast<cNVData*>(mSystem->GetReferenceRecord())->mData = record->mData;
            BuildChannelStereoLayout(record->mData.mConfig.mBytes, *record);
        }
        // As an offline session starts: the model's default record recalled as a show.
        ASSERT_TRUE(mSystem->RecallShow(record->mData, true));
        Build();
        mMidi = std::make_unique<cQtMidiManager>();
        mSetup = std::make_unique<cSetupDriverModels>(&mBoxInfo);
        mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        mSetup.reset();
        mMidi.reset();
        ChannelManagerFixture::TearDown();
        ResetChannelConfigTable();
    }

    std::vector<cAudioChannel*> AudioChannels() const
    {
        std::vector<cAudioChannel*> channels;
        for (const auto* list : {mManager->configuredInputChannels(), mManager->configuredMixChannels(),
                                 mManager->configuredMatrixChannels(), mManager->fxReturns(), mManager->duvReturns(),
                                 mManager->mainLRChannels()}) {
            for (int i = 0; i < list->count(); ++i) {
                if (auto* audio = qobject_cast<cAudioChannel*>(list->at(i)))
                    channels.push_back(audio);
            }
        }
        return channels;
    }

    // A failing row: where (a channel or page) and what (the driver's path below it, value, reason).
    void Fail(const std::string& where, const std::string& what) { mFailures[what].push_back(where); }

    void Check(const std::string& where, const sWalkedDriver& row)
    {
        ++mDrivers;
        if (row.mValue == 0 && IsPulledDownLevel(row.mPath)) {
            ++mPulledDown;
            return;
        }
        ULONG min = row.mMin;
        ULONG max = row.mMax;
        for (const sScreenRange& range : kScreenRanges) {
            if (EndsWith(row.mPath, range.mTail)) {
                min = range.mMin;
                max = range.mMax;
            }
        }
        if (max > min && (row.mValue < min || row.mValue > max))
            Fail(where, row.mPath + " " + std::to_string(row.mValue) + " outside " + std::to_string(min) + ".." +
                            std::to_string(max));
        for (const sTextRule& rule : kTextRules) {
            if (!EndsWith(row.mPath, rule.mTail) && !Contains(row.mPath, (std::string(rule.mTail) + "[").c_str()))
                continue;
            const QString text = mUnits.getStringForValue(row.mValue, rule.mUnit, rule.mDecimals);
            if (IsOutOfRangeText(text))
                Fail(where, row.mPath + " " + std::to_string(row.mValue) + " reads \"" + text.toStdString() + "\"");
        }
    }

    void CheckFXUnit(const std::string& name, const cFXDriverHolder& fx)
    {
        const QQmlObjectListModel<cParamDriver>* drivers = fx.fxParamDriverList();
        for (int slot = 0; slot < drivers->count(); ++slot) {
            const cParamDriver* driver = drivers->at(slot);
            const sMVFXParamSlot entry = GetFXProgramParamSlot(fx.progTypeDriver()->value(), UBYTE(slot));
            if (!driver || entry.mParamType == MVFX_PARAM_NULL)
                continue;
            ++mFXSlots;
            const sMVFXParamDefinition& param = GetFXParamDefinition(entry.mParamType);
            const std::string what = "FX program " + std::to_string(fx.progTypeDriver()->value()) + " slot " +
                                     std::to_string(slot) + " (" + param.mName + ") " + std::to_string(driver->value());
            if (fx.fxParamMax(slot) > fx.fxParamMin(slot) &&
                (driver->value() < fx.fxParamMin(slot) || driver->value() > fx.fxParamMax(slot)))
                Fail(name, what + " outside " + std::to_string(fx.fxParamMin(slot)) + ".." +
                               std::to_string(fx.fxParamMax(slot)));
            int decimals = 0;
            const cUnitsHelper::eUnit unit = FXUnit(param, decimals);
            const QString text = mUnits.getStringForValue(driver->value(), unit, decimals);
            if (IsOutOfRangeText(text))
                Fail(name, what + " reads \"" + text.toStdString() + "\"");
        }
    }

    // One line per failing driver path, with the channels it fails on.
    std::string Report() const
    {
        std::ostringstream out;
        out << GetParam().mName << ": " << mFailures.size() << " driver rows out of range";
        for (const auto& [what, where] : mFailures) {
            out << "\n  " << what << " on " << where.size() << ": " << where.front();
            if (where.size() > 1)
                out << " ... " << where.back();
        }
        return out.str();
    }

    // The walk reads every driver's range as no screen does (a compressor model's drivers under another
    // model): what the recipients log about that is not this test's concern.
    LogCapture mQuiet;
    cQtBoxInfo mBoxInfo;
    cUnitsHelper mUnits;
    std::unique_ptr<cQtMidiManager> mMidi;
    std::unique_ptr<cSetupDriverModels> mSetup;
    std::map<std::string, std::vector<std::string>> mFailures;
    int mDrivers = 0;
    int mPulledDown = 0;
    int mFXSlots = 0;
};

TEST_P(DefaultStateWalkTest, EveryDriverOfEveryChannelHoldsAValueAConsoleWouldHold)
{
    const std::vector<cAudioChannel*> channels = AudioChannels();
    ASSERT_GT(channels.size(), 40u);
    int fxUnits = 0;
    for (cAudioChannel* channel : channels) {
        mManager->selected()->setChannel(channel);
        QCoreApplication::processEvents();
        const std::string name = channel->designator().toStdString();
        std::set<const QObject*> seen;
        std::vector<sWalkedDriver> rows;
        WalkDrivers(channel, "strip", seen, rows);
        WalkDrivers(mManager->selected()->channelDrivers(), "selected", seen, rows);
        for (const sWalkedDriver& row : rows)
            Check(name, row);
        const cFXDriverHolder* fx = mManager->selected()->channelDrivers()->fxDriverHolder();
        if (channel->isFXChannel() && fx && fx->fxUnit() >= 0) {
            CheckFXUnit(name, *fx);
            ++fxUnits;
        }
    }
    // The walk reached the whole class: strips, blocks and sends of every channel, and every FX unit.
    EXPECT_GT(mDrivers, 5000);
    EXPECT_GT(mPulledDown, 0);
    EXPECT_EQ(fxUnits, mManager->fxReturns()->count() + mManager->duvReturns()->count());
    EXPECT_GT(mFXSlots, 100);
    EXPECT_TRUE(mFailures.empty()) << Report();
}

TEST_P(DefaultStateWalkTest, SetupPagesHoldASaneSignalGeneratorAndUnityTrims)
{
    std::set<const QObject*> seen;
    std::vector<sWalkedDriver> rows;
    WalkDrivers(mSetup->sigGen(), "setup.sigGen", seen, rows);
    WalkDrivers(mSetup->pafl(), "setup.pafl", seen, rows);
    ASSERT_GE(rows.size(), 10u);
    for (const sWalkedDriver& row : rows)
        Check("setup", row);
    EXPECT_TRUE(mFailures.empty()) << Report();
}

TEST_P(DefaultStateWalkTest, MidiSettingsClashWithNothing)
{
    ASSERT_EQ(mMidi->duvMidiChannels().size(), 4);
    for (int unit = 0; unit < 4; ++unit) {
        const UBYTE channel = mMidi->duvMidiChannels()[unit];
        EXPECT_TRUE(channel <= 15 || channel == cQtMidiManager::kNoMidiChannel) << "DUV " << unit + 1;
        EXPECT_FALSE(mMidi->duvMidiChannelUnavailable()[unit]) << "DUV " << unit + 1 << " on " << int(channel);
    }
    EXPECT_LE(mMidi->mainMidiChannel(), 15);
    EXPECT_FALSE(mMidi->showApplyCancel());
}

INSTANTIATE_TEST_SUITE_P(Models, DefaultStateWalkTest, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<sModel>& info) {
                             std::string name = info.param.mName;
                             for (char& c : name)
                                 c = (c == '-') ? '_' : (c == '+' ? 'P' : c);
                             return name;
                         });
