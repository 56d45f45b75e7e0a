// The renames every save ends with and the locks of the file system, taken over in this program (also
// the calls of the Qt and C++ libraries, whose lookup finds the program's own definition first): a copy
// can be cut right at a rename, and can be shown a file system without the exchange of two folders (as
// FAT and network shares are) or without locks (as some network shares are).
#include "TwoCopies.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/file.h>

namespace {

std::string gFileName;
std::atomic<int> gAction{-1};

bool EndsWithName(const char* path)
{
    const std::size_t length = std::strlen(path);
    return !gFileName.empty() && length > gFileName.size() && path[length - gFileName.size() - 1] == '/' &&
           std::strcmp(path + length - gFileName.size(), gFileName.c_str()) == 0;
}

bool NoExchange()
{
    static const bool set = std::getenv(TwoCopies::kNoExchangeVariable) != nullptr;
    return set;
}

bool NoLocks()
{
    static const bool set = std::getenv(TwoCopies::kNoLocksVariable) != nullptr;
    return set;
}

// The action armed for a rename onto To, taken off once it is taken; -1 for none.
int ActionFor(const char* to)
{
    return gAction >= 0 && EndsWithName(to) ? gAction.exchange(-1) : -1;
}

void Before(int action)
{
    if (action == int(CutAtRename::eAction::Kill))
        std::raise(SIGKILL);
    else if (action == int(CutAtRename::eAction::Stop))
        std::raise(SIGSTOP);
}

void After(int action)
{
    if (action == int(CutAtRename::eAction::StopAfter))
        std::raise(SIGSTOP);
}

template <class T> T Next(const char* name)
{
    return reinterpret_cast<T>(::dlsym(RTLD_NEXT, name));
}

} // namespace

namespace CutAtRename {

void Arm(const char* FileName, eAction Action)
{
    gFileName = FileName;
    gAction = int(Action);
}

} // namespace CutAtRename

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    const int action = ActionFor(to);
    Before(action);
    const int result = next(from, to);
    const int error = errno;
    After(action);
    errno = error;
    return result;
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept
{
    static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if ((flags & RENAME_EXCHANGE) != 0 && NoExchange()) {
        errno = EINVAL;
        return -1;
    }
    const int action = ActionFor(to);
    Before(action);
    const int result = next(fromFolder, from, toFolder, to, flags);
    const int error = errno;
    After(action);
    errno = error;
    return result;
}

extern "C" int flock(int descriptor, int operation) noexcept
{
    static const auto next = Next<int (*)(int, int)>("flock");
    if (NoLocks()) {
        errno = ENOLCK;
        return -1;
    }
    return next(descriptor, operation);
}
