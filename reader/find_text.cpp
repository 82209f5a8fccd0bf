/*
** find_text.cpp -- searches over a text of known end, a block at a time.
**
** The page scan and the block reader search long stretches of markup for
** short markers whose first characters are common ones ('<', '.'): a call
** per '<' would cost more than the bytes between them.  These searches
** screen sixteen bytes at a time by the pattern's first three characters
** (block_test.h) and compare the whole pattern only where all three stand.
** Both take a text [text, end) that holds no NUL, with *end its NUL, and
** give the same answer as strstr (or FindNoCase) on it.
**
** Exports: FindExactText, FindMarkupNoCase, FindEitherText (declared in
** reader_text.h).
*/
#include "reader.h"
#include "reader_text.h"
#include "block_test.h"

#include <string.h>

/* Does the whole pattern stand at p, within the text? */
static bool PatternAt(const char* p, const char* end, const char* pattern, size_t len, bool ignoreCase)
{
    if ((size_t)(end - p) < len)
        return false;
    return ignoreCase ? MatchesNoCase(p, pattern, len) : memcmp(p, pattern, len) == 0;
}

/* The first place in [text, end) where pattern stands, exactly or
** ignoring case: the blocks screened by the pattern's first two
** characters, then the last few bytes one by one. */
static inline const char* FindScreened(const char* text, const char* end, const char* pattern, size_t len,
                                       bool ignoreCase)
{
    PrefixTest test;
    const char* p = text;
    const char* hit;
    BlockBits bits[STEP_BLOCKS];
    uint64_t mask;
    int b;

    SetUpPrefixTest(&test, pattern, ignoreCase);
    /* A step's test reads PREFIX_COLUMNS - 1 bytes past it: stay short
    ** of end. */
    for (; (size_t)(end - p) >= STEP_BYTES + PREFIX_COLUMNS - 1; p += STEP_BYTES) {
        for (b = 0; b < STEP_BLOCKS; b++)
            bits[b] = PrefixBits(&test, p + b * BLOCK_BYTES, ignoreCase);
        for (mask = StepMask(bits); mask != 0; mask &= mask - 1) {
            hit = p + LowestBit(mask);
            if (PatternAt(hit, end, pattern, len, ignoreCase))
                return hit;
        }
    }
    for (; p < end; p++)
        if (PatternAt(p, end, pattern, len, ignoreCase))
            return p;
    return NULL;
}

const char* FindExactText(const char* text, const char* end, const char* pattern, size_t len)
{
    return FindScreened(text, end, pattern, len, false);
}

const char* FindMarkupNoCase(const char* text, const char* end, const char* pattern, size_t len)
{
    return FindScreened(text, end, pattern, len, true);
}

/* Both patterns' prefixes screened in one pass: the bytes are loaded once
** for the two tests. */
const char* FindEitherText(const char* text, const char* end, const char* first, size_t firstLen,
                           const char* second, size_t secondLen, bool* isFirst)
{
    PrefixTest a, b;
    const char* p = text;
    const char* hit;
    BlockBits bits[STEP_BLOCKS];
    uint64_t mask;
    int k;

    SetUpPrefixTest(&a, first, false);
    SetUpPrefixTest(&b, second, false);
    for (; (size_t)(end - p) >= STEP_BYTES + PREFIX_COLUMNS - 1; p += STEP_BYTES) {
        for (k = 0; k < STEP_BLOCKS; k++)
            bits[k] = BitsOr(PrefixBits(&a, p + k * BLOCK_BYTES, false), PrefixBits(&b, p + k * BLOCK_BYTES, false));
        for (mask = StepMask(bits); mask != 0; mask &= mask - 1) {
            hit = p + LowestBit(mask);
            *isFirst = PatternAt(hit, end, first, firstLen, false);
            if (*isFirst || PatternAt(hit, end, second, secondLen, false))
                return hit;
        }
    }
    for (; p < end; p++) {
        *isFirst = PatternAt(p, end, first, firstLen, false);
        if (*isFirst || PatternAt(p, end, second, secondLen, false))
            return p;
    }
    return NULL;
}
