/*
** page_forms_test.cpp -- the quote page in the forms a server may send it:
** longer than many reads, in chunks, cut short, as an error page, or not
** at all (nothing listens).  A page that did not arrive whole adds no rows,
** the log still shows the command's three lines, and the next Get Quotes
** works.
*/
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_test_fixture.h"

namespace {

std::vector<std::string> Twice(const std::vector<std::string>& lines)
{
    std::vector<std::string> twice = lines;
    twice.insert(twice.end(), lines.begin(), lines.end());
    return twice;
}

/* Over 64 KiB, the fund's section far past the first 8191-byte read and the
** closing marks at the very end: both rows show only if every read of the
** body went into the page. */
class BigPage : public DialogTest {
protected:
    std::string ExpectedServerMode() const override { return "big"; }
};

TEST_F(BigPage, IsReadWhole)
{
    PressGetQuotes(dialog);

    EXPECT_EQ(Rows(), DefaultSymbolRows());
    EXPECT_EQ(LogLines(dialog), RequestLog("IBM+JAVLX"));
}

class ChunkedPage : public DialogTest {
protected:
    std::string ExpectedServerMode() const override { return "chunked"; }
};

TEST_F(ChunkedPage, GivesItsRows)
{
    PressGetQuotes(dialog);

    EXPECT_EQ(Rows(), DefaultSymbolRows());
    EXPECT_EQ(LogLines(dialog), RequestLog("IBM+JAVLX"));
}

/* The first answer is the whole page but its closing marks, or a 500 error
** page; the second is the normal page. */
class FirstAnswerUnusable : public DialogTest {
protected:
    void ExpectNoRowsThenTheNextGetQuotesWorks()
    {
        PressGetQuotes(dialog);
        EXPECT_EQ(Rows(), std::vector<ListRow>());
        EXPECT_EQ(LogLines(dialog), RequestLog("IBM+JAVLX"));

        PressGetQuotes(dialog);
        EXPECT_EQ(Rows(), DefaultSymbolRows());
        EXPECT_EQ(LogLines(dialog), Twice(RequestLog("IBM+JAVLX")));
        EXPECT_EQ(NewRequests().size(), 2u);
    }
};

class ShortPage : public FirstAnswerUnusable {
protected:
    std::string ExpectedServerMode() const override { return "short,normal"; }
};

class ErrorPage : public FirstAnswerUnusable {
protected:
    std::string ExpectedServerMode() const override { return "error500,normal"; }
};

TEST_F(ShortPage, AddsNoRowsThenTheNextGetQuotesWorks)
{
    ExpectNoRowsThenTheNextGetQuotesWorks();
}

TEST_F(ErrorPage, AddsNoRowsThenTheNextGetQuotesWorks)
{
    ExpectNoRowsThenTheNextGetQuotesWorks();
}

class RefusedConnection : public DialogTest {
protected:
    std::string ExpectedServerMode() const override { return "none"; }
};

TEST_F(RefusedConnection, AddsNoRowsAndLogsThreeLinesEachTime)
{
    PressGetQuotes(dialog);
    EXPECT_EQ(Rows(), std::vector<ListRow>());
    EXPECT_EQ(LogLines(dialog), RequestLog("IBM+JAVLX"));

    PressGetQuotes(dialog);
    EXPECT_EQ(Rows(), std::vector<ListRow>());
    EXPECT_EQ(LogLines(dialog), Twice(RequestLog("IBM+JAVLX")));
}

}  // namespace
