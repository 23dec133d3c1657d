#include "systemerror.h"

#include <cstring>

namespace platform {

QString systemError(int errnoValue) {
    char buffer[256];
    // The GNU form: the text is in buffer or a static string, never in a shared one.
    return QString::fromLocal8Bit(::strerror_r(errnoValue, buffer, sizeof buffer));
}

} // namespace platform
