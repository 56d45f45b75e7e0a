// The last test a write of this application passes before it leaves for the console: whether the user
// logged in holds the rights the console would ask of it, taken when it is sent, not when it was made.
#pragma once

class cCMNetMessage;

class iWriteGate
{
public:
    virtual ~iWriteGate() = default;
    // Called with the data lock held, for each message made here for the console, before the mirror is
    // changed. False stops the message; the gate tells the person why.
    virtual bool MayWrite(const cCMNetMessage& message) = 0;
    // A write that is no message of the mirror (a show pushed or pulled as files): whether the user holds
    // the right of that number now. False stops it; the gate tells the person why.
    virtual bool MayUse(int permission) = 0;
};

// Installs (or, with null, removes) the gate; without one every write goes.
void SetWriteGate(iWriteGate* gate);
iWriteGate* GetWriteGate();
// The installed gate's answer; true without one.
bool MayWrite(const cCMNetMessage& message);
bool MayUse(int permission);
