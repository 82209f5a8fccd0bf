/*
** Cell texts to numbers.  Expected values are written as floats: every
** result passes through a 32-bit float and is compared exactly.
*/
#include "array_size.h"
#include "reader.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string>

// Checks what ReadNumber makes of cell texts: decimals, grouped integers, fractions, and texts
// that are too long or too large. Most tests fill a table of texts with expected floats and pass
// it through CHECK_CASES to CheckNumberCases, which calls ReadNumber on each text. The last two
// tests call it directly, for infinity and for the caller's buffer.
struct NumberCase {
    std::string text;
    float value;
};

static void CheckNumberCases(const NumberCase* cases, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        SCOPED_TRACE("text '" + cases[i].text + "'");
        EXPECT_EQ(ReadNumber(cases[i].text.c_str()), (double)cases[i].value);
    }
}

#define CHECK_CASES(cases) CheckNumberCases(cases, ARRAY_SIZE(cases))

TEST(ReadNumber, ReadsDecimalsAtFloatPrecision)
{
    static const NumberCase cases[] = {
        { "84.50", 84.5f },
        { "84.23", 84.23f },            /* 84.2300033569... as a double */
        { "-1.25", -1.25f },
        { "+0.52 (+0.61%)", 0.52f },
        { "0.72 (0.85%)", 0.72f },
        { "0.85%", 0.85f },
        { "$12.00", 12.0f },
        { " \t\n\v\f\r7.5", 7.5f },
        { ".5", 0.5f },
        { "5.", 5.0f },
        { "1.2.3", 1.2f },
        { "1/2.5", 1.0f },              /* the '/' ends the number */
        { "5-", -5.0f },
        { "83.90 - 84.85", -83.9f },    /* a '-' anywhere negates */
        { ".", 0.0f },
        { "N/A.", 0.0f },
    };
    CHECK_CASES(cases);
}

TEST(ReadNumber, ReadsIntegersThroughTheirDigitGroups)
{
    // With no point or slash the first group is the result: a blank ends it, so "12 34" gives 12,
    // but a letter does not, so the digits of "1e5" join to 15.
    static const NumberCase cases[] = {
        { "1,234", 1234.0f },
        { "12,345,678", 12345678.0f },
        { "123,456,789", 123456792.0f }, /* float rounding */
        { "5,012,300", 5012300.0f },
        { "5, 6", 56.0f },              /* the comma was blanked: no new group */
        { "12 34", 12.0f },
        { "1e5", 15.0f },
        { "-42", -42.0f },
        { "N/A", 0.0f },
        { "", 0.0f },
        { "abc", 0.0f },
        { "\xb7" "7\xa0" "8", 78.0f },  /* bytes above 0x7f are not white space */
    };
    CHECK_CASES(cases);
}

TEST(ReadNumber, ReadsFractions)
{
    // The groups around the last slash form the fraction and one group before them is the whole
    // number: "1/2/3" is 1 + 2/3. With two groups before the fraction, as in "1 2 3/4", the result
    // is 0.
    static const NumberCase cases[] = {
        { "5 1/4", 5.25f },
        { "1/4", 0.25f },
        { "-3/8", -0.375f },
        { "1/3", 0.333333f },           /* six decimals, then float */
        { "5 /4", 5.0f },               /* 5 + 0/4 */
        { "5/ 4", 1.25f },
        { "1/0", 0.0f },
        { "1/2/3", 1.666667f },
        { "1 2 3/4", 0.0f },
        { "1/2/3/4", 0.0f },
    };
    CHECK_CASES(cases);
}

TEST(ReadNumber, TakesACommaBetweenDigitsAsAThousandsSeparatorBeforeADecimalPoint)
{
    static const NumberCase cases[] = {
        { "1,234.50", 1234.5f },
        { "10,453.92", 10453.92f },
        { "-1,234,567.25", -1234567.25f },
        { "1.2,5", 1.25f },             /* between two digits anywhere in the number */
        { "1,,234.50", 1.0f },          /* not between two digits: it ends the number */
        { "1 ,234.50", 1.0f },
        { "1, 234.50", 1.0f },
        { ",5.5", 5.5f },
        { "5.5,", 5.5f },
    };
    CHECK_CASES(cases);
}

TEST(ReadNumber, ReadsOnlyTheFirst99Characters)
{
    // After 97 blanks only "12" falls within the 99 characters; the point is cut off, so the text
    // reads as the integer 12.
    static const NumberCase cases[] = {
        { std::string(98, ' ') + "12", 1.0f },
        { std::string(97, ' ') + "12345.5", 12.0f },
        { std::string(99, ' ') + "-5", 0.0f },      /* the '-' is cut off too */
        { std::string(300, 'x'), 0.0f },
    };
    CHECK_CASES(cases);
}

TEST(ReadNumber, IgnoresDigitsBeyondTheTenthGroup)
{
    static const NumberCase cases[] = {
        { "0 1 2 3 4 5 6 7 8 9 10 11 12 13", 0.0f },
        { "1.2.3.4.5.6.7.8.9.10.11.12.13.14.15", 1.2f },
        { "1/2 3 4 5 6 7 8 9 10 11 12 13 14", 0.5f },
        { "1 2 3 4 5 6 7 8 9 10 11 12 13 14/2", 0.0f },   /* slash group 14 */
    };
    CHECK_CASES(cases);
}

TEST(ReadNumber, SaturatesADigitRunBeyond32Bits)
{
    // Each digit run stops at 2147483647 before any arithmetic, so "99999999999/3" is 2147483647 /
    // 3. In the last case the whole number gains a fraction of 1, a sum that would turn negative
    // if it wrapped in 32 bits.
    static const NumberCase cases[] = {
        { "2147483647", 2147483648.0f },            /* INT32_MAX, rounded to float */
        { "4294967296", 2147483648.0f },
        { "99,999,999,999,999,999,999", 2147483648.0f },
        { "-99999999999", -2147483648.0f },
        { "99999999999/3", 715827882.333333f },
        { "1/99999999999", 0.0f },                  /* 1/INT32_MAX is 0.000000 */
        { "99999999999 99999999999/99999999999", 2147483648.0f },
    };
    CHECK_CASES(cases);
}

TEST(ReadNumber, ReadsADecimalTooLargeForAFloatAsInfinity)
{
    // Sixty nines are about 1e60, which a double holds but a float, ending near 3.4e38, does not:
    // the infinity comes from the float step.
    std::string nines(60, '9');

    EXPECT_EQ(ReadNumber((nines + ".5").c_str()), INFINITY);
    EXPECT_EQ(ReadNumber(("-" + nines + ".5").c_str()), -INFINITY);
}

TEST(ReadNumber, LeavesTheCallersTextAsItWas)
{
    const std::string original = "-1,234.50 (+5%)";
    std::string text = original;

    ReadNumber(text.c_str());
    EXPECT_EQ(text, original);
}
