/*
 * Runs Fontconfig's initialisation on a detached thread, so the caller returns at once.
 */
#include "fontsetup.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace forms {

void prepareFonts() {
    std::thread([] { FcInit(); }).detach();
}

} // namespace forms
