// Every factory FX preset, recalled offline from the factory library onto an FX unit, leaves each slot of
// its program at the program's default, inside the slot's range, with the slots that keep an order in
// that order (crossovers and dynamic-EQ bands rising, a tap delay's right tap after its left).
#include "FxHolderFixture.h"

#include "FXDefinitions.h"
#include "FXDriverHolder.h"
#include "FactoryPresets.h"
#include "LibraryManagerResponder.h"
#include "ParamDriver.h"
#include "Recorders.h"
#include "WalkReport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UBYTE kWalkUnit = 0; // FX return 1

// Slots of one program that hold one kind of value in rising order.
struct sOrderedSlots {
    UBYTE mProgType;
    const char* mWhat;
    std::vector<UBYTE> mSlots;
};

const sOrderedSlots kOrders[] = {
    {18, "crossovers", {20, 21, 22}},
    {19, "crossovers", {20, 21}},
    {17, "band frequencies", {4, 5, 6, 7}},
    {21, "taps", {0, 1}},
    {22, "taps", {0, 1}},
};

class FactoryFXPresetWalkTest : public FxHolderFixture
{
protected:
    void SetUp() override
    {
        FxHolderFixture::SetUp();
        SetOffline(true);
        QMutexLocker lock(&mSystem->DataLock());
        mHolder = std::make_unique<cFXDriverHolder>(FxReturn(kWalkUnit + 1), mManager.get(), nullptr);
    }
    void TearDown() override
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            mHolder.reset();
        }
        FxHolderFixture::TearDown();
    }

    // As the library popup recalls a factory preset: the request to the library manager, which the
    // offline responder answers with the preset's recall.
    void RecallFactoryPreset(std::size_t index)
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            cCMNetMessage request = InProcessConsoleSystem::ParamMessage(
                DEST_LIBRARYMANAGER, cLibraryManagerResponder::kParamRecallFactoryFX, kWalkUnit, 0, UWORD(index),
                DEST_LIBRARYMANAGER);
            mSystem->SendLocalMessage(request, &mSender);
        }
        QCoreApplication::processEvents();
    }

    std::unique_ptr<cFXDriverHolder> mHolder;
    RecordingObject mSender;
};

} // namespace

TEST_F(FactoryFXPresetWalkTest, EveryPresetRecallsItsProgramsDefaultsInRangeAndInOrder)
{
    tWalkFailures failures;
    int slotsChecked = 0;
    int ordersChecked = 0;
    for (std::size_t index = 0; index < GetFactoryFXPresetCount(); ++index) {
        const sNVFXPreset& preset = GetFactoryFXPreset(index)->mFX;
        const std::string name = reinterpret_cast<const char*>(preset.mName);
        RecallFactoryPreset(index);

        const UBYTE progType = UBYTE(mHolder->progTypeDriver()->value());
        if (progType != preset.mProgType) {
            failures["recall did not reach the unit"].push_back(name);
            continue;
        }
        const QQmlObjectListModel<cParamDriver>* drivers = mHolder->fxParamDriverList();
        std::map<UBYTE, UWORD> values;
        for (int slot = 0; slot < drivers->count(); ++slot) {
            if (GetFXProgramParamSlot(progType, UBYTE(slot)).mParamType == MVFX_PARAM_NULL)
                continue;
            ++slotsChecked;
            const UWORD value = drivers->at(slot)->value();
            values[UBYTE(slot)] = value;
            const std::string where = "program " + std::to_string(progType) + " slot " + std::to_string(slot) + " (" +
                                      mHolder->fxParamName(slot).toStdString() + ")";
            if (mHolder->fxParamMax(slot) > mHolder->fxParamMin(slot) &&
                (value < mHolder->fxParamMin(slot) || value > mHolder->fxParamMax(slot)))
                failures[where + " outside its range"].push_back(name + " " + std::to_string(value));
            if (value != GetFXProgramSlotDefault(progType, UBYTE(slot)))
                failures[where + " not the program's default " +
                         std::to_string(GetFXProgramSlotDefault(progType, UBYTE(slot)))]
                    .push_back(name + " " + std::to_string(value));
        }
        for (const sOrderedSlots& order : kOrders) {
            if (order.mProgType != progType)
                continue;
            ++ordersChecked;
            bool rising = true;
            for (std::size_t i = 1; i < order.mSlots.size(); ++i)
                rising = rising && values[order.mSlots[i - 1]] < values[order.mSlots[i]];
            if (!rising)
                failures[std::string(order.mWhat) + " of program " + std::to_string(progType) + " not rising"]
                    .push_back(name);
        }
    }
    // Every preset was walked, and each ordered program at least once.
    EXPECT_GT(slotsChecked, 5000);
    EXPECT_GE(ordersChecked, int(std::size(kOrders)));
    EXPECT_TRUE(failures.empty()) << WalkReport(failures, "presets");
}
