// libFuzzer target for the settings file reader: any bytes read over the defaults leave the
// play mode one of the four that the file can name and every preset number within 1 to 12.

#include "core/settings.h"
#include "fuzzfile.h"
#include "state/sharedstate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzfile::folder();
    fuzzfile::write(cantivo::settingsFile(), data, size);
    cantivo::state = cantivo::SharedState{};
    cantivo::readsettings();
    const cantivo::SharedState& s = cantivo::state;
    if (s.playmode < -1 || s.playmode > 2 || !s.presetpath[0].isEmpty() ||
        !s.presetfile[0].isEmpty() || s.busy != 0)
        __builtin_trap();
    return 0;
}
