/*
** find_nocase.cpp -- ASCII case-insensitive substring search.
**
** Exports: FindNoCase.
*/
#include "reader.h"
#include "reader_text.h"

#include <stdlib.h>
#include <string.h>

/* Room added to each working copy beyond the text and its NUL. */
#define FIND_COPY_SLACK 10

/* A heap copy of text with A-Z/a-z folded to upper case, or NULL when the
** heap is out of room. */
static char* UpperCopy(const char* text)
{
    size_t len = strlen(text);
    char* copy = (char*)malloc(len + FIND_COPY_SLACK);
    size_t i;

    if (copy == NULL)
        return NULL;
    for (i = 0; i < len; i++)
        copy[i] = AsciiUpper(text[i]);
    copy[len] = '\0';
    return copy;
}

/* Accepts any two NUL-terminated texts.  Returns the position in text of
** the first occurrence of pattern ignoring ASCII letter case (text itself
** for an empty pattern), or NULL when there is none or a working copy
** cannot be allocated. */
const char* FindNoCase(const char* text, const char* pattern)
{
    char* upperText;
    char* upperPattern;
    const char* found = NULL;
    const char* hit;

    if (text == NULL || pattern == NULL)
        return NULL;
    upperText = UpperCopy(text);
    upperPattern = UpperCopy(pattern);
    if (upperText != NULL && upperPattern != NULL) {
        hit = strstr(upperText, upperPattern);
        if (hit != NULL)
            found = text + (hit - upperText);
    }
    free(upperText);
    free(upperPattern);
    return found;
}
