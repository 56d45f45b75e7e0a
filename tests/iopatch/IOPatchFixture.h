// The I/O patch manager over the real offline system: the factory mixer configuration, a channel
// manager, the real patch driver and socket mapper; requests checked as the frames that would go to
// the console, reports injected as console messages.
#pragma once

#include "ProcessingHoldersFixture.h"

#include "CMNetConnectionBase.h"
#include "IOPatchManager.h"
#include "LogCapture.h"
#include "RoutingRecipient.h"
#include "RoutingType.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <thread>
#include <vector>

class IOPatchFixture : public ProcessingHoldersFixture
{
protected:
    using Driver = cQtIOPatchDriver;
    using Bytes = std::vector<UBYTE>;

    void SetUp() override { SetUpForBox(BOXID_DESK_C1); }
    void SetUpForBox(int boxID)
    {
        RoutingFixture::SetUp();
        mSystem->SetBoxInfo(boxID, 1, 0, 0, 0, 0);
        Build();
        mPatch = std::make_unique<cIOPatchManager>(mManager.get(), mSystem->GetBoxInfo());
    }
    void TearDown() override
    {
        mPatch.reset();
        ProcessingHoldersFixture::TearDown();
    }

    sNVData& Record() { return mSystem->GetNVData()->mData; }
    // Edits the live record, then announces a new show: the driver rebuilds its image and the
    // manager its lists.
    template <class Edit> void SyncWith(Edit edit)
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            edit(Record());
        }
        Sync();
    }
    void Sync()
    {
        QSignalSpy rebuilt(mPatch.get(), &cIOPatchManager::configChannelsSignal);
        mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SHOW, 0, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rebuilt.count() > 0; }, 10000));
    }
    // A router report from the console, sent on another thread as the system-call thread does; the
    // manager hears of it through a queued connection.
    void ReportFromConsole(UBYTE param, UBYTE sourceIndex, UBYTE sourceType, UBYTE sinkIndex, UBYTE sinkType)
    {
        const cCMNetMessage message = InProcessConsoleSystem::ParamMessage(
            DEST_ROUTER, param, sourceIndex, sourceType, UWORD(sinkIndex | sinkType << 8), DEST_ROUTER);
        std::thread console([&] { mConsole->SendFromConsole(message); });
        console.join();
        QCoreApplication::processEvents();
    }

    // The router frames the driver sent on the tick.
    std::vector<Bytes> RouterFrames()
    {
        mConsole->RunTicks();
        std::vector<Bytes> frames;
        for (const cCMNetMessage& message : mLink->Sent()) {
            if (message.At(ParamMsg::kTargetDest) != DEST_ROUTER)
                continue;
            const sCMNetFrame frame = cCMNetConnectionBase::EncodeMessage(message);
            frames.emplace_back(frame.mData.get(), frame.mData.get() + frame.mSize);
        }
        mLink->Clear();
        return frames;
    }
    static Bytes Frame(UBYTE param, UBYTE sourceIndex, UBYTE sourceType, UBYTE sinkIndex, UBYTE sinkType)
    {
        return {0xF7, DEST_ROUTER, DEST_ROUTER, param, sourceIndex, sourceType, sinkIndex, sinkType};
    }

    // The row of the first element in a list that satisfies the test, -1 when none does.
    template <class Test> static int FindRow(const cIOPatchModel* model, Test test)
    {
        for (int row = 0; row < model->Count(); ++row)
            if (test(model->At(row)))
                return row;
        return -1;
    }
    static int RowOfChannel(const cIOPatchModel* model, int channelIndex, bool right = false)
    {
        return FindRow(model, [&](cIOPatchModelElement* e) {
            auto* audio = qobject_cast<cIOPatchModelAudioElement*>(e);
            return audio && audio->Channel()->channelIndex() == channelIndex && audio->isRight() == right;
        });
    }
    static int RowOfSocket(const cIOPatchModel* model, int socket)
    {
        return FindRow(model, [&](cIOPatchModelElement* e) { return e->source().driverIndex == socket; });
    }
    static std::string Source(const cIOPatchModelElement* element)
    {
        return element ? element->source().description().toStdString() : "no row";
    }

    std::unique_ptr<cIOPatchManager> mPatch;
    LogCapture mLog;
};
