/*
** find_text.cpp -- exact searches over a text of known end.
**
** The page scan looks for its long section markers across the whole page;
** the standard library's Boyer-Moore-Horspool search skips ahead by up to
** a marker's length at each step, and stops at the end it is given.
**
** Exports: FindExactText, FindEitherText (declared in reader_text.h).
*/
#include "reader_text.h"

#include <algorithm>
#include <functional>

const char* FindExactText(const char* text, const char* end, const char* pattern, size_t len)
{
    const char* hit;

    if (text >= end)
        return NULL;
    hit = std::search(text, end, std::boyer_moore_horspool_searcher<const char*>(pattern, pattern + len));
    return hit != end ? hit : NULL;
}

/* The second pattern is looked for only where it would begin before the
** first one found, so the two searches together cross the text once. */
const char* FindEitherText(const char* text, const char* end, const char* first, size_t firstLen,
                           const char* second, size_t secondLen, bool* isFirst)
{
    const char* a = FindExactText(text, end, first, firstLen);
    const char* limit = end;
    const char* b;

    if (a != NULL && (size_t)(end - a) > secondLen - 1)
        limit = a + secondLen - 1;
    b = FindExactText(text, limit, second, secondLen);
    *isFirst = b == NULL;
    return b != NULL ? b : a;
}
