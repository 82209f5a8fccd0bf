/*
** request_symbols_test.cpp -- what the user types reaches the server
** whole: the sample server (in its symbols mode) logs the symbols of each
** request's s value as Python's query parser reads them, each byte as the
** Latin-1 character of its code.  The log pane shows the URL as sent, the
** trace shows all of it, and the rows come for the symbols the page has.
**
** The typed bytes are those of Windows-1252, the ANSI code page this
** assumes (Wine's for an English or unset locale).
*/
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_test_fixture.h"
#include "trace_catcher.h"

namespace {

class SymbolsReachTheServer : public DialogTest {
protected:
    std::string ExpectedServerMode() const override { return "symbols"; }
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_EQ(GetACP(), 1252u) << "the typed 8-bit bytes are Windows-1252's";
    }
    void TearDown() override
    {
        StopCatchingTrace();
        DialogTest::TearDown();
    }
};

/* The server's log line for a request in its symbols mode: the usual one
** with the symbols after it, as JSON. */
std::string SymbolsLine(const std::string& path, const std::string& symbolsJson)
{
    std::string line = RequestLine(path);
    line.pop_back();   /* its closing brace */
    return line + ", \"symbols\": [" + symbolsJson + "]}";
}

struct Typed {
    std::string typed;
    std::string query;          /* the s value sent */
    std::string symbolsJson;    /* what the server read from it */
    std::vector<std::string> rowSymbols;
};

TEST_F(SymbolsReachTheServer, EachSymbolArrivesAsTyped)
{
    const std::string ampersands(149, '&');
    std::string escapedAmpersands;
    for (int k = 0; k < 149; k++)
        escapedAmpersands += "%26";
    const Typed cases[] = {
        { "M&T IBM", "M%26T+IBM", "\"M&T\", \"IBM\"", { "IBM" } },
        { "IBM#JAVLX", "IBM%23JAVLX", "\"IBM#JAVLX\"", {} },
        { "\xC4X IBM", "%C4X+IBM", "\"\\u00c4X\", \"IBM\"", { "IBM" } },
        { "IBM%20ACME", "IBM%2520ACME", "\"IBM%20ACME\"", {} },
        { "^TWI BRK.A BRK/B x;y", "^TWI+BRK.A+BRK/B+x%3By", "\"^TWI\", \"BRK.A\", \"BRK/B\", \"x;y\"", { "^TWI" } },
        /* Set as 160 characters, read as the first 149. */
        { "IBM " + std::string(156, 'X'), "IBM+" + std::string(145, 'X'),
          "\"IBM\", \"" + std::string(145, 'X') + "\"", { "IBM" } },
        /* The longest list, every byte escaped: the URL holds it all. */
        { ampersands, escapedAmpersands, "\"" + ampersands + "\"", {} },
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE("typed: \"" + c.typed + "\"");
        CloseMainDialog(dialog);
        dialog = OpenMainDialog();
        size_t before = NewRequests().size();
        StartCatchingTrace();

        SetSymbols(dialog, c.typed.c_str());
        PressGetQuotes(dialog);

        std::string path = "/q?s=" + c.query + "&d=t&o=t";
        std::vector<std::string> requests = NewRequests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back(), SymbolsLine(path, c.symbolsJson));
        EXPECT_EQ(LogLines(dialog), RequestLog(c.query));

        std::vector<std::string> trace = CaughtTrace();
        EXPECT_EQ(TracedUrl(trace), "http://" E2E_QUOTE_HOST + path);
        for (const std::string& line : trace)
            EXPECT_LE(line.size(), 210u) << line;

        std::vector<std::string> rowSymbols;
        for (const ListRow& row : Rows())
            rowSymbols.push_back(row.cells[0]);
        EXPECT_EQ(rowSymbols, c.rowSymbols);
    }
}

}  // namespace
