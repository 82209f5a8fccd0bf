/*
** fuzz_time.cpp -- ReadTradeTime on any text.
**
** Only date and time may change, both must end within their fields, the
** date keeps its '/' and the time its ':' (whatever numbers the text holds,
** month and separator come first and fit), and a text naming a month
** (exact case) always gets the time "16:30".  The text must not change.
** And the record must be the one the reader as first written makes; as a
** time of day is dated today, the two are compared only when both were
** made within one second of the clock.
*/
#include "reader.h"
#include "array_size.h"
#include "fuzz_input.h"

#include <stdio.h>
#include <time.h>

/* The reader as first written (the reference library's names for it). */
QuoteRecord* RefInitQuote(QuoteRecord* record);
void RefReadTradeTime(QuoteRecord* record, const char* text);

static void Fail(const char* what, const char* text)
{
    fprintf(stderr, "ReadTradeTime: %s for \"%s\"\n", what, text);
    abort();
}

static bool NamesMonth(const char* text)
{
    static const char* const months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    for (const char* m : months)
        if (strstr(text, m) != NULL)
            return true;
    return false;
}

/* Everything in the record but date and time, compared field by field
** (doubles by their bits): the padding between fields is not compared. */
static bool SameApartFromDateTime(const QuoteRecord* a, const QuoteRecord* b)
{
    const double* da[] = { &a->last, &a->change, &a->open, &a->dayHigh, &a->dayLow, &a->prevClose,
                           &a->yearHigh, &a->yearLow, &a->dividend, &a->peRatio, &a->yield };
    const double* db[] = { &b->last, &b->change, &b->open, &b->dayHigh, &b->dayLow, &b->prevClose,
                           &b->yearHigh, &b->yearLow, &b->dividend, &b->peRatio, &b->yield };

    if (a->status != b->status || a->volume != b->volume)
        return false;
    if (strcmp(a->symbol, b->symbol) != 0 || strcmp(a->name, b->name) != 0)
        return false;
    for (size_t i = 0; i < ARRAY_SIZE(da); i++)
        if (memcmp(da[i], db[i], sizeof(double)) != 0)
            return false;
    return true;
}

/* The reader's and the first version's record for text, made within one
** second; a change of second between them (which can come only once in a
** fraction of a second's work) means one more try.  False when the date or
** the time differs. */
static bool SameAsFirstVersion(const char* text)
{
    QuoteRecord record, first;
    time_t before, after;
    int tries;

    for (tries = 0; tries < 2; tries++) {
        InitQuote(&record);
        RefInitQuote(&first);
        before = time(NULL);
        ReadTradeTime(&record, text);
        RefReadTradeTime(&first, text);
        after = time(NULL);
        if (before == after)
            break;
    }
    return strcmp(record.date, first.date) == 0 && strcmp(record.time, first.time) == 0 &&
           SameApartFromDateTime(&record, &first);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char* text = CopyInputText(data, size);
    char* before = strdup(text);
    QuoteRecord fresh, record;

    if (before == NULL)
        abort();
    InitQuote(&fresh);
    InitQuote(&record);
    ReadTradeTime(&record, text);

    if (strcmp(text, before) != 0)
        Fail("text changed", before);
    if (!FieldEnds(record.date) || !FieldEnds(record.time))
        Fail("date or time not terminated within its field", text);
    if (strchr(record.date, '/') == NULL || strchr(record.time, ':') == NULL)
        Fail("date without '/' or time without ':'", text);
    if (NamesMonth(text) && strcmp(record.time, "16:30") != 0)
        Fail("a month name without the time 16:30", text);
    if (!SameApartFromDateTime(&record, &fresh))
        Fail("a field other than date and time changed", text);
    if (!SameAsFirstVersion(text))
        Fail("not the record of the first version", text);
    free(before);
    free(text);
    return 0;
}
