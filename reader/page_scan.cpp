/*
** page_scan.cpp -- a whole quote page to quote rows.
**
** Rejects a page that did not arrive whole, cuts it into the sections
** that each begin at a hidden form input named s, and reads every section
** once for each requested symbol that it mentions (symbol_match.cpp).
** Each marker is looked for across a stretch of the page once, or twice
** where the next start follows a section's end; the copies that the block
** reader cuts are made only for sections that some symbol matches, and
** only while their lengths add up to no more than PAGE_SCAN_BUDGET.
**
** Exports: IsPageIncomplete, ScanQuotePage.
** Imports: AddQuoteRow (the quote list), for the reads a section repeats.
*/
#include "array_size.h"
#include "reader.h"
#include "reader_text.h"
#include "symbol_match.h"

#include <stdlib.h>
#include <string.h>

/* Either closing mark shows the page arrived whole (any letter case). */
#define CLOSE_HTML "</html>"
#define CLOSE_BODY "</body>"

#define SECTION_START "<input type=\"hidden\" name=\"s\" value=\""
#define SECTION_START_LEN (sizeof(SECTION_START) - 1)
/* A section keeps the first two of the end marker's three dots, so that
** the third symbol pattern (">More on %s..") still matches inside it. */
#define SECTION_END "...</a></b>"
#define SECTION_END_KEPT 2
/* Room added to each section copy beyond the section itself. */
#define SECTION_COPY_SLACK 100

/* Does a closing mark, in any case, stand at text? */
static bool ClosingMarkAt(const char* text)
{
    static const char* const marks[] = { CLOSE_HTML, CLOSE_BODY };
    size_t m;

    for (m = 0; m < ARRAY_SIZE(marks); m++)
        if (MatchesNoCase(text, marks[m], strlen(marks[m])))
            return true;
    return false;
}

/* Does "</html>" or "</body>" occur, in any case, in [page, end)?  A
** whole page ends with its closing marks, so the search runs from the end
** backwards and a page that has them is decided at once. */
static bool HasClosingMark(const char* page, const char* end)
{
    const char* p = end;

    while (p > page) {
        p--;
        if (*p == '<' && ClosingMarkAt(p))
            return true;
    }
    return false;
}

/* Accepts any NUL-terminated page (NULL counts as no page).  Returns 0
** when "</html>" or "</body>" occurs in it in any letter case; 1 when
** neither does.  The page is not changed. */
int IsPageIncomplete(const char* pageText)
{
    if (pageText == NULL)
        return 1;
    return HasClosingMark(pageText, pageText + strlen(pageText)) ? 0 : 1;
}

/* The first end marker after the start marker at start, or NULL; and the
** first start marker after this one (*next, or NULL).  Neither marker can
** begin inside the start marker's own text, which holds no '.' and no '<'
** after its first byte, so both searches begin past it. */
static const char* FindSectionEnd(const char* start, const char* pageEnd, const char** next)
{
    const char* hit;
    bool isEnd;

    hit = FindEitherText(start + SECTION_START_LEN, pageEnd, SECTION_END, SECTION_START, &isEnd);
    if (hit == NULL)
        return NULL;
    if (isEnd) {
        /* No start marker before the end, and none begins at it. */
        *next = FindExactText(hit, pageEnd, SECTION_START);
        return hit;
    }
    *next = hit;
    return FindExactText(hit + SECTION_START_LEN, pageEnd, SECTION_END);
}

/* Read the section from start up to sectionEnd once for every slot it
** names.  The copy that the block reader needs (it cuts it at its row
** ends) is made at the first match; slots tried after a match see the
** section only up to its first row end, so they are matched against the
** copy as that first read left it.  The second read cuts nothing more
** (its rows end where the first read's cuts are), so every later read
** would find the same text and fill the same record: each later slot gets
** the second read's record (a time of day dated as that read dated it)
** with its own symbol, and a section costs two reads however many slots
** it names.  A matched section's length is added
** to *spent before it is copied; returns false, having read nothing of
** it, when that would pass PAGE_SCAN_BUDGET, and true otherwise. */
static bool ReadSection(SymbolMatcher* matcher, const char* start, const char* sectionEnd, size_t* spent)
{
    size_t len = (size_t)(sectionEnd - start);
    char* section = NULL;
    QuoteRecord record;
    QuoteRecord again;          /* the second read's; status 0 when it gave a row */
    int reads = 0;
    int s;

    BeginSection(matcher, start, sectionEnd);
    for (s = 0; s < matcher->slotCount; s++) {
        if (reads == 0 ? !SectionNamesSlot(matcher, s, start, sectionEnd) : !matcher->named[s])
            continue;
        InitQuote(&record);
        CopyText(record.symbol, sizeof record.symbol, matcher->slots[s].symbol);
        if (reads == 0) {
            if (len > (size_t)PAGE_SCAN_BUDGET - *spent)
                return false;
            *spent += len;
            section = (char*)malloc(len + SECTION_COPY_SLACK);
            if (section == NULL)
                return true;    /* the section is skipped */
            memcpy(section, start, len);
            section[len] = '\0';
            ReadQuoteBlock(section, &record);
            NameSlotsInCopy(matcher, section);
        } else if (reads == 1) {
            ReadQuoteBlock(section, &record);
            again = record;
        } else if (again.status == 0) {
            CopyText(again.symbol, sizeof again.symbol, record.symbol);
            AddQuoteRow(&again);
        }
        reads++;
    }
    free(section);
    return true;
}

/* Accepts any NUL-terminated page and '+'-joined symbol list; the page is
** not changed and the list is not needed again.  Adds one row through
** AddQuoteRow for every match of a requested symbol in a section, in
** page order and, within a section, in list order; nothing for a page
** that is not whole.  Sections are found independently: one may run past
** the next start marker, which still opens a section of its own.  The
** matched sections' lengths, added up, stay within PAGE_SCAN_BUDGET: at
** the first matched section that would pass it the scan stops, keeping
** the rows added before it, and returns true; otherwise false. */
bool ScanQuotePage(const char* pageText, char* symbolList)
{
    SymbolMatcher matcher;
    const char* pageEnd;
    const char* start;
    const char* next;
    const char* end = NULL;
    size_t spent = 0;

    if (pageText == NULL)
        return false;
    pageEnd = pageText + strlen(pageText);
    if (!HasClosingMark(pageText, pageEnd))
        return false;
    start = FindExactText(pageText, pageEnd, SECTION_START);
    if (start == NULL)
        return false;
    SetupMatcher(&matcher, symbolList != NULL ? symbolList : "");

    for (; start != NULL; start = next) {
        /* The end found for an earlier start is the first one after this
        ** start too, unless it lies before it. */
        if (end == NULL || end < start) {
            end = FindSectionEnd(start, pageEnd, &next);
            if (end == NULL)
                break;          /* no end after this start: none after any later one */
        } else {
            next = FindExactText(start + SECTION_START_LEN, pageEnd, SECTION_START);
        }
        if (!ReadSection(&matcher, start, end + SECTION_END_KEPT, &spent))
            return true;
    }
    return false;
}
