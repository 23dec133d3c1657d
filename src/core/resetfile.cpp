/*
 * Chooses a file name by reset type and appends it directly to AppPath(), which must therefore end
 * in a separator.
 */
#include "resetfile.h"

#include "platform/apppath/apppath.h"

namespace cantivo {

QString resetfile(int32 resettype) {
    switch (resettype) {
    case 1:
        return platform::AppPath() + "xg_reset.cvo";
    case 2:
        return platform::AppPath() + "gs_reset.cvo";
    default:
        return platform::AppPath() + "gm_reset.cvo";
    }
}

} // namespace cantivo
