// Fills every destination slot that has no recipient: no lists, not present.
#pragma once

#include "RecipientBase.h"

class cNullRecipient : public cRecipientBase
{
public:
    explicit cNullRecipient(cNVDataBase* record) : cRecipientBase(record, 0, 0) {}

    bool IsPresent() const override { return false; }
};
