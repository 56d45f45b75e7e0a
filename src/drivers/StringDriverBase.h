// A driver of one text parameter (such as a channel name): the text is kept as bytes and sent as a
// long parameter message of a fixed text length.
#pragma once

#include "RvDriverBase.h"

#include <mutex>
#include <string>

class cRecipientBase;

class cStringDriverBase : public cRvDriverBase
{
public:
    // Callers hold the data lock. Subscribes only to the global recall notices: the face calls
    // Refresh and then Init once its overrides are in place.
    cStringDriverBase(UBYTE param, eRegistryDest dest, UWORD channel, UBYTE mix, UBYTE textLength,
                      eCMNetObjectScanStyle style);
    ~cStringDriverBase() override;

    // Sends the text when the mirror holds another.
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;
    // A refused write: the value shown is the mirror's again.
    void WriteRefused(const cCMNetMessage&) override { Refresh(); }
    const char* GetClassName() const override { return "cStringDriverBase"; }
    // Told after the text changed from the mirror, or from SetString when asked to notify.
    virtual void StringChanged(const std::string& text);
    virtual void RegisterEntrypoints();
    virtual void BuildMessage();
    // The payload of a parameter message; true when it carries this driver's text.
    virtual bool IsOwnMessage(const UBYTE* data) const;
    // Runs under the text mutex after every store and may change the stored text; its result is
    // what SetString returns.
    virtual int StringStored(std::string& text);

    void Init();
    int SetString(const std::string& text, bool notify);
    std::string GetString() const;
    // Reads the text from the mirror, stores it and tells StringChanged.
    void Refresh();
    void ScheduleScan();

    UBYTE GetParam() const { return mParam; }
    eRegistryDest GetDest() const { return mDest; }
    UWORD GetChannel() const { return mChannel; }
    UBYTE GetMix() const { return mMix; }
    UBYTE GetTextLength() const { return mTextLength; }

private:
    void SubscribeGlobal(bool add);
    std::string ReadMirror() const;

    UBYTE mTextLength;
    UBYTE mParam;
    eRegistryDest mDest;
    UWORD mChannel;
    UBYTE mMix;
    std::string mText;
    mutable std::mutex mMutex;
    cRecipientBase* mRecipient = nullptr;
};
