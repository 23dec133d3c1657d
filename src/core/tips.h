#pragma once
// The tips store: one key at a time of the profile file QUICKTIP.INI, section "TIP", which
// holds the tips "1", "2", ..., the number of the next tip "CURRENT" and the start-up switch
// "START".

#include <QString>

namespace cantivo {

// The tips file in the user's folder. When it is missing, the folder is made and the tips
// shipped beside the program are copied there.
QString tipsFile();

// The value of `key` in `section` of `inifile`, at most 999 characters; "unknown" when the
// file, the section or the key is missing.
QString readini(const QString& inifile, const QString& section, const QString& key);
// Sets `key` in `section` of `inifile`, creating what is missing. A failure is silent. Returns
// the empty text.
QString writeini(const QString& inifile, const QString& section, const QString& key,
                 const QString& value);

// Leaves tip number CURRENT in tiptext and advances CURRENT, back to 1 after the last tip.
void nexttip();
// Steps CURRENT back so that the nexttip it then runs leaves the previous tip in tiptext.
void prevtip();

} // namespace cantivo
