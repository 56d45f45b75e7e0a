// The one operation every processing-block holder and driver package offers: bind to another channel.
#pragma once

class cAudioChannel;

class cDriverHolderInterface
{
public:
    virtual ~cDriverHolderInterface() = default;

    // Ignores a null channel and one that is not an audio channel; re-targets existing drivers in
    // place and creates and announces missing ones. The caller holds the data lock.
    virtual void SetChannel(cAudioChannel* Channel) = 0;
};
