// The selected channel's block holders as the application reaches them: a channel manager with the
// factory mixer configuration over the real offline system, channels selected through its selection
// manager, and meters checked against the readings of reference meters on the same meter messages.
#pragma once

#include "RoutingFixture.h"

#include "AudioChannel.h"
#include "MessageTypes.h"
#include "MeteringDriver.h"
#include "SelectedAudioChannelDriverHolder.h"
#include "SelectionManager.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <memory>
#include <vector>

class ProcessingHoldersFixture : public RoutingFixture
{
protected:
    // Console indexes of the channels the tests select.
    static constexpr int kIn1 = 0;
    static constexpr int kIn3 = 2; // the left of the pair 3/4
    static constexpr int kIn4 = 3;
    static constexpr int kIn5 = 4;
    static constexpr int kFxReturn1 = 64;
    static constexpr int kAux1 = 88;
    static constexpr int kMainLR = 104;

    void SetUp() override
    {
        RoutingFixture::SetUp();
        Build();
    }

    cAudioChannel* Ch(int channelIndex) const
    {
        return mManager->GetAudioChannelForDeskChannel(static_cast<UBYTE>(channelIndex));
    }
    // Selects as a strip tap does; the selection manager re-binds every holder under the data lock.
    cSelectedAudioChannelDriverHolder* Select(cChannel* channel)
    {
        mManager->selected()->setChannel(channel);
        return mManager->selected()->channelDrivers();
    }
    cSelectedAudioChannelDriverHolder* Holders() const { return mManager->selected()->channelDrivers(); }
    void SetStereo(int channelIndex, bool stereo)
    {
        QMutexLocker lock(&mSystem->DataLock());
        Ch(channelIndex)->SetStereo(stereo);
    }

    // Every meter message type with each word naming its own offset, rising or falling through the
    // message: two meters read the same gains from all of them only when they read the same words
    // the same way.
    static std::vector<cCMNetMessage> Fingerprints()
    {
        std::vector<cCMNetMessage> messages;
        for (const bool rising : {true, false}) {
            for (const UBYTE type : {MV_MT_METER_A, MV_MT_METER_B, MV_MT_METER_C, MV_MT_METER_D, MV_MT_METER_E}) {
                cCMNetMessage message(kMeterBytes, type);
                for (uint32_t word = 0; word < kMeterBytes / 2; ++word) {
                    const auto value = static_cast<UWORD>(rising ? 0x1000 + word : 0x7000 - word);
                    message.Put(2 * word, static_cast<UBYTE>(value));
                    message.Put(2 * word + 1, static_cast<UBYTE>(value >> 8));
                }
                messages.push_back(message);
            }
        }
        return messages;
    }
    // The meter reads the point and side of the channel's meter source, as a meter made for them does.
    void ExpectMeter(const cMeteringDriver* meter, const cAudioChannel* channel, int point, int side)
    {
        ASSERT_NE(meter, nullptr);
        cMeteringDriver::eMeterSource source;
        int index = 0;
        ASSERT_TRUE(channel->GetMeterSourceParameters(source, index));
        std::unique_ptr<cMeteringDriver> reference;
        {
            QMutexLocker lock(&mSystem->DataLock());
            reference = std::make_unique<cMeteringDriver>(source, index, cMeteringDriver::eMeterPoints(point),
                                                          cMeteringDriver::eMeteringSide(side));
        }
        // Silence first, so that no reading left from earlier messages takes part.
        for (const UBYTE type : {MV_MT_METER_A, MV_MT_METER_B, MV_MT_METER_C, MV_MT_METER_D, MV_MT_METER_E}) {
            cCMNetMessage silence(kMeterBytes, type);
            silence.Clear();
            mConsole->SendFromConsole(silence);
        }
        for (const cCMNetMessage& message : Fingerprints()) {
            mConsole->SendFromConsole(message);
            ASSERT_EQ(meter->gain(), reference->gain()) << "meter message type " << int(message.mType);
        }
        QMutexLocker lock(&mSystem->DataLock());
        reference.reset();
    }

    static constexpr uint32_t kMeterBytes = 1056;
};
