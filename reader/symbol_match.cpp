/*
** symbol_match.cpp -- which requested symbols a section of the page names.
**
** Two ways to search, with the same answers.  A section that no earlier
** section reached into is searched in one pass for all slots: each of its
** places holding an anchor character (':', or a '.' of "More on %s..") is
** tried against the patterns anchored on it.  Such sections never share
** bytes, so these passes add up to one pass over the page.  A section that
** begins inside an earlier one (sections may overlap) is searched pattern by
** pattern instead, from its start onwards, remembering where each pattern
** was found: while that place lies ahead of a later section's start it is
** still the first occurrence from there, so each stretch of the page is
** searched once per pattern, not once per section.
**
** Exports: SetUpMatcher, BeginSection, SectionNamesSlot, CopyNamesSlot
** (declared in symbol_match.h).
*/
#include "reader.h"
#include "reader_text.h"
#include "symbol_match.h"

#include <stdio.h>
#include <string.h>

#define SYMBOL_SEPARATOR '+'

/* The ways a section names its symbol. */
static const char* const s_symbolPatterns[PATTERN_COUNT] = { ":%s)", ":%s.", ">More on %s.." };

static int FillSlots(SymbolMatcher* matcher, const char* symbolList)
{
    int count = 0;
    size_t n;
    const char* p = symbolList;

    while (count < SYMBOL_SLOTS) {
        while (*p == SYMBOL_SEPARATOR)
            p++;
        if (*p == '\0')
            break;
        for (n = 0; p[n] != '\0' && p[n] != SYMBOL_SEPARATOR; n++)
            if (n < SYMBOL_SLOT_SIZE - 1)
                matcher->slots[count].symbol[n] = p[n];
        matcher->slots[count].symbol[n < SYMBOL_SLOT_SIZE - 1 ? n : SYMBOL_SLOT_SIZE - 1] = '\0';
        count++;
        p += n;
    }
    return count;
}

static AnchorGroup* GroupFor(SymbolMatcher* matcher, char anchor)
{
    AnchorGroup* group;
    int g;

    for (g = 0; g < matcher->groupCount; g++)
        if (matcher->groups[g].anchor == anchor)
            return &matcher->groups[g];
    group = &matcher->groups[matcher->groupCount++];
    group->anchor = anchor;
    memset(group->follows, 0, sizeof group->follows);
    group->entryCount = 0;
    return group;
}

void SetUpMatcher(SymbolMatcher* matcher, const char* symbolList)
{
    SymbolSlot* slot;
    AnchorGroup* group;
    int anchor, s;
    size_t i;

    matcher->slotCount = FillSlots(matcher, symbolList);
    matcher->groupCount = 0;
    matcher->passedTo = NULL;
    matcher->inOnePass = false;
    for (s = 0; s < matcher->slotCount; s++) {
        slot = &matcher->slots[s];
        for (i = 0; i < PATTERN_COUNT; i++) {
            snprintf(slot->pattern[i], sizeof slot->pattern[i], s_symbolPatterns[i], slot->symbol);
            slot->patternLen[i] = strlen(slot->pattern[i]);
            slot->searched[i] = false;
            /* Every pattern holds ':' or '>', so it always has an anchor. */
            anchor = NoCaseAnchor(slot->pattern[i], slot->patternLen[i]);
            slot->anchor[i] = (size_t)anchor;
            group = GroupFor(matcher, slot->pattern[i][anchor]);
            /* The character after the anchor; the NUL when it ends the pattern. */
            group->follows[(unsigned char)AsciiUpper(slot->pattern[i][anchor + 1])] = true;
            group->entrySlot[group->entryCount] = (unsigned char)s;
            group->entryPattern[group->entryCount++] = (unsigned char)i;
        }
    }
}

/* The one pass: which slots the section names, all at once. */
static void FindNamedSlots(SymbolMatcher* matcher, const char* start, const char* sectionEnd)
{
    const AnchorGroup* group;
    const SymbolSlot* slot;
    const char* hit;
    size_t at, len;
    int g, e, s, p;

    for (s = 0; s < matcher->slotCount; s++)
        matcher->named[s] = false;
    for (g = 0; g < matcher->groupCount; g++) {
        group = &matcher->groups[g];
        for (hit = (const char*)memchr(start, group->anchor, (size_t)(sectionEnd - start)); hit != NULL;
             hit = (const char*)memchr(hit + 1, group->anchor, (size_t)(sectionEnd - hit - 1))) {
            /* hit[1] is in the page: the section ends inside its end marker. */
            if (!group->follows[(unsigned char)AsciiUpper(hit[1])] && !group->follows[0])
                continue;
            for (e = 0; e < group->entryCount; e++) {
                s = group->entrySlot[e];
                p = group->entryPattern[e];
                slot = &matcher->slots[s];
                at = slot->anchor[p];
                len = slot->patternLen[p];
                /* The whole pattern must lie within the section. */
                if (matcher->named[s] || (size_t)(hit - start) < at || (size_t)(sectionEnd - (hit - at)) < len)
                    continue;
                matcher->named[s] = MatchesNoCase(hit - at, slot->pattern[p], len);
            }
        }
    }
}

void BeginSection(SymbolMatcher* matcher, const char* start, const char* sectionEnd)
{
    matcher->inOnePass = matcher->passedTo == NULL || start >= matcher->passedTo;
    if (matcher->inOnePass) {
        FindNamedSlots(matcher, start, sectionEnd);
        matcher->passedTo = sectionEnd;
    }
}

/* A pattern lies in the section when its first occurrence at or after the
** section's start ends by the section's end. */
bool SectionNamesSlot(SymbolMatcher* matcher, int s, const char* start, const char* sectionEnd)
{
    SymbolSlot* slot = &matcher->slots[s];
    size_t i;

    if (matcher->inOnePass)
        return matcher->named[s];
    for (i = 0; i < PATTERN_COUNT; i++) {
        if (!slot->searched[i] || (slot->found[i] != NULL && slot->found[i] < start)) {
            slot->found[i] = FindNoCase(start, slot->pattern[i]);
            slot->searched[i] = true;
        }
        if (slot->found[i] != NULL && slot->found[i] + slot->patternLen[i] <= sectionEnd)
            return true;
    }
    return false;
}

bool CopyNamesSlot(const SymbolMatcher* matcher, int s, const char* sectionCopy)
{
    size_t i;

    for (i = 0; i < PATTERN_COUNT; i++)
        if (FindNoCase(sectionCopy, matcher->slots[s].pattern[i]) != NULL)
            return true;
    return false;
}
