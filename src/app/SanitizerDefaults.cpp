// Compiled into the application and every test program of a sanitizer build. The sanitizers read these
// before any *SAN_OPTIONS of the environment.

// A report of undefined behaviour ends the program, as one of the address sanitizer does, so that it
// fails the test that caused it instead of scrolling past.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

// Only memory that system libraries outside the project keep at exit belongs here.
extern "C" const char* __lsan_default_suppressions()
{
    return
        // libdbus keeps a buffer of its connection to the session bus that nothing frees.
        "leak:libdbus-1.so\n"
        // Qt Quick's image cache and the scene graph's texture for a cached image: entries still cached
        // at exit are not freed, and link to each other, so they show as indirect leaks. The frames are
        // found only by the full unwinder (Qt is built without frame pointers): the GoogleTest programs
        // that load the documents run with it in sanitizer builds, and the application needs
        // ASAN_OPTIONS=fast_unwind_on_malloc=0.
        "leak:QQuickPixmap::load\n"
        "leak:QSGRenderContext::textureForFactory\n";
}
