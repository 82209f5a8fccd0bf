/*
** quotes_test.cpp -- Get Quotes against the sample server answering
** normally: the rows and log lines of a command, the request the server
** sees, and how the typed symbols become that request.
*/
#include <windows.h>
#include <wininet.h>

#include <stdio.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_test_fixture.h"

namespace {

class NormalServer : public DialogTest {
protected:
    std::string ExpectedServerMode() const override { return "normal"; }
};

TEST_F(NormalServer, DefaultSymbolsGiveTheirRowsAndThreeLogLines)
{
    PressGetQuotes(dialog);

    EXPECT_EQ(Rows(), DefaultSymbolRows());
    EXPECT_EQ(LogLines(dialog), RequestLog("IBM+JAVLX"));
}

/* The log is given the command's three lines at once: one update of its
** scroll bar a command. */
TEST_F(NormalServer, ACommandsLinesReachTheLogInOneUpdate)
{
    EXPECT_EQ(LogUpdatesDuring(dialog, [&] { PressGetQuotes(dialog); }), 1);

    EXPECT_EQ(LogLines(dialog), RequestLog("IBM+JAVLX"));
    EXPECT_EQ(Rows(), DefaultSymbolRows());
}

TEST_F(NormalServer, RequestHasTheFixedPathAndAgentAndNoCookie)
{
    PressGetQuotes(dialog);

    EXPECT_EQ(NewRequests(), std::vector<std::string>{ RequestLine("/q?s=IBM+JAVLX&d=t&o=t") });
}

/* The server gives every page leave to be kept an hour; the program keeps
** no copy in the URL cache.  The request carries a symbol of its own, so
** that no earlier run in the same Wine prefix can have left an entry. */
TEST_F(NormalServer, LeavesNoCopyOfThePageInTheCache)
{
    char symbols[64];
    snprintf(symbols, sizeof(symbols), "IBM JAVLX Z%lu", (unsigned long)GetTickCount());
    SetSymbols(dialog, symbols);
    PressGetQuotes(dialog);

    std::vector<std::string> log = LogLines(dialog);
    ASSERT_EQ(log.size(), 3u);
    DWORD size = 0;
    EXPECT_FALSE(GetUrlCacheEntryInfoA(log[1].c_str(), NULL, &size));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Rows(), DefaultSymbolRows());
}

/* The server sets a lasting cookie with every page, so a second request
** would carry it if the program kept cookies; and a cached answer would
** show as a missing second request. */
TEST_F(NormalServer, TwoPressesShowEachQuoteTwice)
{
    PressGetQuotes(dialog);
    PressGetQuotes(dialog);

    std::vector<ListRow> once = DefaultSymbolRows();
    std::vector<ListRow> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Rows(), twice);

    std::vector<std::string> log = RequestLog("IBM+JAVLX");
    std::vector<std::string> logTwice = log;
    logTwice.insert(logTwice.end(), log.begin(), log.end());
    EXPECT_EQ(LogLines(dialog), logTwice);

    std::string request = RequestLine("/q?s=IBM+JAVLX&d=t&o=t");
    EXPECT_EQ(NewRequests(), (std::vector<std::string>{ request, request }));
}

/* Every sample quote, each symbol typed in its own letter case: the rows
** follow the page's order, carry the symbol as typed, and an unknown
** symbol gets none. */
TEST_F(NormalServer, EverySampleQuoteGivesItsRow)
{
    SetSymbols(dialog, "ibm JAVLX acme BRKT ^TWI zeph NOPE");
    PressGetQuotes(dialog);

    const char* today = TODAY;
    std::vector<ListRow> expected = {
        Row("ibm", "IRONBRIDGE BUSINESS MACH", today, "16:01", "   84.500"),
        Row("JAVLX", "JAVELIN LARGE CAP VALUE FD", "12/18", "16:30", "   27.140"),
        Row("acme", "ACME TOOL CO", today, "15:59", "   12.375"),
        Row("BRKT", "BRACKETT HARDWARE INC", today, "11:42", "    5.250"),   /* "5 1/4" */
        Row("^TWI", "TICKWELL INDUSTRIAL AVERAGE", today, "16:30", "10453.920"),   /* "10,453.92" */
        Row("zeph", "ZEPHYR AIRWAYS CORP", today, "10:05", "   31.060"),
    };
    EXPECT_EQ(Rows(), expected);
}

struct TypedSymbols {
    std::string typed;
    std::string symbolList;                /* as sent and logged */
    std::vector<std::string> rowSymbols;   /* of the rows that come back */
};

/* Blanks, tabs and commas separate symbols, in runs, and only the first
** 149 characters of the box are read. */
TEST_F(NormalServer, TypedSymbolsMakeTheRequest)
{
    const std::string longTyped = "IBM " + std::string(156, 'X');   /* 160 characters */
    const TypedSymbols cases[] = {
        { "ibm, javlx,,  zz", "ibm+javlx+zz", { "ibm", "javlx" } },
        { "\tJAVLX\t", "JAVLX", { "JAVLX" } },
        { " , ", "", {} },
        { longTyped, "IBM+" + std::string(145, 'X'), { "IBM" } },
    };
    for (const TypedSymbols& c : cases) {
        SCOPED_TRACE("typed: \"" + c.typed + "\"");
        CloseMainDialog(dialog);
        dialog = OpenMainDialog();
        size_t before = NewRequests().size();

        SetSymbols(dialog, c.typed.c_str());
        PressGetQuotes(dialog);

        std::vector<std::string> requests = NewRequests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back(), RequestLine("/q?s=" + c.symbolList + "&d=t&o=t"));
        EXPECT_EQ(LogLines(dialog), RequestLog(c.symbolList));
        std::vector<std::string> rowSymbols;
        for (const ListRow& row : Rows())
            rowSymbols.push_back(row.cells[0]);
        EXPECT_EQ(rowSymbols, c.rowSymbols);
    }
}

}  // namespace
