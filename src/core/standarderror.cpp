/*
 * Flushes after the line, so it appears at once; text ends at its first zero byte.
 */
#include "standarderror.h"

#include <cstdio>

namespace cantivo {

void sayonstderr(const QByteArray& text) {
    std::fprintf(stderr, "cantivo: %s\n", text.constData());
    std::fflush(stderr);
}

} // namespace cantivo
