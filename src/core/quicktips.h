#pragma once
// The quick-tips window as other windows close it.

namespace cantivo {

// Closes the quick-tips window when it is open.
void closequicktips();

} // namespace cantivo
