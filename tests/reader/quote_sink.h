/*
** quote_sink.h -- the tests' AddQuoteRow: every record the reader hands on
** is copied into ReceivedRows(), in order.
*/
#ifndef TICKWELL_TESTS_QUOTE_SINK_H
#define TICKWELL_TESTS_QUOTE_SINK_H

#include "reader.h"

#include <gtest/gtest.h>
#include <vector>

std::vector<QuoteRecord>& ReceivedRows();

/* Base of every test that reads rows: starts each test with no rows. */
class RowsTest : public ::testing::Test {
protected:
    void SetUp() override { ReceivedRows().clear(); }
};

#endif
