#pragma once
// The child's side of a test that runs code in a process of its own: the test binary started
// with --run-child=NAME runs the code registered under NAME instead of its tests. A child is
// no test, so that the list of tests holds none and a skip in it always means something.

#include <QString>

#include <optional>

namespace testsupport {

// Registers `run` as the child NAME; a namespace-scope object in the test's file.
struct ChildProcess {
    ChildProcess(const char* name, int (*run)());
};

// The argument that starts the child NAME.
QString childArgument(const char* name);

// The child's exit code when the arguments ask for a child; nothing otherwise.
std::optional<int> runRequestedChild(int argc, char** argv);

} // namespace testsupport
