#pragma once
// The system's text for an errno value. Safe on any thread: senders run on many at once.

#include <QString>

namespace platform {

QString systemError(int errnoValue);

} // namespace platform
