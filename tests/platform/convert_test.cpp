/*
 * Checks conversions between text and numbers, and the rounding of numbers to 16 and 32 bit
 * integers, which gives no value when the result does not fit.
 */
#include "platform/convert/convert.h"

#include <gtest/gtest.h>

namespace {

struct ValCase {
    const char* text;
    double value;
};

// Leading blanks are skipped and reading stops at the first character that does not fit: "3e"
// lacks exponent digits and gives 3.
TEST(Convert, ValReadsTheLeadingNumber) {
    const ValCase cases[] = {
        {"1e3", 1000}, {"12abc", 12}, {"abc", 0}, {"", 0},     {"  42", 42}, {"-7", -7},
        {"2.5", 2.5},  {".5", 0.5},   {"3e", 3},  {"1E+2", 100}, {"+8x", 8}, {"- 3", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(convert::Val(c.text), c.value) << c.text;
}

TEST(Convert, StrPutsABlankBeforeNonNegativeNumbers) {
    EXPECT_EQ(convert::Str(5), " 5");
    EXPECT_EQ(convert::Str(0), " 0");
    EXPECT_EQ(convert::Str(-5), "-5");
    EXPECT_EQ(convert::Str(2.5), " 2.5");
    EXPECT_EQ(convert::Str(-0.25), "-.25");
    EXPECT_EQ(convert::StrTrimmed(2.0), "2");
}

TEST(Convert, RoundsHalfToEvenAndRefusesOverflow) {
    EXPECT_EQ(convert::toInt16(2.5), 2);
    EXPECT_EQ(convert::toInt16(3.5), 4);
    EXPECT_EQ(convert::toInt16(-2.5), -2);
    EXPECT_EQ(convert::toInt16(32767.4), 32767);
    // The half rounds to the even 32768, one past the limit, while 32767.4 rounds down to 32767.
    EXPECT_FALSE(convert::toInt16(32767.5).has_value());
    EXPECT_FALSE(convert::toInt16(40000).has_value());
    EXPECT_EQ(convert::toInt16(-32768), -32768);
    EXPECT_EQ(convert::toInt32(40000), 40000);
    EXPECT_FALSE(convert::toInt32(3e9).has_value());
}

} // namespace
