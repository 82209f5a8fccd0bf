/*
** strip_markup.cpp -- an HTML fragment to plain text.
**
** Removes tags, turns the four entities "&nbsp;", "&amp;", "&gt;" and
** "&lt;" into their characters, drops every other entity, and collapses
** runs of literal blanks.  One pass, one state machine over the bytes.
**
** Exports: StripMarkup; StripMarkupInto (declared in row_text.h).
*/
#include "reader.h"
#include "row_text.h"

#include <string.h>

/* Longest entity text kept, '&' and ';' included; the longest entity we
** translate, "&nbsp;", has 6, so anything cut at 8 can never match. */
#define ENTITY_MAX 8

/* The character an entity text ('&' to ';') stands for, or 0 for one we do
** not translate (the entity is then dropped).  Exact case. */
static char LookUpEntity(const char* entity)
{
    if (strcmp(entity, "&nbsp;") == 0) return ' ';
    if (strcmp(entity, "&amp;") == 0)  return '&';
    if (strcmp(entity, "&gt;") == 0)   return '>';
    if (strcmp(entity, "&lt;") == 0)   return '<';
    return '\0';
}

/* Bytes that change the stripper's state; every other byte outside a tag
** and an entity is plain text, copied as it stands. */
static bool IsMarkupChar(char c)
{
    return c == '<' || c == '>' || c == '&' || c == ';';
}

/* The first '>' in [in, end), or end.  Inside a tag with no entity open
** nothing is output and nothing said before the '>' is remembered after
** it ('<', '&' and ';' there only set the previous character, which the
** '>' sets again), so the stripper can jump straight to it. */
static const char* SkipTag(const char* in, const char* end)
{
    while (in < end && *in != '>')
        in++;
    return in;
}

/* Plain text from in up to the next markup character or end, appended at
** out with runs of blanks collapsed; *prev is the previous character
** before and after.  Returns where the run stopped; *out moves on. */
static const char* CopyPlainRun(const char* in, const char* end, char** out, char* prev)
{
    char* o = *out;
    char p = *prev;
    char c;

    for (; in < end && !IsMarkupChar(*in); in++) {
        c = *in;
        /* Only a literal blank after a blank is dropped. */
        if (!(c == ' ' && p == ' '))
            *o++ = c;
        p = c;
    }
    *out = o;
    *prev = p;
    return in;
}

/* Accepts n bytes without a NUL; out may be in itself, as the output never
** overtakes the input.  An entity stays open until the next ';', across
** tags; a '<' that is never closed drops the rest of the text. */
size_t StripMarkupInto(char* out, const char* in, size_t n)
{
    const char* end = in + n;
    char* start = out;
    bool inTag = false;
    bool inEntity = false;
    char entity[ENTITY_MAX + 1];
    size_t entityLen = 0;
    char prev = 'X';            /* anything but a blank */
    char c, made;

    while (in < end) {
        c = *in++;
        switch (c) {
        case '<':
            inTag = true;
            prev = c;
            if (!inEntity)
                in = SkipTag(in, end);
            break;
        case '>':
            inTag = false;
            prev = c;
            break;
        case '&':
            prev = c;
            if (!inTag) {       /* inside a tag an open entity runs on */
                inEntity = true;
                entity[0] = '&';
                entityLen = 1;
            }
            break;
        case ';':
            prev = c;
            if (inEntity) {
                inEntity = false;
                if (entityLen < ENTITY_MAX) {
                    entity[entityLen++] = ';';
                    entity[entityLen] = '\0';
                    made = LookUpEntity(entity);
                    if (made != '\0')
                        *out++ = made;
                }
                if (inTag)      /* the entity closed inside a tag */
                    in = SkipTag(in, end);
            } else if (!inTag) {
                *out++ = ';';
            }
            break;
        default:
            if (inEntity) {
                if (entityLen < ENTITY_MAX)
                    entity[entityLen++] = c;
            } else if (!inTag) {
                in = CopyPlainRun(in - 1, end, &out, &prev);
            }
            break;
        }
    }
    *out = '\0';
    return (size_t)(out - start);
}

/* Accepts any NUL-terminated text and rewrites it in place. */
void StripMarkup(char* text)
{
    StripMarkupInto(text, text, strlen(text));
}
