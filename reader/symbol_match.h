/*
** symbol_match.h -- which requested symbols a section of the page names.
**
** Not part of the reader's interface: the page scan's helper.  A section
** names a symbol when it holds one of the symbol's three patterns
** (":%s)", ":%s." or ">More on %s..", ignoring letter case).  Sections are
** stretches of the page itself, searched in place; sections come in page
** order, so what a search found for one section serves the later ones
** while it lies ahead of them, and a page costs about one pass per
** pattern however many sections overlap.
*/
#ifndef TICKWELL_SYMBOL_MATCH_H
#define TICKWELL_SYMBOL_MATCH_H

#include <stddef.h>

/* Requested symbols looked for: the first ten, each by its first 14
** characters (slots of 15 bytes with the NUL). */
#define SYMBOL_SLOTS 10
#define SYMBOL_SLOT_SIZE 15
#define PATTERN_COUNT 3
/* Pattern text: a pattern of 12 characters around a 14-character symbol. */
#define PATTERN_TEXT_SIZE 100
/* The one-pass search's anchors: the ':' that begins the first two
** patterns, and the ".." that ends the third. */
enum AnchorGroupId { GROUP_COLON, GROUP_DOTS, ANCHOR_GROUPS };

struct SymbolSlot {
    char        symbol[SYMBOL_SLOT_SIZE];
    char        pattern[PATTERN_COUNT][PATTERN_TEXT_SIZE];
    size_t      patternLen[PATTERN_COUNT];
    size_t      anchor[PATTERN_COUNT];    /* index of the anchor character */
    const char* found[PATTERN_COUNT];     /* first occurrence at or after the
                                          ** last search's start; NULL: none */
    bool        searched[PATTERN_COUNT];
};

/* The patterns grouped by anchor, for the one-pass search of a section,
** and within a group ordered by the character that follows the anchor
** (folded to upper case): a place holding the group's anchor is tried only
** against the entries whose following character is the one found there. */
struct AnchorGroup {
    unsigned char entrySlot[SYMBOL_SLOTS * PATTERN_COUNT];
    unsigned char entryPattern[SYMBOL_SLOTS * PATTERN_COUNT];
    unsigned char entryFollow[SYMBOL_SLOTS * PATTERN_COUNT];
    int           entryCount;
    short         firstOfFollow[257];   /* first entry whose follow is >= c */
};

struct SymbolMatcher {
    SymbolSlot  slots[SYMBOL_SLOTS];
    int         slotCount;
    AnchorGroup groups[ANCHOR_GROUPS];
    const char* passedTo;       /* end of the last section searched in one pass */
    bool        named[SYMBOL_SLOTS];  /* the last one pass's findings */
    bool        inOnePass;      /* for the section now being read */
};

/* Fill the slots from the '+'-joined list (runs of '+' are one separator;
** symbols beyond the tenth are not looked for) and set up their patterns. */
void SetUpMatcher(SymbolMatcher* matcher, const char* symbolList);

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
