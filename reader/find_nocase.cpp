/*
** find_nocase.cpp -- ASCII case-insensitive substring searches.
**
** Both search the text in place: no working copies, so a search cannot
** fail for want of memory.  When the pattern holds a character with no
** letter case, which matches only itself, the candidates come from an
** exact search for it (strchr, or memchr over a text of known end); a
** pattern of letters only has a candidate at every place.  Each candidate
** is compared as a whole, ignoring case.
**
** Exports: FindNoCase; MatchesNoCase, FindTextNoCase (declared in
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

/* Characters that stand in every tag or between most words: a poor
** anchor.  ('/' is not one: only end tags and paths hold it, so a row end
** "</tr>" is found by its '/'.) */
static bool IsMarkupChar(char c)
{
    return c == '<' || c == '>' || c == ' ' || c == '"' || c == '=';
}

/* Where in the pattern the anchor stands: the first caseless character
** that is not a markup character, else the first caseless one, else 0 (the
** pattern is all letters: the search then compares at every place). */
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

/* Also FindNoCase's search, with end NULL: up to the text's NUL.  Each
** place holding the anchor is compared as a whole; a pattern of letters
** only is compared at every place. */
const char* FindTextNoCase(const char* text, const char* end, const char* pattern, size_t len)
{
    size_t at = ChooseAnchor(pattern, len);
    char anchor = pattern[at];
    bool letters = IsAsciiLetter(anchor);
    const char* p;
    size_t i;

    /* The text must reach the anchor's place before the search may start
    ** there. */
    for (i = 0; i < at; i++)
        if (end != NULL ? text + i >= end : text[i] == '\0')
            return NULL;
    for (p = text + at;; p++) {
        if (letters)
            p = (end != NULL ? p < end : *p != '\0') ? p : NULL;
        else if (end == NULL)
            p = strchr(p, anchor);
        else
            p = (const char*)memchr(p, anchor, (size_t)(end - p));
        if (p == NULL || (end != NULL && (size_t)(end - (p - at)) < len))
            return NULL;
        if (MatchesNoCase(p - at, pattern, len))
            return p - at;
    }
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
    return FindTextNoCase(text, NULL, pattern, len);
}
