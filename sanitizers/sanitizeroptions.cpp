// The sanitizers' settings for the program and every test binary of a sanitizer build: any
// report ends the run with a failure, and what only the system's libraries do is not reported
// (the suppression files that CANTIVO_INTERCEPTOR_SUPPRESSIONS and CANTIVO_LEAK_SUPPRESSIONS
// name).

#include <cstdlib>

extern "C" {

__attribute__((used)) const char* __asan_default_options() {
    return "halt_on_error=1:detect_leaks=1:strict_string_checks=1"
           ":suppressions=" CANTIVO_INTERCEPTOR_SUPPRESSIONS;
}

__attribute__((used)) const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

__attribute__((used)) const char* __lsan_default_options() {
    return "suppressions=" CANTIVO_LEAK_SUPPRESSIONS ":print_suppressions=0";
}

__attribute__((used)) const char* __tsan_default_options() {
    return "second_deadlock_stack=1";
}
}

namespace {

// Without a session bus, libdbus starts one on the X display by forking a helper from the
// threaded program, and under a sanitizer that child deadlocks in the sanitizer's allocator:
// the window never shows. A sanitizer build then runs without the session bus.
__attribute__((constructor)) void withoutBusAutolaunch() {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

} // namespace
