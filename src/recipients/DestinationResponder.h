// Base of the offline responders that answer the parameters of one destination in the console's place.
#pragma once

#include "CMNetObject.h"

#include <cstdint>

class cNVData;
class cRecipientBase;

// Hears each answer a responder gives, once it has been applied here. Code that plays the console for
// another application passes the answers on to it; the application itself installs none.
class iResponderAnswerListener
{
public:
    virtual ~iResponderAnswerListener() = default;
    virtual void AnswerGiven(const cCMNetMessage& answer) = 0;
};

class cDestinationResponder : public cCMNetObject
{
public:
    // Reads the destination's recipient from the process-wide system, so it is built after the recipients.
    explicit cDestinationResponder(UBYTE destination);

    std::uint32_t GetDestination() const { return mDestination; }
    cRecipientBase* GetRecipient() const { return mRecipient; }

    // Installs (or, with null, removes) the one listener of every responder's answers.
    static void SetAnswerListener(iResponderAnswerListener* listener);

protected:
    // Whether the responders stand in for the console: the system's local-responder flag is 1.
    static bool IsLocalResponder();
    // An answer as the console's own: applied and announced here, then told to the answer listener; never
    // sent out nor offered to a responder.
    static void Answer(cCMNetMessage& message);
    // The live record of the process-wide system; null when there is none.
    static cNVData* LiveRecord();
    // A 7-byte parameter message with the given head bytes and the rest zero.
    static void PrepareParamMessage(cCMNetMessage& message, UBYTE sourceDest, UBYTE targetDest, UBYTE param);

    cRecipientBase* mRecipient;
    std::uint32_t mDestination;
};
