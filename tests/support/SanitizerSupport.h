// What the test programs need to run cleanly under the address and leak sanitizers.
#pragma once

namespace kxtest {

// Makes every module loaded now stay loaded until the process ends. Mesa unloads its OpenGL driver
// when the last window closes; blocks that only the driver's globals still point at then look leaked
// to the leak check at exit, and its frames cannot even be named. Call after the windows' work is
// done and before the application object goes. Does nothing outside sanitizer builds.
void KeepLoadedModulesResident();

// Tells the leak check that an object made for the rest of the process is not lost: the optimiser may
// drop a pointer the program never reads again, which leaves the object unreachable at exit. Returns the
// object. Does nothing outside sanitizer builds.
void KeepObjectForProcess(const void* object);
template <typename T>
T* KeepForProcess(T* object)
{
    KeepObjectForProcess(object);
    return object;
}

} // namespace kxtest
