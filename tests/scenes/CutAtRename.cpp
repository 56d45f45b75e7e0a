// The rename every single-file save ends with, taken over in this program (also the calls of the Qt and
// C++ libraries, whose lookup finds the program's own definition first) so that a copy can be cut right
// between its write and its rename.
#include "TwoCopies.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace {

std::string gFileName;
std::atomic<int> gAction{-1};

bool EndsWithName(const char* path)
{
    const std::size_t length = std::strlen(path);
    return !gFileName.empty() && length > gFileName.size() && path[length - gFileName.size() - 1] == '/' &&
           std::strcmp(path + length - gFileName.size(), gFileName.c_str()) == 0;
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
    if (gAction >= 0 && EndsWithName(to)) {
        const int action = gAction.exchange(-1);
        std::raise(action == int(CutAtRename::eAction::Kill) ? SIGKILL : SIGSTOP);
    }
    using tRename = int (*)(const char*, const char*);
    static const auto next = reinterpret_cast<tRename>(::dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}
