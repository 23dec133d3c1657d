#pragma once
// Bytes of the Windows-1252 character set as UTF-8, for texts stored by programs of that
// platform.

#include <string>
#include <string_view>

namespace songtext {

std::string windows1252ToUtf8(std::string_view bytes);

} // namespace songtext
