/*
 * Keeps a table from window code to window, without owning the windows; registering nullptr
 * removes the code.
 */
#include "windowcodes.h"

#include <map>

namespace cantivo {

namespace {
std::map<int16, forms::Form*>& windows() {
    // Built on first use, so callers need not mind initialization order.
    static std::map<int16, forms::Form*> byCode;
    return byCode;
}
} // namespace

void setwindowofcode(int16 code, forms::Form* window) {
    if (window)
        windows()[code] = window;
    else
        windows().erase(code);
}

forms::Form* windowofcode(int16 code) {
    const auto it = windows().find(code);
    return it == windows().end() ? nullptr : it->second;
}

} // namespace cantivo
