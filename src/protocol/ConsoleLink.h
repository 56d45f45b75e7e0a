// The way out to the console: the protocol core hands locally made messages to the installed link.
#pragma once

class cCMNetMessage;

class iConsoleLink
{
public:
    virtual ~iConsoleLink() = default;
    // Frames the message and queues it for the console; no local dispatch.
    virtual void SendMessageToConsole(const cCMNetMessage& message) = 0;
};

// Installs (or, with null, removes) the link; without one, messages to the console are dropped.
void SetConsoleLink(iConsoleLink* link);
iConsoleLink* GetConsoleLink();
void SendMessageToConsole(cCMNetMessage& message);
