/*
 * Counts the live ResetRun objects, so nested resets stay "running" until the outermost one ends.
 */
#include "resetrun.h"

namespace cantivo {

namespace {
int runs = 0;
} // namespace

ResetRun::ResetRun() {
    ++runs;
}

ResetRun::~ResetRun() {
    --runs;
}

bool resetrunning() {
    return runs > 0;
}

} // namespace cantivo
