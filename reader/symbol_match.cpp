/*
** symbol_match.cpp -- which requested symbols a section of the page names.
**
** Two searches, with the same answers.  A section that no earlier one
** reached into is searched in one pass for all slots: each ':' (which
** begins ":%s)" and ":%s.") and each ".." (which ends ">More on %s..") is
** tried against the slots whose symbol stands beside it; such sections
** share no bytes, so the page costs one memchr pass per anchor.  A section
** that begins inside an earlier one is searched pattern by pattern, each
** pattern's last find kept: while it lies ahead of a later section's start
** it is still the first from there, so each stretch of the page is
** searched once per pattern.  After a section's first match, the other
** slots are decided in one pass over the copy that read left.
**
** Exports: SetupMatcher, BeginSection, SectionNamesSlot, NameSlotsInCopy
** (declared in symbol_match.h).
*/
#include "reader.h"
#include "reader_text.h"
#include "symbol_match.h"

#include <stdio.h>
#include <string.h>

#define SYMBOL_SEPARATOR '+'

/* The ways a section names its symbol, in the order they are tried; the
** third, the longest, ends in the two dots that the one pass anchors on. */
#define MORE_ON_PATTERN ">More on %s.."
static_assert(sizeof(MORE_ON_PATTERN) - sizeof("%s") == PATTERN_FIXED_MAX, "the longest pattern fits its text");
static const char* const s_symbolPatterns[PATTERN_COUNT] = { ":%s)", ":%s.", MORE_ON_PATTERN };
enum { COLON_PATTERNS = 2, DOTS_PATTERN = 2, DOTS_LEN = 2 };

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

void SetupMatcher(SymbolMatcher* matcher, const char* symbolList)
{
    SymbolSlot* slot;
    int s, i;

    matcher->slotCount = FillSlots(matcher, symbolList);
    matcher->passedTo = NULL;
    matcher->inOnePass = false;
    memset(matcher->firstOf, 0, sizeof matcher->firstOf);
    memset(matcher->lastOf, 0, sizeof matcher->lastOf);
    for (s = 0; s < matcher->slotCount; s++) {
        slot = &matcher->slots[s];
        for (i = 0; i < PATTERN_COUNT; i++) {
            snprintf(slot->pattern[i], sizeof slot->pattern[i], s_symbolPatterns[i], slot->symbol);
            slot->patternLen[i] = strlen(slot->pattern[i]);
            slot->searched[i] = false;
        }
        /* Symbols are never empty: FillSlots skips every separator run. */
        matcher->firstOf[(unsigned char)AsciiUpper(slot->symbol[0])] |= (SlotMask)(1u << s);
        matcher->lastOf[(unsigned char)AsciiUpper(slot->symbol[strlen(slot->symbol) - 1])] |= (SlotMask)(1u << s);
    }
}

/* Does the slot's pattern stand at p, wholly inside [start, sectionEnd)? */
static bool PatternAt(const SymbolSlot* slot, int i, const char* p, const char* start, const char* sectionEnd)
{
    return p >= start && (size_t)(sectionEnd - p) >= slot->patternLen[i] &&
           MatchesNoCase(p, slot->pattern[i], slot->patternLen[i]);
}

/* The ':' at hit, tried as the start of the slots' first two patterns. */
static void TryColon(SymbolMatcher* matcher, const char* hit, const char* start, const char* sectionEnd)
{
    unsigned mask = matcher->firstOf[(unsigned char)AsciiUpper(hit[1])];
    int s, i;

    for (s = 0; mask != 0; s++, mask >>= 1) {
        if ((mask & 1) == 0 || matcher->named[s])
            continue;
        for (i = 0; i < COLON_PATTERNS && !matcher->named[s]; i++)
            matcher->named[s] = PatternAt(&matcher->slots[s], i, hit, start, sectionEnd);
    }
}

/* The ".." at hit (not the section's first byte), tried as the end of the
** slots' third pattern. */
static void TryDots(SymbolMatcher* matcher, const char* hit, const char* start, const char* sectionEnd)
{
    unsigned mask = matcher->lastOf[(unsigned char)AsciiUpper(hit[-1])];
    const SymbolSlot* slot;
    size_t before;
    int s;

    for (s = 0; mask != 0; s++, mask >>= 1) {
        if ((mask & 1) == 0 || matcher->named[s])
            continue;
        slot = &matcher->slots[s];
        before = slot->patternLen[DOTS_PATTERN] - DOTS_LEN;
        if ((size_t)(hit - start) >= before)
            matcher->named[s] = PatternAt(slot, DOTS_PATTERN, hit - before, start, sectionEnd);
    }
}

/* The one pass: which slots the section names, all at once.  hit[1] is
** always in the text: a section of the page ends inside its end marker, a
** section copy at its NUL. */
static void FindNamedSlots(SymbolMatcher* matcher, const char* start, const char* sectionEnd)
{
    const char* hit;
    int s;

    for (s = 0; s < matcher->slotCount; s++)
        matcher->named[s] = false;
    for (hit = (const char*)memchr(start, ':', (size_t)(sectionEnd - start)); hit != NULL;
         hit = (const char*)memchr(hit + 1, ':', (size_t)(sectionEnd - hit - 1)))
        TryColon(matcher, hit, start, sectionEnd);
    for (hit = (const char*)memchr(start, '.', (size_t)(sectionEnd - start)); hit != NULL;
         hit = (const char*)memchr(hit + 1, '.', (size_t)(sectionEnd - hit - 1)))
        if (hit[1] == '.' && hit > start)
            TryDots(matcher, hit, start, sectionEnd);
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
    int i;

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
