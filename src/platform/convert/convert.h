#pragma once
// The runtime's conversions between numbers and text.

#include <QString>

#include <cstdint>
#include <optional>

namespace convert {

// Text to number: skips leading blanks, reads the leading number (sign, digits, decimal point,
// exponent) and gives 0 when there is none. "12abc" is 12, "1e3" is 1000, "abc" is 0.
double Val(const QString& text);

// Number to text, with a blank before a number that is not negative: 5 -> " 5", -5 -> "-5",
// 2.5 -> " 2.5".
QString Str(double value);
QString Str(long long value);
inline QString Str(int value) { return Str(static_cast<long long>(value)); }
// The same without the leading blank.
QString StrTrimmed(double value);

// Rounding to a whole number, a half going to the even neighbour: 2.5 -> 2, 3.5 -> 4.
double roundHalfEven(double value);
// Assignment to a 16-bit or 32-bit integer: rounds half to even; nothing when out of range
// (the runtime's overflow error).
std::optional<std::int16_t> toInt16(double value);
std::optional<std::int32_t> toInt32(double value);

} // namespace convert
