// The insert and FX back-panel editors over the real offline system: a channel manager, the offline
// responders answering in the console's place, and a probe that reads what reaches a destination.
#pragma once

#include "ChannelManagerFixture.h"

#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "MenuModel.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

// How long a test waits for the system-call thread's answer before it fails.
inline constexpr int kWaitMs = 10000;

inline std::vector<int> PayloadOf(const cCMNetMessage& message)
{
    return std::vector<int>(message.GetData(), message.GetData() + message.GetLength());
}

class InsertDriverFixture : public ChannelManagerFixture
{
protected:
    void SetUp() override
    {
        ChannelManagerFixture::SetUp();
        {
            QMutexLocker lock(&mSystem->DataLock());
            mSystem->SetLocalResponder(true);
            mSystem->NotifyConnectionMode();
        }
        Build();
    }
    void TearDown() override
    {
        ResetChannelConfigTable();
        ChannelManagerFixture::TearDown();
    }
    // A new mixer configuration, with the channel layout the console's configuration change builds.
    template <class Edit> void ReconfigureWithLayout(Edit edit)
    {
        Reconfigure([&](sNVConfig& config) {
            edit(config);
            BuildChannelStereoLayout(config.mBytes, *mSystem->GetNVData());
        });
    }

    // Picks the item of a value; the value must be listed.
    static void Pick(cMenuModel* model, int value)
    {
        const int index = model->indexForValue(value);
        ASSERT_GE(index, 0) << model->modelName().toStdString() << " lists no " << value;
        model->setCurrentIndex(index);
    }
    static int Value(const cMenuModel* model)
    {
        const iQtMenuItemInterface* item = model->itemAtCurrentIndex();
        return item ? item->value() : -1;
    }
    sNVChannel& Record(unsigned channel) { return mSystem->GetNVData()->mData.mChannels[channel]; }

    // (parameter, channel byte, value) of each parameter message to the destination that leaves at the next
    // tick.
    std::set<std::tuple<int, int, int>> SentToAtNextTick(UBYTE dest)
    {
        mLink->Clear();
        mConsole->RunTicks();
        std::set<std::tuple<int, int, int>> sent;
        for (const cCMNetMessage& message : mLink->Sent()) {
            if (message.mType == MV_MT_PARAM && message.GetLength() >= ParamMsg::kLength &&
                message.At(ParamMsg::kTargetDest) == dest)
                sent.emplace(message.At(ParamMsg::kParam), message.At(ParamMsg::kChannel),
                             message.Word16At(ParamMsg::kValueLo));
        }
        return sent;
    }
};
