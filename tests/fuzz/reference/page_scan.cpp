/*
** page_scan.cpp -- a whole quote page to quote rows.
**
** Rejects a page that did not arrive whole, cuts it into the sections
** that each begin at a hidden form input named s, and reads every section
** once for each requested symbol that it mentions, while the matched
** sections' lengths add up to no more than PAGE_SCAN_BUDGET (the one rule
** the reader was given after it was first written).
**
** Exports: IsPageIncomplete, ScanQuotePage.
*/
#include "reader.h"
#include "reader_text.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Room added to the lower-cased page copy beyond the text and its NUL. */
#define PAGE_COPY_SLACK 5
/* Either closing mark shows the page arrived whole (searched lower-cased). */
#define CLOSE_HTML "</html>"
#define CLOSE_BODY "</body>"

#define SECTION_START "<input type=\"hidden\" name=\"s\" value=\""
#define SECTION_START_LEN 37
/* A section keeps the first two of the end marker's three dots, so that
** the third symbol pattern (">More on %s..") still matches inside it. */
#define SECTION_END "...</a></b>"
#define SECTION_END_KEPT 2
/* Room added to each section copy beyond the section itself. */
#define SECTION_COPY_SLACK 100

/* Requested symbols looked for: the first ten, each by its first 14
** characters (slots of 15 bytes with the NUL). */
#define SYMBOL_SLOTS 10
#define SYMBOL_SLOT_SIZE 15
#define SYMBOL_SEPARATOR '+'
/* Pattern text: a pattern of 12 characters around a 14-character symbol. */
#define PATTERN_TEXT_SIZE 100

/* The ways a section names its symbol, tried in this order. */
static const char* const s_symbolPatterns[] = { ":%s)", ":%s.", ">More on %s.." };
#define PATTERN_COUNT (sizeof s_symbolPatterns / sizeof s_symbolPatterns[0])

/* Accepts any NUL-terminated page (NULL counts as no page).  Returns 0
** when "</html>" or "</body>" occurs in it in any letter case; 1 when
** neither does, or when the working copy cannot be allocated.  The page is
** not changed. */
int IsPageIncomplete(const char* pageText)
{
    size_t len;
    char* lower;
    size_t i;
    int incomplete;

    if (pageText == NULL)
        return 1;
    len = strlen(pageText);
    lower = (char*)malloc(len + PAGE_COPY_SLACK);
    if (lower == NULL)
        return 1;
    for (i = 0; i < len; i++)
        lower[i] = AsciiLower(pageText[i]);
    lower[len] = '\0';
    incomplete = (strstr(lower, CLOSE_HTML) == NULL && strstr(lower, CLOSE_BODY) == NULL) ? 1 : 0;
    free(lower);
    return incomplete;
}

/* Split the '+'-joined list into the slots, in order: runs of '+' count as
** one separator, and symbols beyond the tenth are not looked for.  Returns
** the number of filled slots. */
static int FillSymbolSlots(const char* symbolList, char slots[SYMBOL_SLOTS][SYMBOL_SLOT_SIZE])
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
                slots[count][n] = p[n];
        slots[count][n < SYMBOL_SLOT_SIZE - 1 ? n : SYMBOL_SLOT_SIZE - 1] = '\0';
        count++;
        p += n;
    }
    return count;
}

/* Does the section name the symbol in any of the three ways, ignoring case? */
static bool SectionNamesSymbol(const char* section, const char* symbol)
{
    char pattern[PATTERN_TEXT_SIZE];
    size_t i;

    for (i = 0; i < PATTERN_COUNT; i++) {
        snprintf(pattern, sizeof pattern, s_symbolPatterns[i], symbol);
        if (FindNoCase(section, pattern) != NULL)
            return true;
    }
    return false;
}

/* Copy the section at start and read it once for every slot it names.
** The block reader cuts the copy at its row ends, so slots tried after a
** match see the section only up to its first row end.  At its first match
** the section's length is added to *spent; when that would pass
** PAGE_SCAN_BUDGET nothing of it is read and the result is false. */
static bool ReadSection(const char* start, const char* end, char slots[SYMBOL_SLOTS][SYMBOL_SLOT_SIZE], int slotCount,
                        size_t* spent)
{
    size_t len = (size_t)(end - start) + SECTION_END_KEPT;
    char* section = (char*)malloc(len + SECTION_COPY_SLACK);
    QuoteRecord record;
    bool counted = false;
    int s;

    if (section == NULL)
        return true;            /* the section is skipped */
    memcpy(section, start, len);
    section[len] = '\0';
    for (s = 0; s < slotCount; s++) {
        if (SectionNamesSymbol(section, slots[s])) {
            if (!counted) {
                if (*spent + len > PAGE_SCAN_BUDGET) {
                    free(section);
                    return false;
                }
                *spent += len;
                counted = true;
            }
            InitQuote(&record);
            CopyText(record.symbol, sizeof record.symbol, slots[s]);
            ReadQuoteBlock(section, &record);
        }
    }
    free(section);
    return true;
}

/* Accepts any NUL-terminated page and '+'-joined symbol list; the page is
** not changed and the list is not needed again.  Adds one row through
** ReadQuoteBlock for every match of a requested symbol in a section, in
** page order and, within a section, in list order; nothing for a page
** that is not whole.  Sections are found independently: one may run past
** the next start marker, which still opens a section of its own.  Stops
** at the first matched section that would pass the budget, and returns
** true then; false when every section was read. */
bool ScanQuotePage(const char* pageText, char* symbolList)
{
    char slots[SYMBOL_SLOTS][SYMBOL_SLOT_SIZE];
    int slotCount;
    const char* start;
    const char* end;
    size_t spent = 0;

    if (IsPageIncomplete(pageText))
        return false;
    start = strstr(pageText, SECTION_START);
    if (start == NULL)
        return false;
    slotCount = FillSymbolSlots(symbolList != NULL ? symbolList : "", slots);

    for (; start != NULL; start = strstr(start + SECTION_START_LEN, SECTION_START)) {
        end = strstr(start, SECTION_END);
        if (end != NULL && !ReadSection(start, end, slots, slotCount, &spent))
            return true;
    }
    return false;
}
