#pragma once
// The digit time display.

namespace cantivo {

void resetled();
void updateled();
void stopblink();

} // namespace cantivo
