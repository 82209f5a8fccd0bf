/*
** symbol_match.h -- which requested symbols a section of the page names.
**
** Not part of the reader's interface: the page scan's helper (which
** tools/press_get_quotes.cpp also asks which symbols a list fills the
** slots with).  A section names a symbol when it holds one of the
** symbol's three patterns (":%s)", ":%s." or ">More on %s..", ignoring
** letter case).  Sections are
** stretches of the page itself, searched in place; sections come in page
** order, so what a search found for one section serves the later ones
** while it lies ahead of them, and a page costs about one pass per
** pattern however many sections overlap.
*/
#ifndef TICKWELL_SYMBOL_MATCH_H
#define TICKWELL_SYMBOL_MATCH_H

#include <stddef.h>
#include <stdint.h>

#include "reader.h"

/* Requested symbols looked for: the first ten, each by its first 14
** characters (slots of 15 bytes with the NUL). */
#define SYMBOL_SLOTS SYMBOLS_LOOKED_FOR_MAX
#define SYMBOL_SLOT_SIZE 15
#define PATTERN_COUNT 3
/* Pattern text: the longest pattern, ">More on %s..", sets 11 characters
** around the symbol, which has at most 14, and the NUL makes 26. */
#define PATTERN_FIXED_MAX 11
#define PATTERN_TEXT_SIZE (PATTERN_FIXED_MAX + SYMBOL_SLOT_SIZE)

/* A set of slots, bit s for slot s. */
typedef uint16_t SlotMask;
static_assert(SYMBOL_SLOTS <= sizeof(SlotMask) * 8, "every slot needs its own bit in a SlotMask");

struct SymbolSlot {
    char        symbol[SYMBOL_SLOT_SIZE];
    char        pattern[PATTERN_COUNT][PATTERN_TEXT_SIZE];
    size_t      patternLen[PATTERN_COUNT];
    const char* found[PATTERN_COUNT];     /* first occurrence at or after the
                                          ** last search's start; NULL: none */
    bool        searched[PATTERN_COUNT];
};

struct SymbolMatcher {
    SymbolSlot  slots[SYMBOL_SLOTS];
    int         slotCount;
    /* Bit s set where slot s's symbol begins (firstOf) or ends (lastOf)
    ** with the character, indexed by its upper case: the characters beside
    ** the one-pass search's anchors. */
    SlotMask    firstOf[256];
    SlotMask    lastOf[256];
    const char* passedTo;       /* end of the last section searched in one pass */
    bool        named[SYMBOL_SLOTS];  /* the last one pass's findings */
    bool        inOnePass;      /* for the section now being read */
};

/* Fill the slots from the '+'-joined list (runs of '+' are one separator;
** symbols beyond the tenth are not looked for) and set up their patterns. */
void SetupMatcher(SymbolMatcher* matcher, const char* symbolList);

/* A new section, from start up to sectionEnd, later in the page than the
** one before it. */
void BeginSection(SymbolMatcher* matcher, const char* start, const char* sectionEnd);

/* Does the section (as the page holds it) name the slot's symbol? */
bool SectionNamesSlot(SymbolMatcher* matcher, int slot, const char* start, const char* sectionEnd);

/* Which slots the section copy names, as the first read of it left it
** (cut at its row ends), into named[]: later reads of the copy cut nothing
** more (their row searches end where the first read's cuts are), so these
** answers hold for every later slot of the section. */
void NameSlotsInCopy(SymbolMatcher* matcher, const char* sectionCopy);

#endif
