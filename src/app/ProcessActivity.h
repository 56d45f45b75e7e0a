// The platform's process-activity service: an activity held open keeps the process from being
// throttled while accurate timers matter. Linux has no such throttling, so here an activity is a record
// of what was asked, kept until it is ended.
#pragma once

#include <QString>

#include <cstdint>

class cProcessActivity
{
public:
    using Token = void*;

    // Opens an activity with the platform's option bits and a reason text; never null.
    static Token Begin(std::uint64_t options, const QString& reason);
    // Ends an activity opened by Begin; a null token is ignored.
    static void End(Token token);
    // How many activities are open now.
    static int OpenCount();
};
