/*
** Trade time texts to the record's date and time.
*/
#include "array_size.h"
#include "reader.h"
#include "record_checks.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <time.h>

struct TimeCase {
    std::string text;
    const char* date;           /* nullptr: today's date */
    const char* time;
};

static void CheckTimeCases(const TimeCase* cases, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        SCOPED_TRACE("text '" + cases[i].text + "'");
        QuoteRecord record;
        InitQuote(&record);
        /* The day may turn while the call runs: accept either date. */
        std::string before = TodayText();
        ReadTradeTime(&record, cases[i].text.c_str());
        std::string after = TodayText();
        if (cases[i].date == nullptr)
            EXPECT_TRUE(record.date == before || record.date == after)
                << "date " << record.date << ", today " << before << " or " << after;
        else
            EXPECT_STREQ(record.date, cases[i].date);
        EXPECT_STREQ(record.time, cases[i].time);
    }
}

#define CHECK_CASES(cases) CheckTimeCases(cases, ARRAY_SIZE(cases))

TEST(ReadTradeTime, DatesATimeOfDayToday)
{
    static const TimeCase cases[] = {
        { "4:01PM", nullptr, "16:01" },
        { "4:5PM", nullptr, "16:05" },
        { " 4:01PM", nullptr, "16:01" },
        { "10:30AM", nullptr, "10:30" },
        { "11:00PM", nullptr, "23:00" },
        { "12:15PM", nullptr, "12:15" },    /* 24 brought back to 12 */
        { "12:05AM", nullptr, "12:05" },
        { "1:30pm", nullptr, "1:30" },      /* only "PM" in upper case */
        { "40:00", nullptr, "28:00" },      /* brought back by 12 once only */
        { "4:75", nullptr, "4:75" },
        { "nov 5", nullptr, "8:00" },       /* month names are exact case */
        { "N/A", nullptr, "8:00" },
        { "", nullptr, "8:00" },
        { "PM", nullptr, "20:00" },
        { ":07", nullptr, "8:07" },
        { "x:y", nullptr, "8:00" },
        { "+7:-3", nullptr, "7:-3" },
    };
    CHECK_CASES(cases);
}

TEST(ReadTradeTime, GivesAMonthAndDayTheCloseOfTheDay)
{
    static const TimeCase cases[] = {
        { "Nov 5", "11/5", "16:30" },
        { "Nov", "11/1", "16:30" },
        { "Nov\t 05", "11/5", "16:30" },
        { "Jan 5 Dec", "12/5", "16:30" },   /* the latest in calendar order wins */
        { "on Dec 9 or Jan 7", "12/9", "16:30" },
        { "Market", "3/1", "16:30" },       /* 'Mar' inside a word */
        { "Nov 5 4:01PM", "11/5", "16:30" },
        { "Nov -5", "11/-5", "16:30" },
    };
    CHECK_CASES(cases);
}

/* Numbers are taken as read: texts too long for a field are cut to fit
** and stay terminated; the fields around them are not touched. */
TEST(ReadTradeTime, CutsTextsTooLongForTheirFields)
{
    static const TimeCase cases[] = {
        { "Nov 12345678", "11/1234567", "16:30" },
        { "Nov 99999999999999999999", "11/2147483", "16:30" },
        { "Nov -99999999999999999999", "11/-214748", "16:30" },
        { "99999999999:99999999999PM", nullptr, "2147483635:2" },  /* no overflow adding 12 */
        { "2147483640:5PM", nullptr, "2147483635:0" },
        { "-99999999999:-99999999999", nullptr, "-2147483648:" },
        { "123456:1234567", nullptr, "123444:12345" },  /* over 23: less 12 */
    };
    CHECK_CASES(cases);

    QuoteRecord record;
    InitQuote(&record);
    ReadTradeTime(&record, "Dec 99999999999");
    EXPECT_EQ(strlen(record.date), sizeof record.date - 1);
    ReadTradeTime(&record, "99999999999:99999999999");
    EXPECT_EQ(strlen(record.time), sizeof record.time - 1);
    EXPECT_EQ(record.last, -16384.0);
}
