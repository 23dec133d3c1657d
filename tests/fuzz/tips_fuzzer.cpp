// libFuzzer target for the tips file: any bytes give the next tip within the reader's buffer
// and a counter the file can hold, and a key the profile writer reports as written reads back.

#include "core/tips.h"
#include "fuzzfile.h"
#include "platform/profile/profile.h"
#include "state/sharedstate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzfile::folder();
    const QString file = cantivo::tipsFile();
    fuzzfile::write(file, data, size);
    cantivo::readini(file, "TIP", "START");
    cantivo::nexttip();
    if (cantivo::state.tiptext.size() > 999 || cantivo::state.tipcurrent.isEmpty())
        __builtin_trap();
    if (profile::writeString(file, "TIP", "CURRENT", "7") &&
        profile::readString(file, "TIP", "CURRENT", "missing") != "7")
        __builtin_trap();
    return 0;
}
