/*
** quote_record.cpp -- the quote record's unset state.
**
** Exports: InitQuote.
*/
#include "reader.h"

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
