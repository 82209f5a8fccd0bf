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

/* len is the pattern's strlen: strstr measures it again. */
const char* FindExactText(const char* text, const char* end, const char* pattern, size_t len)
{
    (void)len;
    return text < end ? strstr(text, pattern) : NULL;
}

const char* FindEitherText(const char* text, const char* end, const char* first, size_t firstLen,
                           const char* second, size_t secondLen, bool* isFirst)
{
    const char* a = FindExactText(text, end, first, firstLen);
    const char* b = FindExactText(text, end, second, secondLen);

    *isFirst = a != NULL && (b == NULL || a <= b);
    return *isFirst ? a : b;
}
