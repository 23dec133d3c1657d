#pragma once
// What the program says on standard error: failures that no box may show.

#include <QByteArray>

namespace cantivo {

// One line on standard error: "cantivo: " and the text (UTF-8, paths as their own bytes).
void sayonstderr(const QByteArray& text);

} // namespace cantivo
