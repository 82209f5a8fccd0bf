/*
** find_text.cpp -- exact searches over a text of known end.
**
** The page scan looks for its section markers across the page, the block
** reader for its name marker; the standard library's strstr is tuned for
** that on every platform, and answers right as the known end is the NUL.
**
** Exports: FindExactText, FindEitherText (declared in reader_text.h).
*/
#include "reader_text.h"

#include <string.h>

/* The text's NUL stands at end, so strstr stops there by itself. */
const char* FindExactText(const char* text, const char* end, const char* pattern)
{
    return text < end ? strstr(text, pattern) : NULL;
}

const char* FindEitherText(const char* text, const char* end, const char* first, const char* second,
                           bool* isFirst)
{
    const char* a = FindExactText(text, end, first);
    const char* b = FindExactText(text, end, second);

    *isFirst = a != NULL && (b == NULL || a <= b);
    return *isFirst ? a : b;
}
