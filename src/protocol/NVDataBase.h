// Abstract face of a console state record, as the protocol core and the recipients see it.
#pragma once

class cCMNetMessage;

class cNVDataBase
{
public:
    virtual ~cNVDataBase() = default;

    // Image-level messages (the whole-state sync reply, library and paste blocks).
    virtual void EntrypointMessage(cCMNetMessage& message) = 0;
};
