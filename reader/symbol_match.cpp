/*
** symbol_match.cpp -- which requested symbols a section of the page names.
**
** Two ways to search, with the same answers.  A section that no earlier
** section reached into is searched in one pass for all slots: each of its
** places holding an anchor (the ':' that begins ":%s)" and ":%s.", or the
** ".." that ends ">More on %s..") is tried against the patterns anchored
** there.  Few places in a page hold either.  Such sections never share
** bytes, so these passes add up to one pass over the page.  A section that
** begins inside an earlier one (sections may overlap) is searched pattern by
** pattern instead, from its start onwards, remembering where each pattern
** was found: while that place lies ahead of a later section's start it is
** still the first occurrence from there, so each stretch of the page is
** searched once per pattern, not once per section.  The slots after a
** section's first match are decided against the copy as that read left it,
** in one pass as well.
**
** Exports: SetUpMatcher, BeginSection, SectionNamesSlot, NameSlotsInCopy
** (declared in symbol_match.h).
*/
#include "reader.h"
#include "reader_text.h"
#include "symbol_match.h"
#include "block_test.h"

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

/* Insert an entry, keeping the group ordered by following character
** (slot order within one character: the slots are decided independently). */
static void AddEntry(AnchorGroup* group, int slot, int pattern, unsigned char follow)
{
    int e = group->entryCount++;

    for (; e > 0 && group->entryFollow[e - 1] > follow; e--) {
        group->entrySlot[e] = group->entrySlot[e - 1];
        group->entryPattern[e] = group->entryPattern[e - 1];
        group->entryFollow[e] = group->entryFollow[e - 1];
    }
    group->entrySlot[e] = (unsigned char)slot;
    group->entryPattern[e] = (unsigned char)pattern;
    group->entryFollow[e] = follow;
}

/* Where a pattern's anchor stands: the ':' at its start, or the first of
** the two dots that end ">More on %s..". */
static size_t AnchorOf(const char* pattern, size_t len, AnchorGroupId* group)
{
    if (pattern[0] == ':') {
        *group = GROUP_COLON;
        return 0;
    }
    *group = GROUP_DOTS;
    return len - 2;
}

void SetUpMatcher(SymbolMatcher* matcher, const char* symbolList)
{
    SymbolSlot* slot;
    AnchorGroup* group;
    AnchorGroupId id;
    int s, g, c, e;
    size_t i, at;

    matcher->slotCount = FillSlots(matcher, symbolList);
    matcher->passedTo = NULL;
    matcher->inOnePass = false;
    for (g = 0; g < ANCHOR_GROUPS; g++)
        matcher->groups[g].entryCount = 0;
    for (s = 0; s < matcher->slotCount; s++) {
        slot = &matcher->slots[s];
        for (i = 0; i < PATTERN_COUNT; i++) {
            snprintf(slot->pattern[i], sizeof slot->pattern[i], s_symbolPatterns[i], slot->symbol);
            slot->patternLen[i] = strlen(slot->pattern[i]);
            slot->searched[i] = false;
            at = AnchorOf(slot->pattern[i], slot->patternLen[i], &id);
            slot->anchor[i] = at;
            AddEntry(&matcher->groups[id], s, (int)i, (unsigned char)AsciiUpper(slot->pattern[i][at + 1]));
        }
    }
    for (g = 0; g < ANCHOR_GROUPS; g++) {
        group = &matcher->groups[g];
        for (c = 0, e = 0; c <= 256; c++) {
            while (e < group->entryCount && group->entryFollow[e] < c)
                e++;
            group->firstOfFollow[c] = (short)e;
        }
    }
}

/* Try the place hit, holding a group's anchor, against the group's entries
** from first up to (not including) last. */
static void TryEntries(SymbolMatcher* matcher, const AnchorGroup* group, int first, int last,
                       const char* hit, const char* start, const char* sectionEnd)
{
    const SymbolSlot* slot;
    size_t at, len;
    int e, s, p;

    for (e = first; e < last; e++) {
        s = group->entrySlot[e];
        p = group->entryPattern[e];
        slot = &matcher->slots[s];
        at = slot->anchor[p];
        len = slot->patternLen[p];
        /* The whole pattern must lie within the section; the character
        ** before the anchor rules out most places. */
        if (matcher->named[s] || (size_t)(hit - start) < at || (size_t)(sectionEnd - (hit - at)) < len)
            continue;
        if (at > 0 && AsciiUpper(hit[-1]) != AsciiUpper(slot->pattern[p][at - 1]))
            continue;
        matcher->named[s] = MatchesNoCase(hit - at, slot->pattern[p], len);
    }
}

/* A place holding the group's anchor: try the entries whose following
** character stands at hit[1] (no anchor ends its pattern, so every entry
** has one).  hit[1] is in the text: a section of the page ends inside its
** end marker, a section copy at its NUL. */
static void TryPlace(SymbolMatcher* matcher, const AnchorGroup* group, const char* hit, const char* start,
                     const char* sectionEnd)
{
    int c = (unsigned char)AsciiUpper(hit[1]);
    int first = group->firstOfFollow[c];
    int last = group->firstOfFollow[c + 1];

    /* Most places, in a page's text, have no entry at all. */
    if (first < last)
        TryEntries(matcher, group, first, last, hit, start, sectionEnd);
}

/* Try a place that may hold an anchor: a ':' or a '.' (the entries
** check the rest, the second dot included). */
static void TryAnchor(SymbolMatcher* matcher, const char* hit, const char* start, const char* sectionEnd)
{
    if (*hit == ':')
        TryPlace(matcher, &matcher->groups[GROUP_COLON], hit, start, sectionEnd);
    else if (*hit == '.')
        TryPlace(matcher, &matcher->groups[GROUP_DOTS], hit, start, sectionEnd);
}

/* The one pass: which slots the section names, all at once.  The screen
** passes every ':' and every '.' followed by a '.'. */
static void FindNamedSlots(SymbolMatcher* matcher, const char* start, const char* sectionEnd)
{
    ByteTest colon;
    PrefixTest dots;
    const char* p = start;
    BlockBits bits[STEP_BLOCKS];
    uint64_t mask;
    int s, b;

    for (s = 0; s < matcher->slotCount; s++)
        matcher->named[s] = false;
    SetUpByteTest(&colon, ':');
    SetUpPrefixTest(&dots, "..", false);
    /* A step's test reads PREFIX_COLUMNS - 1 bytes past it. */
    for (; (size_t)(sectionEnd - p) >= STEP_BYTES + PREFIX_COLUMNS - 1; p += STEP_BYTES) {
        for (b = 0; b < STEP_BLOCKS; b++)
            bits[b] = BitsOr(ByteBits(&colon, p + b * BLOCK_BYTES), PrefixBits(&dots, p + b * BLOCK_BYTES, false));
        for (mask = StepMask(bits); mask != 0; mask &= mask - 1)
            TryAnchor(matcher, p + LowestBit(mask), start, sectionEnd);
    }
    for (; p < sectionEnd; p++)
        TryAnchor(matcher, p, start, sectionEnd);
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

void NameSlotsInCopy(SymbolMatcher* matcher, const char* sectionCopy)
{
    FindNamedSlots(matcher, sectionCopy, sectionCopy + strlen(sectionCopy));
}
