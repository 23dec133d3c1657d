#pragma once
// Steps of start-up and shutdown whose behaviour lands with later work; each does nothing
// until then.

#include <QString>

namespace cantivo {


} // namespace cantivo
