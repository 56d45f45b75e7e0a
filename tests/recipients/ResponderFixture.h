// The real system with a mixer layout and the installed offline responders, and a recorder of the
// answers they give (told to the subscribers of the answered parameters like any console message).
#pragma once

#include "CMNet2System.h"
#include "GangFixture.h"
#include "LogCapture.h"
#include "MessageTypes.h"

#include <QMutexLocker>

#include <utility>
#include <vector>

// Subscribed to every channel of the given (destination, parameter) lists; records, in order, what it
// is told.
class ReplyRecorder : public cCMNetObject
{
public:
    explicit ReplyRecorder(std::vector<std::pair<UBYTE, UBYTE>> lists)
        : cCMNetObject(CMNET_OBJ_SCAN_NONE), mLists(std::move(lists))
    {
        cCMNet2SystemBase* system = GetCMNet2System();
        QMutexLocker lock(&system->DataLock());
        for (const auto& [dest, param] : mLists)
            system->AddToAllChannelInformList(this, dest, param);
    }
    ~ReplyRecorder() override
    {
        if (cCMNet2SystemBase* system = GetCMNet2System()) {
            QMutexLocker lock(&system->DataLock());
            for (const auto& [dest, param] : mLists)
                system->RemoveFromAllChannelInformList(this, dest, param);
        }
    }
    void EntrypointMessage(cCMNetMessage& message) override { mMessages.push_back(message); }

    std::vector<std::vector<UBYTE>> Bytes() const
    {
        std::vector<std::vector<UBYTE>> all;
        for (const cCMNetMessage& message : mMessages)
            all.emplace_back(message.GetData(), message.GetData() + message.GetLength());
        return all;
    }

    std::vector<cCMNetMessage> mMessages;

private:
    std::vector<std::pair<UBYTE, UBYTE>> mLists;
};

class ResponderFixture : public GangFixture
{
protected:
    // Mixes: groups 0 to 3, auxes 16 to 19, the mains 32 and 33, the PAFL mix 34, FX sends 35 and 36
    // (channels 107 and 108, feeding FX units 0 and 1) and matrices 43 to 45.
    static constexpr UBYTE kAuxMix = 16;
    static constexpr UBYTE kFXSendMix = 35;

    void SetUp() override
    {
        GangFixture::SetUp();
        // Held by the record too, so that a rebuild after a configuration notice keeps the layout.
        const UBYTE counts[NVImage::kNumConfigBytes] = {4, 0, 2, 0, 4, 0, 0, 0, 2, 1};
        mSystem->GetNVData()->CopyConfigBytesIn(counts);
        BuildChannelStereoLayout(counts, *mSystem->GetNVData());
        mGang->RebuildGangMemberLists();
    }

    // Sent as a driver sends: applied, queued for the console and offered to the responders. The
    // sender is never told of its own message, so a recorder that sends sees only the answers.
    void SendFromDriver(cCMNetMessage message, cCMNetObject* driver = nullptr)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SendLocalMessage(message, driver ? driver : &mDriver);
    }
    void SendFromDriver(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value, cCMNetObject* driver = nullptr)
    {
        SendFromDriver(ParamMessage(dest, param, channel, mix, value, dest), driver);
    }
    static cCMNetMessage Message(std::vector<UBYTE> bytes, bool longFrame = false)
    {
        return cCMNetMessage(bytes.data(), static_cast<uint32_t>(bytes.size()), MV_MT_PARAM, longFrame);
    }

    RecordingObject mDriver;
};
