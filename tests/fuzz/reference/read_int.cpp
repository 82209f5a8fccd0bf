/*
** read_int.cpp -- a bounded decimal integer reader.
**
** Accepts what "%d" accepts (leading white space, an optional sign, one or
** more digits, stopping at the first non-digit) but never overflows: page
** texts can carry any number of digits, and "%d" on an out-of-range value
** is undefined.
**
** Exports: ReadBoundedInt (declared in reader_text.h).
*/
#include "reader_text.h"

#include <stdint.h>

bool ReadBoundedInt(const char* text, int* value)
{
    const char* p = text;
    bool negative = false;
    /* Magnitude limit: INT32_MAX, or one more for a negative number. */
    int64_t limit = INT32_MAX;
    int64_t n = 0;

    while (IsAsciiSpace(*p))
        p++;
    if (*p == '+' || *p == '-') {
        negative = (*p == '-');
        p++;
    }
    if (!IsAsciiDigit(*p))
        return false;
    if (negative)
        limit += 1;
    for (; IsAsciiDigit(*p); p++) {
        /* n stays at or below limit, so n * 10 + 9 always fits int64_t. */
        n = n * 10 + (*p - '0');
        if (n > limit)
            n = limit;
    }
    *value = (int)(negative ? -n : n);
    return true;
}
