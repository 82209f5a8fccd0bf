/*
** test_quote.h -- a quote made up for the tests that fill the quote list
** directly (AddQuoteRow), without a page.
**
** Exports: TestQuote.
*/
#ifndef TICKWELL_E2E_TEST_QUOTE_H
#define TICKWELL_E2E_TEST_QUOTE_H

#include "reader.h"

/* The quote of symbol (cut to its field) at the price last: named
** "NAME OF " and the symbol, traded 12/18 at 16:30, read whole (status
** 0); every other field unset, as InitQuote leaves it. */
QuoteRecord TestQuote(const char* symbol, double last);

#endif
