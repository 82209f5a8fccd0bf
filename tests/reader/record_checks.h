/*
** record_checks.h -- comparing quote records field by field.
*/
#ifndef TICKWELL_TESTS_RECORD_CHECKS_H
#define TICKWELL_TESTS_RECORD_CHECKS_H

#include "reader.h"

#include <stdint.h>
#include <string>

/* The bits of a double, so that values (QUOTE_UNSET, -0.0) compare exactly. */
uint64_t DoubleBits(double value);

/* A record as InitQuote leaves it, to be filled with the expected values. */
QuoteRecord UnsetRecord();

/* Every field of got against want: texts by content, integers by value,
** doubles bit for bit.  Reports each differing field by name. */
void ExpectSameRecord(const QuoteRecord& got, const QuoteRecord& want);

/* Today's local date as the trade time reader writes it ("12/22"). */
std::string TodayText();

#endif
