/*
 * Both functions here have empty bodies, so calling either one changes nothing.
 */
#include "laterwork.h"
#include "form1.h"

namespace cantivo {

void showquicktips() {}

void Form1::getsonginfo() {}

} // namespace cantivo
