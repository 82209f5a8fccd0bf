/*
** quote_sink.cpp -- the tests' AddQuoteRow, which the reader imports.
*/
#include "quote_sink.h"

std::vector<QuoteRecord>& ReceivedRows()
{
    static std::vector<QuoteRecord> rows;
    return rows;
}

void AddQuoteRow(const QuoteRecord* record)
{
    ReceivedRows().push_back(*record);
}
