/*
** strip_markup.cpp -- an HTML fragment to plain text, in place.
**
** Removes tags, turns the four entities "&nbsp;", "&amp;", "&gt;" and
** "&lt;" into their characters, drops every other entity, and collapses
** runs of literal blanks.  One pass, one state machine over the bytes.
**
** Exports: StripMarkup.
*/
#include "reader.h"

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

/* The entity text of entityLen characters closed by its ';': the
** character it stands for, or 0 when it is one we do not translate or was
** cut at ENTITY_MAX (so nothing is output). */
static char CloseEntity(char* entity, size_t entityLen)
{
    if (entityLen >= ENTITY_MAX)
        return '\0';
    entity[entityLen++] = ';';
    entity[entityLen] = '\0';
    return LookUpEntity(entity);
}

/* Where the loop goes on after a '<' that opens a tag with no entity
** open: the place before the tag's '>', or before the text's NUL, so that
** its step lands there.  Skipping loses nothing: inside a tag nothing is
** output, and '<', '&' and ';' only set prev, which the '>' sets again. */
static const char* SkipTag(const char* tag)
{
    const char* close = strchr(tag, '>');

    return close != NULL ? close - 1 : tag + strlen(tag) - 1;
}

/* Accepts any NUL-terminated text and rewrites it in place.  Each input
** byte yields at most one output byte, so the output never overtakes the
** input.  An entity stays open until the next ';', across tags; a '<'
** that is never closed drops the rest of the text. */
void StripMarkup(char* text)
{
    bool inTag = false;
    bool inEntity = false;
    char entity[ENTITY_MAX + 1];
    size_t entityLen = 0;
    char prev = 'X';            /* anything but a blank */
    char* out = text;
    const char* in;
    char c, made;

    for (in = text; *in != '\0'; in++) {
        c = *in;
        switch (c) {
        case '<':
            inTag = true;
            prev = c;
            if (!inEntity)
                in = SkipTag(in);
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
                made = CloseEntity(entity, entityLen);
                if (made != '\0')
                    *out++ = made;
            } else if (!inTag) {
                *out++ = ';';
            }
            break;
        default:
            if (inEntity) {
                if (entityLen < ENTITY_MAX)
                    entity[entityLen++] = c;
            } else if (!inTag) {
                /* Only a literal blank after a blank is dropped. */
                if (!(c == ' ' && prev == ' '))
                    *out++ = c;
                prev = c;
            }
            break;
        }
    }
    *out = '\0';
}
