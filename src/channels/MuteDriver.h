// How a control strip that can be muted as a group gives its mute driver.
#pragma once

class cParamDriver;

class iMuteDriver
{
public:
    virtual ~iMuteDriver() = default;
    virtual cParamDriver* muteDriver() = 0;
};
