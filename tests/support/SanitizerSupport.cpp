#include "SanitizerSupport.h"

#ifdef KX_SANITIZE_BUILD
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace kxtest {

#ifdef KX_SANITIZE_BUILD
namespace {
int PinModule(dl_phdr_info* info, size_t, void*)
{
    // RTLD_NOLOAD only adds a reference to a module that is already there; NODELETE keeps it.
    if (info->dlpi_name && info->dlpi_name[0])
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
} // namespace
#endif

void KeepLoadedModulesResident()
{
#ifdef KX_SANITIZE_BUILD
    dl_iterate_phdr(PinModule, nullptr);
#endif
}

void KeepObjectForProcess(const void* object)
{
#ifdef KX_SANITIZE_BUILD
    __lsan_ignore_object(object);
#else
    (void)object;
#endif
}

} // namespace kxtest
