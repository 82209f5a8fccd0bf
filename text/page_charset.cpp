/*
** page_charset.cpp -- the charset a response's Content-Type declares.
**
** Exports: CharsetOfContentType, g_pageCharset.
*/
#include "page_charset.h"

#include <string.h>

#include "array_size.h"

PageCharset g_pageCharset = PAGE_CHARSET_NONE;

/* ASCII letter case folded, the only folding a header needs. */
static char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}

/* Do the n bytes at text equal the lower-case word, ignoring case? */
static bool IsWordNoCase(const char* text, size_t n, const char* word)
{
    if (strlen(word) != n)
        return false;
    for (size_t k = 0; k < n; k++)
        if (FoldCase(text[k]) != word[k])
            return false;
    return true;
}

/* The bounds of text[start, end) with blanks and tabs taken off both ends
** and then, if it is quoted, its two quotes. */
static void Trim(const char* text, size_t* start, size_t* end)
{
    while (*start < *end && (text[*start] == ' ' || text[*start] == '\t'))
        (*start)++;
    while (*end > *start && (text[*end - 1] == ' ' || text[*end - 1] == '\t'))
        (*end)--;
    if (*end - *start >= 2 && text[*start] == '"' && text[*end - 1] == '"') {
        (*start)++;
        (*end)--;
    }
}

/* The charset names read as Windows-1252 (see page_charset.h). */
static const char* const WINDOWS_1252_NAMES[] = { "windows-1252", "iso-8859-1", "latin1", "us-ascii" };

/* The charset the n bytes of a declared name stand for. */
static PageCharset CharsetNamed(const char* name, size_t n)
{
    if (IsWordNoCase(name, n, "utf-8"))
        return PAGE_CHARSET_UTF8;
    for (size_t k = 0; k < ARRAY_SIZE(WINDOWS_1252_NAMES); k++)
        if (IsWordNoCase(name, n, WINDOWS_1252_NAMES[k]))
            return PAGE_CHARSET_WINDOWS_1252;
    return PAGE_CHARSET_OTHER;
}

/* Accepts any NUL-terminated text or NULL.  The parameters follow the
** media type, each after a ';'. */
PageCharset CharsetOfContentType(const char* contentType)
{
    if (contentType == NULL)
        return PAGE_CHARSET_NONE;
    const char* parameter = strchr(contentType, ';');
    while (parameter != NULL) {
        parameter++;
        size_t length = strcspn(parameter, ";");
        const char* equals = (const char*)memchr(parameter, '=', length);
        if (equals != NULL) {
            size_t nameStart = 0, nameEnd = (size_t)(equals - parameter);
            Trim(parameter, &nameStart, &nameEnd);
            size_t valueStart = (size_t)(equals - parameter) + 1;
            size_t valueEnd = length;
            Trim(parameter, &valueStart, &valueEnd);
            if (IsWordNoCase(parameter + nameStart, nameEnd - nameStart, "charset") && valueEnd > valueStart)
                return CharsetNamed(parameter + valueStart, valueEnd - valueStart);
        }
        parameter = strchr(parameter, ';');
    }
    return PAGE_CHARSET_NONE;
}
