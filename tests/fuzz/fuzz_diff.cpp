/*
** fuzz_diff.cpp -- the reader against its reference, on any bytes.
**
** The reference is the reader as first written, each step as plainly as it
** reads, before any of it was made faster, and with the one rule added
** since, the page scan's budget, written as plainly: reference/ keeps the
** files that have changed since, as they were, and the files never changed
** come from reader/ itself (tests/fuzz/CMakeLists.txt lists them); all
** compiled with every exported name given a "Ref" prefix
** (reference/rename.h).  When a file of reader/ on that list is changed,
** its first version moves into reference/ and off the list.  This target
** runs both on the same input and requires identical results: the same
** records in the same order (every field, doubles by their bits), the
** same stop at the budget, the same in-place cuts of a section, the same
** texts, numbers, positions and verdicts.  The fuzz build sets the budget
** small (CMakeLists.txt), so that pages of a few KiB reach it.
**
** Input: as for the page target, the symbol list, a line feed, the page.
*/
#include "reader.h"
#include "fuzz_input.h"

#include <stdio.h>
#include <vector>

/* The reference's exports under their prefixed names; reference/rename.h
** maps the plain names onto these inside the reference library only. */
QuoteRecord* RefInitQuote(QuoteRecord* record);
const char*  RefFindNoCase(const char* text, const char* pattern);
void   RefStripMarkup(char* text);
double RefReadNumber(const char* text);
void   RefReadTradeTime(QuoteRecord* record, const char* text);
bool   RefSplitRowCells(const char* rowText, char* label, size_t labelSize, char* value, size_t valueSize);
void   RefReadQuoteBlock(char* sectionText, QuoteRecord* record);
int    RefIsPageIncomplete(const char* pageText);
bool   RefScanQuotePage(const char* pageText, char* symbolList);

static std::vector<QuoteRecord> g_rows, g_refRows;

void AddQuoteRow(const QuoteRecord* record) { g_rows.push_back(*record); }
void RefAddQuoteRow(const QuoteRecord* record) { g_refRows.push_back(*record); }

static void Fail(const char* what)
{
    fprintf(stderr, "reader and reference differ: %s\n", what);
    abort();
}

static bool SameBits(double a, double b) { return memcmp(&a, &b, sizeof a) == 0; }

#define SAME_TEXT(a, b, field) \
    (FieldEnds((a).field) && FieldEnds((b).field) && strcmp((a).field, (b).field) == 0)

static bool SameRecord(const QuoteRecord& a, const QuoteRecord& b)
{
    return a.status == b.status && SAME_TEXT(a, b, symbol) && SAME_TEXT(a, b, name) &&
           SAME_TEXT(a, b, date) && SAME_TEXT(a, b, time) && SameBits(a.last, b.last) &&
           SameBits(a.change, b.change) && SameBits(a.open, b.open) &&
           SameBits(a.dayHigh, b.dayHigh) && SameBits(a.dayLow, b.dayLow) &&
           a.volume == b.volume && SameBits(a.prevClose, b.prevClose) &&
           SameBits(a.yearHigh, b.yearHigh) && SameBits(a.yearLow, b.yearLow) &&
           SameBits(a.dividend, b.dividend) && SameBits(a.peRatio, b.peRatio) &&
           SameBits(a.yield, b.yield);
}

static void CompareRows(const char* what)
{
    if (g_rows.size() != g_refRows.size())
        Fail(what);
    for (size_t i = 0; i < g_rows.size(); i++)
        if (!SameRecord(g_rows[i], g_refRows[i]))
            Fail(what);
    g_rows.clear();
    g_refRows.clear();
}

static char* Dup(const char* text)
{
    size_t n = strlen(text) + 1;
    char* copy = (char*)malloc(n);

    if (copy == NULL)
        abort();
    memcpy(copy, text, n);
    return copy;
}

static void CompareScan(const char* page, const char* symbolList)
{
    char* list = Dup(symbolList);
    char* refList = Dup(symbolList);

    bool stopped = ScanQuotePage(page, list);
    bool refStopped = RefScanQuotePage(page, refList);

    CompareRows("ScanQuotePage records");
    if (stopped != refStopped)
        Fail("ScanQuotePage's stop at its budget");
    free(list);
    free(refList);
}

/* The block reader on the whole page as its section: the records and the
** section as the read leaves it (its cuts) must match byte for byte. */
static void CompareBlock(const char* page, const char* symbolList)
{
    size_t n = strlen(page) + 1;
    char* section = Dup(page);
    char* refSection = Dup(page);
    QuoteRecord record, refRecord;

    InitQuote(&record);
    RefInitQuote(&refRecord);
    strncpy(record.symbol, symbolList, sizeof record.symbol - 1);
    record.symbol[sizeof record.symbol - 1] = '\0';
    memcpy(refRecord.symbol, record.symbol, sizeof record.symbol);
    ReadQuoteBlock(section, &record);
    RefReadQuoteBlock(refSection, &refRecord);
    CompareRows("ReadQuoteBlock records");
    if (memcmp(section, refSection, n) != 0)
        Fail("ReadQuoteBlock cuts");
    free(section);
    free(refSection);
}

static void CompareCells(const char* page)
{
    char label[200], value[200], refLabel[200], refValue[200];
    bool ok = SplitRowCells(page, label, sizeof label, value, sizeof value);
    bool refOk = RefSplitRowCells(page, refLabel, sizeof refLabel, refValue, sizeof refValue);

    if (ok != refOk || strcmp(label, refLabel) != 0 || strcmp(value, refValue) != 0)
        Fail("SplitRowCells");
}

/* The cell readers on one text: the symbol line is where short cell texts
** land, and the page gives them long and full of markup. */
static void CompareCellReaders(const char* text)
{
    char* stripped = Dup(text);
    char* refStripped = Dup(text);
    QuoteRecord record, refRecord;

    StripMarkup(stripped);
    RefStripMarkup(refStripped);
    if (strcmp(stripped, refStripped) != 0)
        Fail("StripMarkup");
    if (!SameBits(ReadNumber(text), RefReadNumber(text)))
        Fail("ReadNumber");
    InitQuote(&record);
    RefInitQuote(&refRecord);
    ReadTradeTime(&record, text);
    RefReadTradeTime(&refRecord, text);
    if (!SameRecord(record, refRecord))
        Fail("ReadTradeTime");
    free(stripped);
    free(refStripped);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char* symbolList;
    char* page;
    const char* hit;
    const char* refHit;

    SplitPageInput(data, size, &symbolList, &page);

    CompareScan(page, symbolList);
    CompareBlock(page, symbolList);
    CompareCells(page);
    CompareCellReaders(symbolList);
    CompareCellReaders(page);
    if (IsPageIncomplete(page) != RefIsPageIncomplete(page))
        Fail("IsPageIncomplete");
    hit = FindNoCase(page, symbolList);
    refHit = RefFindNoCase(page, symbolList);
    if (hit != refHit)
        Fail("FindNoCase");

    free(page);
    free(symbolList);
    return 0;
}
