// Offline, some changes rewrite a whole block of the state record at once: a compressor or gate model, a
// preamp model, an FX program, a library recall, a scene or show recall. Afterwards every driver of the
// block reads what the record holds, so that setting a control back to the value it showed before the
// change reaches the record again; and reaching any gate or compressor model, however, logs no error.
#include "ProcessingHoldersFixture.h"

#include "CompDriverHolder.h"
#include "CompRecipient.h"
#include "FXDriverHolder.h"
#include "GateDriverHolder.h"
#include "GateRecipient.h"
#include "LibraryManagerRecipient.h"
#include "LogCapture.h"
#include "NVData.h"
#include "NVUpdateMessage.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "PreampModelDriverHolder.h"
#include "QQmlObjectListModel.h"
#include "QtLibraryManagerDriver.h"
#include "SceneManagerRecipient.h"
#include "SceneManagerResponder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaProperty>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFxUnit1 = 0;

// The parameter drivers a holder publishes, by property name, and the items of its driver lists.
std::vector<std::pair<std::string, cParamDriverBase*>> DriversOf(const QObject* holder)
{
    std::vector<std::pair<std::string, cParamDriverBase*>> drivers;
    const QMetaObject* meta = holder->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QObject* object = property.read(holder).value<QObject*>();
        if (auto* driver = dynamic_cast<cParamDriverBase*>(object)) {
            drivers.emplace_back(property.name(), driver);
            continue;
        }
        if (auto* list = dynamic_cast<QQmlObjectListModel<cParamDriver>*>(object)) {
            for (int row = 0; row < list->count(); ++row)
                drivers.emplace_back(std::string(property.name()) + "[" + std::to_string(row) + "]", list->at(row));
        }
    }
    return drivers;
}

} // namespace

class BlockRewriteTest : public ProcessingHoldersFixture
{
protected:
    void SetUp() override
    {
        ProcessingHoldersFixture::SetUp();
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SetLocalResponder(true);
        mSystem->SetSyncSession(false);
        mSystem->NotifyConnectionMode();
        mLibraryDriver = std::make_unique<cQtLibraryManagerDriver>();
    }
    void TearDown() override
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            mLibraryDriver.reset();
        }
        ProcessingHoldersFixture::TearDown();
    }

    // One tick: what the drivers changed goes out, and offline the responders answer before it returns.
    void Tick()
    {
        mConsole->RunTicks();
        QCoreApplication::processEvents();
    }
    static ULONG Mirror(const cParamDriverBase* driver)
    {
        return driver->GetRecipient()->GetNVValueForParam(driver->GetChannel(), driver->GetMix(), driver->GetParam(),
                                                          nullptr) &
               0xFFFF;
    }
    // A factory library of the type: of a processing block, or the FX preset of another program than `notProgram`.
    std::size_t FactoryLibrary(eLibraryType type, UBYTE notProgram = 0)
    {
        auto* libraries = static_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
        if (type == LIB_FX) {
            for (std::size_t i = 0; i < libraries->GetFactoryFXLibraryCount(); ++i) {
                const sLibrary& library = libraries->GetFactoryFXLibrary(i)->GetLibrary();
                if (library.mData.mFX.mProgType != notProgram && library.mData.mFX.mProgType > 1)
                    return i;
            }
        }
        for (std::size_t i = 0; i < libraries->GetFactoryProcessingLibraryCount(); ++i)
            if (libraries->GetFactoryProcessingLibrary(i)->GetLibrary().mHeader.mFields.mType == type)
                return i;
        ADD_FAILURE() << "no factory library of type " << type;
        return 0;
    }

    // A request to the console as a screen sends it; offline the responders answer before it returns.
    void Request(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix)
    {
        struct sSender : cCMNetObject {
            sSender() : cCMNetObject(CMNET_OBJ_SCAN_NONE) {}
        } sender;
        const UBYTE bytes[] = {dest, dest, param, channel, mix, 0, 0};
        cCMNetMessage request(bytes, sizeof bytes, MV_MT_PARAM);
        sender.SendMessage(request);
        QCoreApplication::processEvents();
    }

    static constexpr UBYTE kSceneSlot = 7;
    std::unique_ptr<cQtLibraryManagerDriver> mLibraryDriver;
};

TEST_F(BlockRewriteTest, AfterABlockIsRewrittenEveryDriverOfItReadsTheRecord)
{
    struct sCase {
        const char* mName;
        int mChannel;
        std::function<QObject*()> mHolder;
        const char* mControl; // a driver property of the holder, or "slot 0" of the FX holder's list
        UWORD mShown;         // what the control is set to before the change
        bool mRewrites;       // whether the change gives the control another value
        std::function<void()> mPrepare;
        std::function<void()> mChange;
    };
    const auto setValue = [&](QObject* holder, const char* name, UWORD value) {
        qobject_cast<cParamDriver*>(holder->property(name).value<QObject*>())->setValue(value);
        Tick();
    };
    const auto comp = [&] { return static_cast<QObject*>(Holders()->compDriverHolder()); };
    const auto gate = [&] { return static_cast<QObject*>(Holders()->gateDriverHolder()); };
    const auto model = [&] { return static_cast<QObject*>(Holders()->preampModelDriverHolder()); };
    const auto fx = [&] { return static_cast<QObject*>(Holders()->fxDriverHolder()); };
    // The live record before the control is set: what a scene or show stored earlier holds.
    std::unique_ptr<cNVData> snapshot;
    const auto takeSnapshot = [&] {
        setValue(comp(), "thresholdDriver", 0x7400);
        QMutexLocker lock(&mSystem->DataLock());
        snapshot = std::make_unique<cNVData>(*mSystem->GetNVData());
        // A stored scene, where the live record is a record of its own kind.
        snapshot->SetValid(true);
    };
    const sCase cases[] = {
        {"compressor model, from the model list", kIn1, comp, "thresholdDriver", 0x7000, true,
         [&] { setValue(comp(), "typeDriver", COMP_TYPE_MANUAL_RMS); },
         [&] { setValue(comp(), "typeDriver", COMP_TYPE_16T); }},
        {"gate model, from the model list", kIn1, gate, "thresholdDriver", 0x7000, true, [] {},
         [&] { setValue(gate(), "typeDriver", 2); }},
        {"preamp model, from the model list", kIn1, model, "modeDriver", 1, false, [] {},
         [&] { setValue(model(), "tubeStageValveTypeDriver", 1); }},
        {"FX program, from the FX library", kFxReturn1, fx, "slot 0", 0x8123, true, [] {},
         [&] {
             const UBYTE running = mSystem->GetNVData()->mData.mFXUnits[kFxUnit1].mProgType;
             mLibraryDriver->SendLibraryRecall(UWORD(FactoryLibrary(LIB_FX, running)), kFxUnit1, LIB_FX, false);
             Tick();
         }},
        {"compressor library", kIn1, comp, "thresholdDriver", 0x7000, true, [] {},
         [&] {
             mLibraryDriver->SendLibraryRecall(UWORD(FactoryLibrary(LIB_COMP)), kIn1, LIB_COMP, false);
             Tick();
         }},
        // The scene in slot 7, recalled as the scene list asks for it and the responder answers.
        {"scene recall", kIn1, comp, "thresholdDriver", 0x7000, true, takeSnapshot,
         [&] {
             {
                 QMutexLocker lock(&mSystem->DataLock());
                 auto* scenes = static_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
                 *scenes->GetScene(kSceneSlot) = *snapshot;
             }
             Request(DEST_SCENEMANAGER, cSceneManagerResponder::kParamRecallRequest, kSceneSlot,
                     cSceneManagerRecipient::kMixSuccess);
         }},
        // A show recalled from its folder: the record replaced, then the notice the show manager sends.
        {"show recall", kIn1, comp, "thresholdDriver", 0x7000, true, takeSnapshot,
         [&] {
             {
                 QMutexLocker lock(&mSystem->DataLock());
                 ASSERT_TRUE(mSystem->RecallShow(snapshot->mData, false));
             }
             cCMNetMessage notice;
             BuildNVUpdateMessage(notice, NV_UPDATE_SHOW);
             mConsole->SendFromConsole(notice);
             QCoreApplication::processEvents();
         }},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        Select(Ch(c.mChannel));
        QObject* holder = c.mHolder();
        ASSERT_NE(holder, nullptr);
        c.mPrepare();
        cParamDriverBase* control = nullptr;
        if (std::string(c.mControl) == "slot 0") {
            control = static_cast<cFXDriverHolder*>(holder)->fxParamDriverList()->at(0);
        } else {
            control = dynamic_cast<cParamDriverBase*>(holder->property(c.mControl).value<QObject*>());
        }
        ASSERT_NE(control, nullptr);
        auto* face = dynamic_cast<cParamDriver*>(control);
        ASSERT_NE(face, nullptr);
        face->setValue(c.mShown);
        Tick();
        ASSERT_EQ(Mirror(control), c.mShown) << "the control's value reached the record";

        c.mChange();
        {
            QMutexLocker lock(&mSystem->DataLock());
            if (c.mRewrites) {
                ASSERT_NE(Mirror(control), c.mShown) << "the change rewrote the control's value";
            }
            for (const auto& [name, driver] : DriversOf(holder)) {
                if (driver->IsEnabled()) {
                    EXPECT_EQ(driver->GetValue(), Mirror(driver)) << name << " reads the record";
                }
            }
        }
        // Setting it back as a person would, to what it showed before the change.
        face->setValue(c.mShown);
        Tick();
        EXPECT_EQ(Mirror(control), c.mShown) << "the record holds the value set";
    }
}

// Every gate and compressor model reached as a person reaches it, on an input whose processing screens are
// bound: chosen from the model list, recalled from its factory library, and the channel selected anew.
// Nothing went wrong, so nothing logs an error; the model shows, and the drivers of the model read the
// record.
TEST_F(BlockRewriteTest, EveryGateAndCompressorModelReachedLogsNoError)
{
    auto* libraries = static_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
    struct sBlock {
        const char* mName;
        eLibraryType mLibrary;
        UBYTE mModels;
        eRegistryDest mDest;
        std::function<QObject*()> mHolder;
        std::function<cParamDriver*()> mType;
        UBYTE& (*mModel)(sNVChannel&);
    };
    const sBlock blocks[] = {
        {"gate", LIB_GATE, cGateRecipient::kNumGateTypes, DEST_GATE, [&] { return Holders()->gateDriverHolder(); },
         [&] { return Holders()->gateDriverHolder()->typeDriver(); },
         [](sNVChannel& channel) -> UBYTE& { return channel.mGate.mType; }},
        {"compressor", LIB_COMP, NUMBER_OF_COMP_TYPES, DEST_COMP, [&] { return Holders()->compDriverHolder(); },
         [&] { return Holders()->compDriverHolder()->typeDriver(); },
         [](sNVChannel& channel) -> UBYTE& { return channel.mComp.mType; }},
    };
    for (const sBlock& block : blocks) {
        const auto presetOf = [&](UBYTE model) {
            for (std::size_t i = 0; i < libraries->GetFactoryProcessingLibraryCount(); ++i) {
                sLibrary library = libraries->GetFactoryProcessingLibrary(i)->GetLibrary();
                if (library.mHeader.mFields.mType == block.mLibrary &&
                    block.mModel(library.mData.mChannel.mChannel) == model)
                    return i;
            }
            ADD_FAILURE() << "no factory preset of " << block.mName << " model " << int(model);
            return std::size_t(0);
        };
        const struct {
            const char* mHow;
            std::function<void(UBYTE model)> mReach;
        } ways[] = {
            {"from the model list",
             [&](UBYTE model) {
                 block.mType()->setValue(model);
                 Tick();
             }},
            {"from its factory library",
             [&](UBYTE model) {
                 mLibraryDriver->SendLibraryRecall(UWORD(presetOf(model)), kIn1, block.mLibrary, false);
                 Tick();
             }},
            {"by selecting the channel anew",
             [&](UBYTE model) {
                 Select(Ch(kAux1));
                 {
                     QMutexLocker lock(&mSystem->DataLock());
                     block.mModel(mSystem->GetNVData()->mData.mChannels[kIn1]) = model;
                 }
                 Select(Ch(kIn1));
             }},
        };
        const cRecipientBase* recipient = mSystem->GetRecipient(block.mDest);
        for (const auto& way : ways) {
            for (UBYTE model = 0; model < block.mModels; ++model) {
                SCOPED_TRACE(testing::Message() << block.mName << " model " << int(model) << " " << way.mHow);
                Select(Ch(kIn1));
                // From another model, the first two of which have every parameter, so that each way changes it.
                block.mType()->setValue(model == 0 ? 1 : 0);
                Tick();
                LogCapture log;
                way.mReach(model);
                QStringList errors;
                for (const QString& line : log.Lines())
                    if (line.contains(QLatin1String("ERROR: ")))
                        errors << LogCapture::TextOf(line);
                EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
                EXPECT_EQ(block.mType()->value(), model);
                QMutexLocker lock(&mSystem->DataLock());
                for (const auto& [name, driver] : DriversOf(block.mHolder())) {
                    if (driver->GetDest() == block.mDest && recipient->HasValueForParam(kIn1, 0, driver->GetParam())) {
                        EXPECT_EQ(driver->GetValue(), Mirror(driver)) << name << " reads the record";
                    }
                }
            }
        }
    }
}
