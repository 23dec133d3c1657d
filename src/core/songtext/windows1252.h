#pragma once
// Bytes of the Windows-1252 character set as UTF-8, for texts stored by programs of that
// platform.

#include <string>
#include <string_view>

namespace songtext {

std::string windows1252ToUtf8(std::string_view bytes);
// The Windows-1252 bytes of a text of UTF-16 code units, the reverse of the above; false when
// a character of it has no byte there.
bool windows1252FromUtf16(std::u16string_view text, std::string& bytes);

} // namespace songtext
