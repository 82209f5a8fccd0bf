/*
** quote_record.cpp -- the quote record's unset state.
**
** Exports: InitQuote, IsQuoteUnset.
*/
#include "reader.h"

#include <stdint.h>
#include <string.h>

/* QUOTE_UNSET as a double: -16384.0 is -1.0 * 2^14, sign bit set, biased
** exponent 1023 + 14 = 0x40D, no fraction bits. */
static const uint64_t UNSET_DOUBLE_BITS = 0xC0D0000000000000ull;

/* Every value starts as QUOTE_UNSET so that a field no row supplied can be
** told from one that was read (the change's sign rule relies on it). */
QuoteRecord* InitQuote(QuoteRecord* record)
{
    record->status = QUOTE_UNSET;
    record->symbol[0] = '\0';
    record->name[0] = '\0';
    record->date[0] = '\0';
    record->time[0] = '\0';
    record->last = QUOTE_UNSET;
    record->change = QUOTE_UNSET;
    record->open = QUOTE_UNSET;
    record->dayHigh = QUOTE_UNSET;
    record->dayLow = QUOTE_UNSET;
    record->volume = QUOTE_UNSET;
    record->prevClose = QUOTE_UNSET;
    record->yearHigh = QUOTE_UNSET;
    record->yearLow = QUOTE_UNSET;
    record->dividend = QUOTE_UNSET;
    record->peRatio = QUOTE_UNSET;
    record->yield = QUOTE_UNSET;
    return record;
}

/* Accepts any double.  True for exactly the bits of -16384.0, the marker
** that InitQuote stores (a page that gives -16384 itself reads the same
** bits); -0.0, NaNs and every other value are false. */
bool IsQuoteUnset(double value)
{
    uint64_t bits;

    memcpy(&bits, &value, sizeof bits);
    return bits == UNSET_DOUBLE_BITS;
}
