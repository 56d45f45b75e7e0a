// A channel manager over the real in-process console system with the offline responders, as the
// connection interface builds it.
#pragma once

#include "BoxInfo.h"
#include "ChannelManager.h"
#include "MessageResponderSet.h"
#include "NVData.h"
#include "QQmlObjectListModel.h"
#include "SystemFixture.h"

#include <QMutexLocker>

#include <memory>

class ChannelManagerFixture : public ConsoleSystemFixture
{
protected:
    void SetUp() override
    {
        ConsoleSystemFixture::SetUp();
        ASSERT_NE(InstallMessageResponders(), nullptr);
    }
    void TearDown() override
    {
        mManager.reset();
        ConsoleSystemFixture::TearDown();
    }
    void SetBoxID(int boxID) { mSystem->GetBoxInfo()->SetBoxInfo(boxID, 1, 0, 0, 0, 0, false); }
    cChannelManager& Build()
    {
        mManager = std::make_unique<cChannelManager>(mSystem->GetBoxInfo());
        return *mManager;
    }
    sNVConfig& Config() { return mSystem->GetNVData()->mData.mConfig; }
    // Changes the mixer configuration in the live record, then recalls a scene from the console so
    // that the configuration driver reports the change.
    template <class Edit> void Reconfigure(Edit edit)
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            edit(Config());
        }
        mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    }
    static void SetBit(std::uint32_t* words, unsigned bit) { words[bit / 32] |= 1u << (bit % 32); }

    std::unique_ptr<cChannelManager> mManager;
};
