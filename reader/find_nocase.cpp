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
** Exports: FindNoCase; MatchesNoCase (declared in reader_text.h).
*/
#include "reader.h"
#include "reader_text.h"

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
static int NoCaseAnchor(const char* pattern, size_t len)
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
