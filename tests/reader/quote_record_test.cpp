/*
** The unset state of a quote record.
*/
#include "reader.h"
#include "record_checks.h"

#include <gtest/gtest.h>
#include <string.h>

// Runs InitQuote over a record filled with junk bytes, then checks the integers, texts and doubles
// one by one, so a field it skipped would still show the junk.
TEST(InitQuote, SetsEveryFieldToUnsetWhateverTheRecordHeld)
{
    QuoteRecord record;
    const double* doubles[] = { &record.last, &record.change, &record.open, &record.dayHigh,
                                &record.dayLow, &record.prevClose, &record.yearHigh,
                                &record.yearLow, &record.dividend, &record.peRatio, &record.yield };

    memset(&record, 0x5a, sizeof record);
    EXPECT_EQ(InitQuote(&record), &record);
    EXPECT_EQ(record.status, -16384);
    EXPECT_EQ(record.volume, -16384);
    EXPECT_STREQ(record.symbol, "");
    EXPECT_STREQ(record.name, "");
    EXPECT_STREQ(record.date, "");
    EXPECT_STREQ(record.time, "");
    // As a double, -16384 is -2^14: the sign bit and the exponent 1023 + 14 = 0x40D make 0xC0D,
    // and the fraction is zero.
    for (const double* value : doubles)
        EXPECT_EQ(DoubleBits(*value), 0xC0D0000000000000ull);
}
