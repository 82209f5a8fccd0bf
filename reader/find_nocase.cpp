/*
** find_nocase.cpp -- ASCII case-insensitive substring search.
**
** Searches the text in place: no working copies, so a search costs one
** pass over the text (and a comparison at each place holding the anchor)
** and cannot fail for want of memory.  The candidates
** come from an exact search (strchr) for one of the pattern's characters
** that have no letter case, which match only themselves; each candidate is
** then compared as a whole, ignoring case.
**
** A section's row search looks for tags, and a tag's '<' stands every few
** bytes: FindMarkupNoCase, for a text of known end, instead tests eight
** bytes at a time for the pattern's first two characters together, which
** few places hold, with no call per tag.
**
** Exports: FindNoCase; MatchesNoCase, NoCaseAnchor, FindMarkupNoCase
** (declared in reader_text.h).
*/
#include "reader.h"
#include "reader_text.h"

#include <stdint.h>
#include <string.h>

static bool IsAsciiLetter(char c)
{
    return AsciiUpper(c) != AsciiLower(c);
}

/* Does pattern (its first len characters) stand at text, ignoring case?
** Stops at the text's NUL, which no pattern character matches. */
bool MatchesNoCase(const char* text, const char* pattern, size_t len)
{
    size_t i;

    for (i = 0; i < len; i++)
        if (AsciiUpper(text[i]) != AsciiUpper(pattern[i]))
            return false;
    return true;
}

/* The first occurrence of a pattern made of letters only: a plain scan. */
static const char* FindLetters(const char* text, const char* pattern, size_t len)
{
    char upper = AsciiUpper(pattern[0]);
    const char* p;

    for (p = text; *p != '\0'; p++)
        if (AsciiUpper(*p) == upper && MatchesNoCase(p, pattern, len))
            return p;
    return NULL;
}

/* Bytes looked at one by one for the next anchor before strchr is called:
** where anchors stand close together (a page of ':' or '.') a call per
** anchor would cost more than the bytes between them. */
#define NEAR_ANCHOR_SPAN 16

/* The next place at or after text holding c, or NULL at the text's end. */
static const char* NextAnchor(const char* text, char c)
{
    size_t i;

    for (i = 0; i < NEAR_ANCHOR_SPAN; i++) {
        if (text[i] == c)
            return text + i;
        if (text[i] == '\0')
            return NULL;
    }
    return strchr(text + NEAR_ANCHOR_SPAN, c);
}

/* Characters that stand in nearly every stretch of markup: a poor anchor. */
static bool IsMarkupChar(char c)
{
    return c == '<' || c == '>' || c == ' ' || c == '/' || c == '"' || c == '=';
}

/* Where in the pattern the anchor stands: the first caseless character
** that is not a markup character, else the first caseless one, else -1
** (the pattern is all letters). */
int NoCaseAnchor(const char* pattern, size_t len)
{
    int found = -1;
    size_t i;

    for (i = 0; i < len; i++) {
        if (IsAsciiLetter(pattern[i]))
            continue;
        if (!IsMarkupChar(pattern[i]))
            return (int)i;
        if (found < 0)
            found = (int)i;
    }
    return found;
}

/* Accepts any two NUL-terminated texts.  Returns the position in text of
** the first occurrence of pattern ignoring ASCII letter case (text itself
** for an empty pattern), or NULL when there is none. */
const char* FindNoCase(const char* text, const char* pattern)
{
    size_t len, at, i;
    int anchor;
    const char* hit;

    if (text == NULL || pattern == NULL)
        return NULL;
    len = strlen(pattern);
    if (len == 0)
        return text;
    anchor = NoCaseAnchor(pattern, len);
    if (anchor < 0)
        return FindLetters(text, pattern, len);
    at = (size_t)anchor;

    /* The text must reach the anchor's place before strchr may start there. */
    for (i = 0; i < at; i++)
        if (text[i] == '\0')
            return NULL;
    for (hit = strchr(text + at, pattern[at]); hit != NULL; hit = NextAnchor(hit + 1, pattern[at]))
        if (MatchesNoCase(hit - at, pattern, len))
            return hit - at;
    return NULL;
}

/* Bytes tested at once by FindMarkupNoCase: one 64-bit word. */
#define WORD_BYTES 8

static uint64_t LoadWord(const char* p)
{
    uint64_t w;

    memcpy(&w, p, sizeof w);
    return w;
}

/* The byte c in every byte of a word. */
static uint64_t RepeatByte(unsigned char c)
{
    return 0x0101010101010101ull * c;
}

/* The high bit of every byte of x that is zero, and of no other: each
** byte's low seven bits plus 0x7f cannot carry into the next byte. */
static uint64_t ZeroBytes(uint64_t x)
{
    const uint64_t low7 = 0x7f7f7f7f7f7f7f7full;

    return ~(((x & low7) + low7) | x | low7);
}

/* A byte and the bit that folds its letter case: the bytes of a word w
** with (w | fold) == match are exactly those equal to c ignoring ASCII
** case (letters differ from their other case only in bit 0x20). */
static void CaseFold(char c, uint64_t* fold, uint64_t* match)
{
    unsigned char bit = IsAsciiLetter(c) ? 0x20 : 0;

    *fold = RepeatByte(bit);
    *match = RepeatByte((unsigned char)(c | bit));
}

/* The first two pattern characters, folded as CaseFold says. */
struct PairTest {
    uint64_t fold0, match0, fold1, match1;
};

/* The high bit of each byte of the word at p where the pair may begin. */
static uint64_t PairsAt(const PairTest* t, const char* p)
{
    return ZeroBytes((LoadWord(p) | t->fold0) ^ t->match0) & ZeroBytes((LoadWord(p + 1) | t->fold1) ^ t->match1);
}

const char* FindMarkupNoCase(const char* text, const char* end, const char* pattern, size_t len)
{
    PairTest pair;
    const char* p = text;
    size_t i;

    CaseFold(pattern[0], &pair.fold0, &pair.match0);
    CaseFold(pattern[1], &pair.fold1, &pair.match1);
    /* The word read at p + 1 reaches at most end itself, the NUL. */
    for (; end - p >= WORD_BYTES; p += WORD_BYTES) {
        if (PairsAt(&pair, p) == 0)
            continue;
        for (i = 0; i < WORD_BYTES; i++)
            if (MatchesNoCase(p + i, pattern, len))
                return p + i;
    }
    for (; p < end; p++)
        if (MatchesNoCase(p, pattern, len))
            return p;
    return NULL;
}
