/*
** fuzz_page.cpp -- the whole page scan on any bytes.
**
** Input: the symbol list, a line feed, then the page (fuzz_input.h).  Each
** record handed to AddQuoteRow must be finished (status 0), carry texts
** terminated within their fields, a symbol that starts one of the first ten
** requested symbols, and numbers that passed through a float.  The page must
** come back unchanged, a page without a closing mark must give no row, and no
** page gives more rows than ten per section start.
*/
#include "array_size.h"
#include "reader.h"
#include "symbol_match.h"
#include "fuzz_input.h"

#include <stdio.h>

/* The first ten '+'-separated symbols of the request, each cut to what a
** slot of the scan holds, as the scan looks for them: kept here to check
** each record's symbol against. */
#define MAX_SYMBOLS SYMBOLS_LOOKED_FOR_MAX
#define SYMBOL_CHARS (SYMBOL_SLOT_SIZE - 1)

static char g_requested[MAX_SYMBOLS][SYMBOL_CHARS + 1];
static int g_requestedCount;
static int g_rowCount;

static void Fail(const char* what)
{
    fprintf(stderr, "page scan: %s\n", what);
    abort();
}

static void NoteRequested(const char* symbolList)
{
    const char* p = symbolList;

    g_requestedCount = 0;
    while (*p != '\0' && g_requestedCount < MAX_SYMBOLS) {
        size_t n = strcspn(p, "+");
        if (n > 0) {
            size_t keep = n < SYMBOL_CHARS ? n : SYMBOL_CHARS;
            memcpy(g_requested[g_requestedCount], p, keep);
            g_requested[g_requestedCount][keep] = '\0';
            g_requestedCount++;
        }
        p += n;
        if (*p == '+')
            p++;
    }
}

static bool IsRequested(const char* symbol)
{
    size_t len = strlen(symbol);

    for (int i = 0; i < g_requestedCount; i++)
        if (len > 0 && strncmp(g_requested[i], symbol, len) == 0)
            return true;
    return false;
}

void AddQuoteRow(const QuoteRecord* r)
{
    const double numbers[] = { r->last, r->change, r->open, r->dayHigh, r->dayLow, r->prevClose,
                               r->yearHigh, r->yearLow, r->dividend, r->peRatio, r->yield };

    if (r->status != 0)
        Fail("status not 0");
    if (!FieldEnds(r->symbol) || !FieldEnds(r->name) || !FieldEnds(r->date) || !FieldEnds(r->time))
        Fail("text not terminated within its field");
    if (!IsRequested(r->symbol))
        Fail("symbol not among the requested ones");
    for (size_t i = 0; i < ARRAY_SIZE(numbers); i++)
        if (!IsFloatValue(numbers[i]))
            Fail("number not of float precision");
    g_rowCount++;
}

/* Is either closing mark anywhere in the page, in any letter case? */
static bool HasClosingMark(const char* page)
{
    size_t len = strlen(page);
    char* lower = (char*)malloc(len + 1);
    bool found;

    if (lower == NULL)
        abort();
    for (size_t i = 0; i <= len; i++)
        lower[i] = (page[i] >= 'A' && page[i] <= 'Z') ? (char)(page[i] - 'A' + 'a') : page[i];
    found = strstr(lower, "</html>") != NULL || strstr(lower, "</body>") != NULL;
    free(lower);
    return found;
}

static int CountSectionStarts(const char* page)
{
    static const char start[] = "<input type=\"hidden\" name=\"s\" value=\"";
    int count = 0;

    for (const char* p = strstr(page, start); p != NULL; p = strstr(p + 1, start))
        count++;
    return count;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char* symbolList;
    char* page;
    char* pageBefore;

    SplitPageInput(data, size, &symbolList, &page);
    pageBefore = strdup(page);
    if (pageBefore == NULL)
        abort();
    NoteRequested(symbolList);
    g_rowCount = 0;

    ScanQuotePage(page, symbolList);

    if (strcmp(page, pageBefore) != 0)
        Fail("page text changed");
    if (g_rowCount > 0 && !HasClosingMark(page))
        Fail("rows from a page without a closing mark");
    if (g_rowCount > MAX_SYMBOLS * CountSectionStarts(page))
        Fail("more rows than ten per section start");
    free(pageBefore);
    free(page);
    free(symbolList);
    return 0;
}
