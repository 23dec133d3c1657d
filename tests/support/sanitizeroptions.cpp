// The sanitizers' settings for every test binary of a sanitizer build: any report ends the
// run with a failure, and leaks that only the system's libraries make are not reported.
// CANTIVO_LEAK_SUPPRESSIONS names the suppressions file.

extern "C" {

__attribute__((used)) const char* __asan_default_options() {
    return "halt_on_error=1:detect_leaks=1:strict_string_checks=1";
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
