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

/* Bytes that end a run of plain text: the four that change the
** stripper's state, and the NUL.  As a bit set over the bytes 0 to 63,
** where all five lie. */
#define RUN_STOP_BITS ((1ull << '\0') | (1ull << '&') | (1ull << ';') | (1ull << '<') | (1ull << '>'))

static bool EndsPlainRun(char c)
{
    unsigned char u = (unsigned char)c;

    return u < 64 && ((RUN_STOP_BITS >> u) & 1) != 0;
}

/* Inside a tag with no entity open nothing is output and nothing said
** before the closing '>' is remembered after it ('<', '&' and ';' there
** only set the previous character, which the '>' sets again), so the
** stripper jumps past that '>' at once: the tag is then closed and the
** previous character is '>'.  Returns where to go on; when the text ends
** first, the end, and the tag stays open. */
static const char* SkipTag(const char* in, const char* end, bool* inTag, char* prev)
{
    const char* close = (const char*)memchr(in, '>', (size_t)(end - in));

    if (close == NULL)
        return end;
    *inTag = false;
    *prev = '>';
    return close + 1;
}

/* Plain text from in up to the next markup character, appended at out
** with runs of blanks collapsed; *prev is the previous character before
** and after.  The byte at the text's end stops the run too (it is '<' or
** the NUL).  Returns where the run stopped; *out moves on. */
static const char* CopyPlainRun(const char* in, char** out, char* prev)
{
    char* o = *out;
    char p = *prev;
    char c;

    for (; !EndsPlainRun(c = *in); in++) {
        /* Only a literal blank after a blank is dropped. */
        if (!(c == ' ' && p == ' '))
            *o++ = c;
        p = c;
    }
    *out = o;
    *prev = p;
    return in;
}

/* Accepts n bytes without a NUL, followed by a '<' or a NUL (which is read
** but not stripped); out may be in itself, as the output never overtakes
** the input.  An entity stays open until the next ';', across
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
                in = SkipTag(in, end, &inTag, &prev);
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
                    in = SkipTag(in, end, &inTag, &prev);
            } else if (!inTag) {
                *out++ = ';';
            }
            break;
        default:
            if (inEntity) {
                if (entityLen < ENTITY_MAX)
                    entity[entityLen++] = c;
            } else if (!inTag) {
                in = CopyPlainRun(in - 1, &out, &prev);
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
