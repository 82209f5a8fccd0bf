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

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

/* Work copy: texts of up to 99 characters and their NUL; a longer text is
** read by its first 99, which hold any number a quote cell carries. */
#define NUMBER_WORK_SIZE 100
/* Digit groups: "5 1/4" uses three; digits in an eleventh or later group
** are ignored, as no form we read ever looks past the third. */
#define GROUP_COUNT 10
/* Normalised text: a sign and at most 11 integer digits, a point and six
** decimals ("+4294967294.000000" is the longest) fit well inside. */
#define NORMAL_TEXT_SIZE 52

/* Append one decimal digit to a group.  A run too long for 32 bits
** saturates at INT32_MAX: the value stays the largest one we can hold
** instead of wrapping to a small or negative figure. */
static void AddDigit(int32_t* group, int digit)
{
    if (*group > (INT32_MAX - digit) / 10)
        *group = INT32_MAX;
    else
        *group = *group * 10 + digit;
}

/* Read one decimal number from the cleaned work copy the way "%f" would:
** leading white space skipped, then digits with at most one '.'.  A ','
** still in the copy stands between two digits (a thousands separator) and
** is skipped.  Returns 0 when no digit can be read. */
static float ScanDecimal(const char* work)
{
    char number[NUMBER_WORK_SIZE];
    size_t n = 0;
    bool point = false;
    bool digit = false;
    const char* p = work;

    while (IsAsciiSpace(*p))
        p++;
    for (;; p++) {
        if (IsAsciiDigit(*p)) {
            number[n++] = *p;
            digit = true;
        } else if (*p == '.' && !point) {
            number[n++] = *p;
            point = true;
        } else if (*p != ',') {
            break;
        }
    }
    number[n] = '\0';
    if (!digit)
        return 0.0f;
    return strtof(number, NULL);
}

/* Without a decimal point: the integer in group 0 when no '/' was met,
** else the fraction of group 0 over group 1, or group 0 and group 1 over
** group 2, printed with six decimals and read back, so that a fraction
** is the price its six-decimal text reads as (1/3 as 0.333333, not the
** nearest float to a third); 0 for a divisor below 1 and for
** more than two slashed groups ("1 2 3/4", "1/2/3/4"). */
static float ReadNormalForm(const int32_t* group, int slashGroup, bool negative)
{
    char normal[NORMAL_TEXT_SIZE];
    char sign = negative ? '-' : '+';
    float result = 0.0f;

    /* An integer converts straight to the float nearest it (the
    ** conversion rounds to nearest, as reading its digits back would),
    ** with the sign of the text, "-0" too. */
    if (slashGroup == 0) {
        result = (float)group[0];
        return negative ? -result : result;
    }
    normal[0] = '\0';
    switch (slashGroup) {
    case 1:
        if (group[1] > 0)
            snprintf(normal, sizeof normal, "%c%f", sign, (double)group[0] / group[1]);
        break;
    case 2:
        if (group[2] > 0)
            snprintf(normal, sizeof normal, "%c%f", sign, group[0] + (double)group[1] / group[2]);
        break;
    default:                    /* "1 2 3/4", "1/2/3/4": no form we know */
        break;
    }
    if (normal[0] != '\0')
        result = strtof(normal, NULL);
    return result;
}

/* Accepts any NUL-terminated text; the caller's text is not changed.
**   "84.50" 84.5, "+0.52 (+0.61%)" 0.52, "1,234.50" 1234.5, ".5" 0.5
**   "5,012,300" 5012300, "12 34" 12, "1e5" 15
**   "5 1/4" 5.25, "-3/8" -0.375, "1/2/3" 1.666667, "1/0" 0
**   a '-' anywhere negates: "5-" -5, "83.90 - 84.85" -83.9
**   "N/A", "abc", "" 0
** Returns the value as a float widened to double. */
double ReadNumber(const char* text)
{
    char work[NUMBER_WORK_SIZE];
    int32_t group[GROUP_COUNT] = { 0 };
    int g = 0;                  /* current digit group, may pass the last */
    int slashGroup = 0;         /* group current after the last '/', 0: none */
    bool negative = false;
    bool decimal = false;
    float result;
    size_t i;
    char c, prev;

    CopyText(work, sizeof work, text);
    for (i = 0; work[i] != '\0'; i++) {
        c = work[i];
        prev = (i == 0) ? c : work[i - 1];  /* as it now stands in the copy */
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
            work[i] = ' ';
            break;
        case ',':
            /* Between two digits it is a thousands separator: leave it for
            ** the decimal scan to skip ("1,234.50").  The digits on both
            ** sides go on into the same group either way. */
            if (IsAsciiDigit(prev) && IsAsciiDigit(work[i + 1]))
                break;
            work[i] = ' ';
            break;
        default:                /* '+', '%', '(', ')', '$', letters, ... */
            work[i] = ' ';
            break;
        }
    }

    if (decimal) {
        result = ScanDecimal(work);
        return negative ? result * -1.0 : result;
    }

    return ReadNormalForm(group, slashGroup, negative);
}
