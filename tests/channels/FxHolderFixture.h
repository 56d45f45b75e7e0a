// The FX-program holders over the real offline system: FX and DUV strips of a real channel manager,
// programs written into the FX rack of the state record and recalled as a scene recall does.
#pragma once

#include "ChannelManagerFixture.h"

#include "AudioChannel.h"
#include "CMNetMessage.h"
#include "FXRecipient.h"
#include "NVData.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTest>

#include <vector>

class FxHolderFixture : public ChannelManagerFixture
{
protected:
    void SetUp() override
    {
        ChannelManagerFixture::SetUp();
        Build();
    }

    // The strip of a type by its number (1 up), as the surface names it.
    cAudioChannel* Strip(cChannel::eUIChannelType type, int number) const
    {
        return qobject_cast<cAudioChannel*>(mManager->GetChannelList(type)->at(number - 1));
    }
    cAudioChannel* FxReturn(int number) const { return Strip(cChannel::FX_RETURN, number); }
    cAudioChannel* Input(int number) const { return Strip(cChannel::INPUT, number); }

    // The console recalls a scene in which the unit runs the program.
    void RecallProgram(UBYTE unit, UBYTE progType)
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            mSystem->GetNVData()->mData.mFXUnits[unit].mProgType = progType;
        }
        mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
        // Program changes reach the GUI thread through the event loop.
        QCoreApplication::processEvents();
    }
    std::vector<cCMNetMessage> SentAtTick()
    {
        mLink->Clear();
        mConsole->RunTicks();
        return mLink->Sent();
    }
    template <class Holder> void Bind(Holder& holder, cAudioChannel* strip)
    {
        QMutexLocker lock(&mSystem->DataLock());
        holder.SetChannel(strip);
    }
    // A slot value of an FX unit as the console sends it, handled at once.
    void SendSlot(UBYTE unit, UBYTE slot, UWORD value)
    {
        mConsole->SendFromConsole(DEST_FX, PARAM_FX_PARAM_VALUE, unit, slot, value);
        QCoreApplication::processEvents();
    }
    void SetOffline(bool offline)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SetLocalResponder(offline);
    }
};
