/*
** record_checks.cpp -- comparing quote records field by field.
*/
#include "record_checks.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

uint64_t DoubleBits(double value)
{
    uint64_t bits;

    // Copying the bytes avoids reading a double through an integer pointer, which the aliasing
    // rules forbid.
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

QuoteRecord UnsetRecord()
{
    QuoteRecord record;

    memset(&record, 0x5a, sizeof record);   /* InitQuote must set it all */
    InitQuote(&record);
    return record;
}

// Works only where the two records are named got and want.
#define EXPECT_SAME_DOUBLE(field) \
    EXPECT_EQ(DoubleBits(got.field), DoubleBits(want.field)) \
        << #field " is " << got.field << ", expected " << want.field

void ExpectSameRecord(const QuoteRecord& got, const QuoteRecord& want)
{
    EXPECT_EQ(got.status, want.status);
    EXPECT_STREQ(got.symbol, want.symbol);
    EXPECT_STREQ(got.name, want.name);
    EXPECT_STREQ(got.date, want.date);
    EXPECT_STREQ(got.time, want.time);
    EXPECT_SAME_DOUBLE(last);
    EXPECT_SAME_DOUBLE(change);
    EXPECT_SAME_DOUBLE(open);
    EXPECT_SAME_DOUBLE(dayHigh);
    EXPECT_SAME_DOUBLE(dayLow);
    EXPECT_EQ(got.volume, want.volume);
    EXPECT_SAME_DOUBLE(prevClose);
    EXPECT_SAME_DOUBLE(yearHigh);
    EXPECT_SAME_DOUBLE(yearLow);
    EXPECT_SAME_DOUBLE(dividend);
    EXPECT_SAME_DOUBLE(peRatio);
    EXPECT_SAME_DOUBLE(yield);
}

std::string TodayText()
{
    time_t now = time(NULL);
    struct tm* today = localtime(&now);
    char text[32];

    // tm_mon counts from 0, so November is 10 + 1; no zero padding, so the fifth gives "11/5".
    snprintf(text, sizeof text, "%d/%d", today->tm_mon + 1, today->tm_mday);
    return text;
}
