/*
** read_number.cpp -- one number out of a quote cell's text.
**
** Cells mix numbers with other matter: thousands separators ("5,012,300"),
** signs, percentages in parentheses ("0.72 (0.85%)") and prices written as
** fractions ("5 1/4", "3/8").  Whatever cannot be read comes out as 0.
** Every value passes through a 32-bit float, so results carry single
** precision.
**
** Exports: ReadNumber.
*/
#include "reader.h"
#include "reader_text.h"

#include <float.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

/* Work copy: texts of up to 99 characters and their NUL; a longer text is
** read by its first 99, which hold any number a quote cell carries. */
#define NUMBER_WORK_SIZE 100
/* Digit groups: "5 1/4" uses three, and no form we read looks past the
** third ("1 2 3/4" reads 0), so digits in any later group are ignored. */
#define GROUP_COUNT 3
/* Normalised text: a sign and at most 11 integer digits, a point and six
** decimals ("+4294967294.000000" is the longest) fit well inside. */
#define NORMAL_TEXT_SIZE 52

/* Append one decimal digit to a group.  A run too long for 32 bits
** saturates at INT32_MAX: the value stays the largest one we can hold
** instead of wrapping to a small or negative figure. */
static void AddDigit(int32_t* group, int digit)
{
    /* Below INT32_MAX / 10 any digit fits; only near the top is the digit
    ** itself weighed. */
    if (*group < INT32_MAX / 10 || *group <= (INT32_MAX - digit) / 10)
        *group = *group * 10 + digit;
    else
        *group = INT32_MAX;
}

/* Integers up to 2^24 are floats exactly, and so is every power of ten up
** to 10^10 (5^10 < 2^24).  A decimal number whose digits, read as one
** integer, stay within 2^24 and that has at most ten decimals is then
** their quotient; IEEE division rounds that quotient exactly as strtof
** rounds the decimal text, as long as float arithmetic is done in float
** precision (FLT_EVAL_METHOD 0). */
#define EXACT_FLOAT_INT (1u << 24)
static const float s_exactPowersOfTen[] = {
    1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f
};
#define EXACT_DECIMALS_MAX (int)(sizeof s_exactPowersOfTen / sizeof s_exactPowersOfTen[0] - 1)
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
#define FLOAT_QUOTIENT_EXACT true
#else
#define FLOAT_QUOTIENT_EXACT false
#endif

/* The float nearest digits / 10^decimals, when one division gives it
** exactly (trailing zeros dropped first: 19375000 / 10^6 is 19375 / 10^3).
** False when the digits or the decimals are too many for that. */
static bool ExactDecimal(uint64_t digits, int decimals, float* value)
{
    if (!FLOAT_QUOTIENT_EXACT)
        return false;
    while (decimals > 0 && digits % 10 == 0) {
        digits /= 10;
        decimals--;
    }
    if (digits > EXACT_FLOAT_INT || decimals > EXACT_DECIMALS_MAX)
        return false;
    *value = (float)(uint32_t)digits / s_exactPowersOfTen[decimals];
    return true;
}

/* The decimal number in [start, end) as strtof reads it, its thousands
** separators left out: digits and at most one '.', at most 99 of them. */
static float ReadDecimalText(const char* start, const char* end)
{
    char number[NUMBER_WORK_SIZE];
    size_t n = 0;

    for (; start < end; start++)
        if (*start != ',')
            number[n++] = *start;
    number[n] = '\0';
    return strtof(number, NULL);
}

/* Read one decimal number from the cleaned work copy the way "%f" would:
** leading white space skipped, then digits with at most one '.'.  A ','
** still in the copy stands between two digits (a thousands separator) and
** is skipped.  Returns 0 when no digit can be read; otherwise the float
** nearest the number, by one division where that is exact, else strtof. */
static float ScanDecimal(const char* work)
{
    bool point = false;
    bool digit = false;
    uint64_t digits = 0;        /* all the digits as one integer, while small */
    int decimals = 0;
    float value;
    const char* start;
    const char* p = work;

    while (IsAsciiSpace(*p))
        p++;
    for (start = p;; p++) {
        if (IsAsciiDigit(*p)) {
            digit = true;
            if (point)
                decimals++;
            /* Past 2^24 the digits are read by strtof, so stop there. */
            if (digits <= EXACT_FLOAT_INT)
                digits = digits * 10 + (uint64_t)(*p - '0');
        } else if (*p == '.' && !point) {
            point = true;
        } else if (*p != ',') {
            break;
        }
    }
    if (!digit)
        return 0.0f;
    if (digits <= EXACT_FLOAT_INT && ExactDecimal(digits, decimals, &value))
        return value;
    return ReadDecimalText(start, p);
}

/* Millionths: "%f" prints six decimals. */
#define MICRO 1000000
/* The float that strtof reads back from whole + num / den printed by
** "%f", found without the text where that is sure: when the exact sum has
** at most six decimals, and whole and num stay within 2^24, the double
** sum lies within 2^-27 of it, far inside the half of 10^-6 that "%f"
** rounds to, so the text shows the exact sum.  den > 0, num >= 0. */
static bool ExactFraction(int32_t whole, int32_t num, int32_t den, float* value)
{
    int64_t scaled = (int64_t)num * MICRO;

    if (whole > (int32_t)EXACT_FLOAT_INT || num > (int32_t)EXACT_FLOAT_INT || scaled % den != 0)
        return false;
    return ExactDecimal((uint64_t)whole * MICRO + (uint64_t)(scaled / den), 6, value);
}

/* The work copy's byte after position i, as it stood in the caller's text
** before any change: the copy holds the text's first 99 characters. */
static char NextInCopy(const char* text, size_t i)
{
    return i + 1 < NUMBER_WORK_SIZE - 1 ? text[i + 1] : '\0';
}

/* Accepts any NUL-terminated text; the caller's text is not changed.
**   "84.50" 84.5, "+0.52 (+0.61%)" 0.52, "1,234.50" 1234.5, ".5" 0.5
**   "5,012,300" 5012300, "12 34" 12, "1e5" 15
**   "5 1/4" 5.25, "-3/8" -0.375, "1/2/3" 1.666667, "1/0" 0
**   a '-' anywhere negates: "5-" -5, "83.90 - 84.85" -83.9
**   "N/A", "abc", "" 0
** Returns the value as a float widened to double.  The work copy is made
** as the text is read: each byte goes in as the scan leaves it. */
double ReadNumber(const char* text)
{
    char work[NUMBER_WORK_SIZE];
    int32_t group[GROUP_COUNT] = { 0 };
    int g = 0;                  /* current digit group, may pass the last */
    int slashGroup = 0;         /* group current after the last '/', 0: none */
    bool negative = false;
    bool decimal = false;
    char normal[NORMAL_TEXT_SIZE];
    char sign;
    float result = 0.0f;
    size_t i;
    char c;
    char prev = '\0';           /* the byte before, as it now stands in the copy */

    for (i = 0; i < NUMBER_WORK_SIZE - 1 && text[i] != '\0'; i++) {
        c = text[i];
        switch (c) {
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
            if (g < GROUP_COUNT)
                AddDigit(&group[g], c - '0');
            break;
        case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
            if (IsAsciiDigit(prev))
                g++;
            break;
        case '.':
            g++;
            decimal = true;
            break;
        case '/':
            g++;
            slashGroup = g;
            break;
        case '-':
            negative = true;
            c = ' ';
            break;
        case ',':
            /* Between two digits it is a thousands separator: leave it for
            ** the decimal scan to skip ("1,234.50").  The digits on both
            ** sides go on into the same group either way. */
            if (IsAsciiDigit(prev) && IsAsciiDigit(NextInCopy(text, i)))
                break;
            c = ' ';
            break;
        default:                /* '+', '%', '(', ')', '$', letters, ... */
            c = ' ';
            break;
        }
        work[i] = c;
        prev = c;
    }
    work[i] = '\0';

    if (decimal) {
        result = ScanDecimal(work);
        return negative ? result * -1.0 : result;
    }

    switch (slashGroup) {
    case 0:
        /* The integer as a float, rounded to nearest as strtof would round
        ** its decimal text; "-0" keeps its sign. */
        result = (float)group[0];
        return negative ? -result : result;
    case 1:
    case 2:
        break;
    default:                    /* "1 2 3/4", "1/2/3/4": no form we know */
        return 0.0;
    }

    /* A fraction: the quotient printed with six decimals, then read back,
    ** as the page's fractions have always been rounded.  Fractions of
    ** short decimals ("3/8", "19 1/4") skip the text. */
    if (slashGroup == 1 && group[1] > 0) {
        if (ExactFraction(0, group[0], group[1], &result))
            return negative ? -result : result;
        sign = negative ? '-' : '+';
        snprintf(normal, sizeof normal, "%c%f", sign, (double)group[0] / group[1]);
        return strtof(normal, NULL);
    }
    if (slashGroup == 2 && group[2] > 0) {
        if (ExactFraction(group[0], group[1], group[2], &result))
            return negative ? -result : result;
        sign = negative ? '-' : '+';
        snprintf(normal, sizeof normal, "%c%f", sign, group[0] + (double)group[1] / group[2]);
        return strtof(normal, NULL);
    }
    return 0.0;
}
