/*
** find_nocase.cpp -- ASCII case-insensitive substring searches.
**
** Both search the text in place: no working copies, so a search costs one
** pass over the text and cannot fail for want of memory.  The candidates
** come from an exact search (strchr, or memchr over a text of known end)
** for one of the pattern's characters that have no letter case, which
** match only themselves; each candidate is then compared as a whole,
** ignoring case.
**
** Exports: FindNoCase; MatchesNoCase, FindMarkupNoCase (declared in
** reader_text.h).
*/
#include "reader.h"
#include "reader_text.h"

#include <string.h>

static bool IsAsciiLetter(char c)
{
    return AsciiUpper(c) != AsciiLower(c);
}

bool MatchesNoCase(const char* text, const char* pattern, size_t len)
{
    size_t i;

    for (i = 0; i < len; i++)
        if (AsciiUpper(text[i]) != AsciiUpper(pattern[i]))
            return false;
    return true;
}

/* Characters that stand in nearly every stretch of markup: a poor anchor. */
static bool IsMarkupChar(char c)
{
    return c == '<' || c == '>' || c == ' ' || c == '/' || c == '"' || c == '=';
}

/* Where in the pattern the anchor stands: the first caseless character
** that is not a markup character, else the first caseless one, else 0 (the
** pattern is all letters, and its first is looked for in both cases). */
static size_t ChooseAnchor(const char* pattern, size_t len)
{
    size_t found = len;
    size_t i;

    for (i = 0; i < len; i++) {
        if (IsAsciiLetter(pattern[i]))
            continue;
        if (!IsMarkupChar(pattern[i]))
            return i;
        if (found == len)
            found = i;
    }
    return found < len ? found : 0;
}

/* The next place at or after p holding c (in either case when c is a
** letter), before end or, when end is NULL, before the text's NUL. */
static const char* NextAnchor(const char* p, const char* end, char c)
{
    char upper = AsciiUpper(c);

    if (IsAsciiLetter(c)) {
        for (; end != NULL ? p < end : *p != '\0'; p++)
            if (AsciiUpper(*p) == upper)
                return p;
        return NULL;
    }
    if (end == NULL)
        return strchr(p, c);
    return (const char*)memchr(p, c, (size_t)(end - p));
}

/* The first place in text (up to end, or to its NUL when end is NULL)
** where the len > 0 characters of pattern stand, ignoring case. */
static const char* FindAnchored(const char* text, const char* end, const char* pattern, size_t len)
{
    size_t at = ChooseAnchor(pattern, len);
    const char* hit;
    size_t i;

    /* The text must reach the anchor's place before the search may start
    ** there. */
    for (i = 0; i < at; i++)
        if (end != NULL ? text + i >= end : text[i] == '\0')
            return NULL;
    for (hit = NextAnchor(text + at, end, pattern[at]); hit != NULL; hit = NextAnchor(hit + 1, end, pattern[at])) {
        if (end != NULL && (size_t)(end - (hit - at)) < len)
            return NULL;
        if (MatchesNoCase(hit - at, pattern, len))
            return hit - at;
    }
    return NULL;
}

const char* FindMarkupNoCase(const char* text, const char* end, const char* pattern, size_t len)
{
    return FindAnchored(text, end, pattern, len);
}

/* Accepts any two NUL-terminated texts.  Returns the position in text of
** the first occurrence of pattern ignoring ASCII letter case (text itself
** for an empty pattern), or NULL when there is none. */
const char* FindNoCase(const char* text, const char* pattern)
{
    size_t len;

    if (text == NULL || pattern == NULL)
        return NULL;
    len = strlen(pattern);
    if (len == 0)
        return text;
    return FindAnchored(text, NULL, pattern, len);
}
