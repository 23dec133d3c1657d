/*
 * Converts between numbers and text and narrows doubles to integers. Val collects the longest
 * acceptable prefix and parses only that; both Str functions add the leading blank to unsigned
 * digits. The integer conversions round through roundHalfEven first and test the range afterwards.
 */
#include "convert.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace convert {

double Val(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString number;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number += text[i++];
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        number += text[i++];
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        number += text[i++];
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            number += text[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // An exponent counts only when a digit follows it: "2e+" stays 2. A d is read as e, so "1d3"
    // gives 1000.
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        QString exponent = "e";
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += text[j++];
        bool expDigits = false;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            exponent += text[j++];
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A number too large for a double gives 0, as text without a number does.
    if (!ok || !std::isfinite(value))
        return 0.0;
    return value;
}

QString Str(long long value) {
    const QString digits = QString::number(value);
    return value < 0 ? digits : " " + digits;
}

QString StrTrimmed(double value) {
    // The limit keeps the cast within long long; larger whole numbers take the path below.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    // Up to 15 significant digits, as the runtime printed doubles.
    QString text = QString::number(value, 'g', 15);
    text.replace("e+", "E+").replace("e-", "E-");
    // The zero before the point is dropped: 0.5 gives ".5" and -0.25 gives "-.25".
    if (text.startsWith("0."))
        text.remove(0, 1);
    else if (text.startsWith("-0."))
        text.remove(1, 1);
    return text;
}

QString Str(double value) {
    const QString text = StrTrimmed(value);
    return value < 0 ? text : " " + text;
}

double roundHalfEven(double value) {
    // nearbyint follows the thread's rounding mode, so the mode is set for this call and then put
    // back.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(mode);
    return r;
}

std::optional<std::int16_t> toInt16(double value) {
    const double r = roundHalfEven(value);
    // The rounded value is tested: 32767.4 fits as 32767, while 32767.5 becomes 32768 and gives
    // nothing. NaN and infinities give nothing either.
    if (!std::isfinite(r) || r < std::numeric_limits<std::int16_t>::min() ||
        r > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::optional<std::int32_t> toInt32(double value) {
    const double r = roundHalfEven(value);
    if (!std::isfinite(r) || r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

} // namespace convert
