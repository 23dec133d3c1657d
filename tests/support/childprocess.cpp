/*
 * Keeps a map from child names to functions, which ChildProcess objects fill as they are
 * constructed and runRequestedChild searches once main has the arguments.
 */
#include "childprocess.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace testsupport {

namespace {

constexpr const char* prefix = "--run-child=";

// A local static is built on first use, so registration works whatever order the test files'
// global objects are constructed in.
std::map<std::string, int (*)()>& children() {
    static std::map<std::string, int (*)()> registered;
    return registered;
}

} // namespace

ChildProcess::ChildProcess(const char* name, int (*run)()) {
    children()[name] = run;
}

QString childArgument(const char* name) {
    return QString::fromLatin1(prefix) + QString::fromLatin1(name);
}

std::optional<int> runRequestedChild(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) != 0)
            continue;
        const auto found = children().find(argv[i] + std::strlen(prefix));
        if (found == children().end()) {
            std::fprintf(stderr, "no child %s in this binary\n", argv[i] + std::strlen(prefix));
            // An unknown name still returns a code, so the tests are not run in the child's place.
            return 2;
        }
        return found->second();
    }
    return std::nullopt;
}

} // namespace testsupport
