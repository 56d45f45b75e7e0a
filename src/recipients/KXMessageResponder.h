// The offline message responder: offers every locally made parameter message to the responder of its
// destination and to every filtered responder, so that they can answer in the console's place.
#pragma once

#include "RecipientBase.h"
#include "RegistryDest.h"

#include <array>
#include <vector>

class cDestinationResponder;
class cFilteredResponder;

class cKXMessageResponder : public iEntryPointInterface
{
public:
    cKXMessageResponder() = default;
    ~cKXMessageResponder() override;
    cKXMessageResponder(const cKXMessageResponder&) = delete;
    cKXMessageResponder& operator=(const cKXMessageResponder&) = delete;

    // Takes ownership and enters the responder in its destination's slot; an earlier occupant is
    // replaced, not deleted. A destination beyond the table is refused (logged) and stays the caller's.
    bool SetResponder(cDestinationResponder* responder);
    // Clears the slot and hands its responder (or null) to the caller.
    cDestinationResponder* TakeResponder(UBYTE destination);
    // Takes ownership and appends to the filtered list.
    void AddFilteredResponder(cFilteredResponder* responder);

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;

    cDestinationResponder* GetResponder(UBYTE destination) const;
    std::size_t GetFilteredResponderCount() const { return mFiltered.size(); }
    cFilteredResponder* GetFilteredResponder(std::size_t index) const { return mFiltered.at(index); }

private:
    std::array<cDestinationResponder*, kNumberOfDestinations> mResponders{};
    std::vector<cFilteredResponder*> mFiltered;
};
