#pragma once
// The main window's controls that the settings file reads and fills. Each does nothing while
// the main window or the control does not exist.

#include "state/sharedstate.h"

#include <QString>

namespace cantivo::settingscontrols {

// The play mode label Label10.
void showModeName(const QString& name);
// Manual Select: "N/A" beside "Remaining:" and the song list's row count beside "Total:".
void showManualTotals();
// The volume lock Check1: its value, 0 when there is none; setting a new value runs its click.
int volumeLock();
void setVolumeLock(int16 value);
// The tooltip of preset button n (1 to 12).
void setPresetTip(int n, const QString& file);

} // namespace cantivo::settingscontrols
