#pragma once
// A file name made from text: the rename proposal from the info box's selection, and the test
// of the name the user types.

#include <QString>

namespace cantivo {

// Control characters become one blank (none after a blank, so a line break is one blank);
// / \ : ? < > | and the double quote are dropped; everything else is kept.
QString filenamefromtext(const QString& text);
// Whether the system can give a file in a folder this name: one name, without "/" or NUL, and
// neither "." nor "..", which name folders.
bool isonefilename(const QString& name);

} // namespace cantivo
