// A file-size limit on this process for one scope: a write that would take a file past the limit fails
// as it does on a full disk. Permission bits stop nothing for root; this stops every writer.
#pragma once

#include <csignal>
#include <sys/resource.h>

class cFileSizeLimit
{
public:
    // SIGXFSZ is ignored meanwhile, so the write fails instead of ending the process.
    explicit cFileSizeLimit(rlim_t Limit)
    {
        mHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &mPrevious) != 0)
            return;
        const rlimit limit{Limit, mPrevious.rlim_max};
        mSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~cFileSizeLimit()
    {
        if (mSet)
            setrlimit(RLIMIT_FSIZE, &mPrevious);
        std::signal(SIGXFSZ, mHandler);
    }
    cFileSizeLimit(const cFileSizeLimit&) = delete;
    cFileSizeLimit& operator=(const cFileSizeLimit&) = delete;

    // False when the limit could not be set: the test's setup failed.
    bool IsSet() const { return mSet; }

private:
    rlimit mPrevious{};
    void (*mHandler)(int) = SIG_DFL;
    bool mSet = false;
};
