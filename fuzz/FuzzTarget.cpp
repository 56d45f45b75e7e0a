// One libFuzzer program: the entry point named by KX_FUZZ_ENTRY; a broken promise aborts the run.
#include "FuzzEntryPoints.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Fuzz::tEntry entry = Fuzz::EntryByName(KX_FUZZ_ENTRY);
    if (const char* problem = entry(data, size).mBroken) {
        std::fprintf(stderr, "%s: %s\n", KX_FUZZ_ENTRY, problem);
        std::abort();
    }
    return 0;
}
