/*
** reader.h -- the quote page reader.
**
** Turns one downloaded quote page and the '+'-joined symbol list that asked
** for it into quote records, one AddQuoteRow call per record.  Plain C-style
** interface over 8-bit, NUL-terminated texts; no Windows header, so the
** reader also builds and is tested natively.
**
** Exports:
**   QuoteRecord, QUOTE_UNSET  one quote, and the marker of a value not read
**   InitQuote                 set a record to its unset state
**   IsQuoteUnset              does a double field still hold the marker?
**   FindNoCase                ASCII case-insensitive substring search
**   StripMarkup               HTML fragment to plain text, in place
**   ReadNumber                a cell text to a number
**   ReadTradeTime             a trade time text to the record's date and time
**   SplitRowCells             a table row to its label and value texts
**   ReadQuoteBlock            one page section to one record and one row
**   IsPageIncomplete          did the page arrive whole?
**   ScanQuotePage             a whole page to rows, within PAGE_SCAN_BUDGET
** Imports:
**   AddQuoteRow               defined by the program's quote list (and by the
**                             native tests, which record what they receive)
*/
#ifndef TICKWELL_READER_H
#define TICKWELL_READER_H

#include <stddef.h>
#include <stdint.h>

/* A value that no row of the section supplied: -16384 in the integer fields,
** -16384.0 in the double fields, which IsQuoteUnset tells by its bits. */
#define QUOTE_UNSET (-16384)

/* The page scan looks for the first ten symbols of a list; the rest are
** neither looked for nor shown. */
enum { SYMBOLS_LOOKED_FOR_MAX = 10 };

/* The most matched-section text the page scan reads for one page: the
** lengths of the sections it copies for their matches, added up.  4 MiB,
** as much as the download keeps of a page (download.h's PAGE_LIMIT, which
** download.cpp holds to at most this): sections that do not overlap add up
** to no more than their page, so such a page never reaches it, and a quote
** page (about 100 KB) would not even if each of its sections ran on
** through all the others.  A page whose sections all overlap far (starts
** sharing one distant end) would cost the square of its length; the scan
** stops at the section that would pass the budget instead.  A section
** costs at most two reads of its length, and the costliest read known
** (rows without "</tr>" whose every row is a label row) goes at about
** 13 MB/s: the costliest page known takes 0.6 s (docs/performance.md).
** The fuzz targets' build sets it small, so that their pages reach the stop. */
#ifndef PAGE_SCAN_BUDGET
#define PAGE_SCAN_BUDGET (4 * 1024 * 1024)
#endif

struct QuoteRecord {
    int32_t status;      /* QUOTE_UNSET while being filled, 0 when handed on */
    char    symbol[10];  /* as requested, not as the page writes it */
    char    name[30];    /* longer texts are cut to fit, in every field */
    char    date[11];    /* month/day */
    char    time[13];    /* 24-hour h:mm */
    double  last;        /* last trade, index value or net asset value */
    double  change;      /* signed, against the previous close */
    double  open;
    double  dayHigh;
    double  dayLow;
    int32_t volume;      /* truncated; beyond 32 bits it saturates */
    double  prevClose;
    double  yearHigh;
    double  yearLow;
    double  dividend;
    double  peRatio;
    double  yield;       /* percent */
};

QuoteRecord* InitQuote(QuoteRecord* record);
bool         IsQuoteUnset(double value);
const char*  FindNoCase(const char* text, const char* pattern);
void   StripMarkup(char* text);
double ReadNumber(const char* text);
void   ReadTradeTime(QuoteRecord* record, const char* text);
bool   SplitRowCells(const char* rowText, char* label, size_t labelSize, char* value, size_t valueSize);
void   ReadQuoteBlock(char* sectionText, QuoteRecord* record);
int    IsPageIncomplete(const char* pageText);
bool   ScanQuotePage(const char* pageText, char* symbolList);   /* true: stopped at the budget */
void   AddQuoteRow(const QuoteRecord* record);   /* the reader calls it; the window code defines it */

#endif
