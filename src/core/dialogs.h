#pragma once
// The program's own message box and input box.

#include "state/sharedstate.h"

#include <QString>

namespace cantivo {

// Shows the message box: style 0 an "OK" box (returns -1), any other style a "Yes"/"No" box
// (returns 1 or 0). A request made while a box is open waits until that box has closed.
int16 dlgmsg(const QString& text, int16 style, const QString& title);
// Answers the message box that is open as its OK or No button would; nothing when none is.
void answeropenbox();
// Shows the input box with a default text; returns the text typed, or "" when cancelled.
QString txtinput(const QString& prompt, const QString& title, const QString& defaultText);

} // namespace cantivo
