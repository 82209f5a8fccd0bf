/*
** test_quote.cpp -- a made-up quote for the list.  See test_quote.h.
*/
#include "test_quote.h"

#include <stdio.h>

#include "array_size.h"

// Lays fixed test values over the unset ones InitQuote writes first, then returns the record by
// value.
QuoteRecord TestQuote(const char* symbol, double last)
{
    QuoteRecord record;
    InitQuote(&record);
    snprintf(record.symbol, ARRAY_SIZE(record.symbol), "%s", symbol);
    // Built from the caller's symbol, not the possibly cut record.symbol, and cut separately to
    // its own size.
    snprintf(record.name, ARRAY_SIZE(record.name), "NAME OF %s", symbol);
    snprintf(record.date, ARRAY_SIZE(record.date), "12/18");
    snprintf(record.time, ARRAY_SIZE(record.time), "16:30");
    record.last = last;
    record.status = 0;
    return record;
}
