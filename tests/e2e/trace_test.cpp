/*
** trace_test.cpp -- the maintainer's trace of a Get Quotes command, caught
** in-process, for each way a request can end: a normal page, a server
** that refuses the connection, a 500 page, a page cut short and one cut at
** the download's 4 MiB limit.  The trace names the outcome; the window
** does not: the log pane shows the command's three lines whatever the
** outcome, and the rows are those the page gave.
*/
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_test_fixture.h"
#include "trace_catcher.h"

namespace {

/* A pattern is a trace line with "<N>" for a decimal number and "<ANY>"
** for whatever ends the line. */
bool LineMatches(const std::string& pattern, const std::string& line)
{
    size_t p = 0, l = 0;
    while (p < pattern.size()) {
        if (pattern.compare(p, 5, "<ANY>") == 0)
            return true;
        if (pattern.compare(p, 3, "<N>") == 0) {
            size_t digits = 0;
            while (l + digits < line.size() && isdigit((unsigned char)line[l + digits]))
                digits++;
            if (digits == 0)
                return false;
            p += 3;
            l += digits;
            continue;
        }
        if (l >= line.size() || pattern[p] != line[l])
            return false;
        p++;
        l++;
    }
    return l == line.size();
}

void ExpectTrace(const std::vector<std::string>& lines, const std::vector<std::string>& patterns)
{
    std::string all;
    for (const std::string& line : lines)
        all += "  " + line + "\n";
    ASSERT_EQ(lines.size(), patterns.size()) << "the trace:\n" << all;
    for (size_t k = 0; k < lines.size(); k++)
        EXPECT_TRUE(LineMatches(patterns[k], lines[k])) << "line " << k << " is not '" << patterns[k]
                                                         << "'; the trace:\n" << all;
}

struct Outcome {
    const char* name;
    const char* modes;                   /* the server's, or "none" */
    std::vector<std::string> between;    /* the lines after the URL and the count */
    size_t      rows;
};

const std::string CONTENT_TYPE = "tickwell: Content-Type text/html";
const std::string RECEIVED = "tickwell: <N> bytes received";
const std::string NOT_WHOLE = "tickwell: page not whole (no closing mark): no rows read";

/* 12029: ERROR_INTERNET_CANNOT_CONNECT, the number WinINet gives a
** refused connection; its meaning follows where the system has one. */
const Outcome OUTCOMES[] = {
    { "normal", "normal", { CONTENT_TYPE, RECEIVED }, 2 },
    { "refused", "none", { "tickwell: request not made: WinINet error 12029<ANY>" }, 0 },
    { "error500", "error500", { "tickwell: HTTP status 500", CONTENT_TYPE, RECEIVED }, 0 },
    { "short", "short", { CONTENT_TYPE, RECEIVED, NOT_WHOLE }, 0 },
    { "limitcut", "limitcut",
      { CONTENT_TYPE, "tickwell: page cut at its 4 MiB limit", "tickwell: 4194304 bytes received", NOT_WHOLE }, 0 },
    { "overbudget", "overbudget",
      { CONTENT_TYPE, RECEIVED, "tickwell: page scan stopped at its 4 MiB budget: later sections not read" }, 1 },
};

class TraceOf : public DialogTest, public testing::WithParamInterface<Outcome> {
protected:
    std::string ExpectedServerMode() const override { return GetParam().modes; }
    void SetUp() override
    {
        DialogTest::SetUp();
        StartCatchingTrace();
    }
    void TearDown() override
    {
        StopCatchingTrace();
        DialogTest::TearDown();
    }
};

TEST_P(TraceOf, GetQuotesNamesTheOutcome)
{
    const Outcome& outcome = GetParam();
    PressGetQuotes(dialog);

    std::vector<std::string> expected = {
        "tickwell: GET http://" E2E_QUOTE_HOST "/q?s=IBM+JAVLX&d=t&o=t",
        "tickwell: symbols looked for: 2 of 2",
    };
    expected.insert(expected.end(), outcome.between.begin(), outcome.between.end());
    expected.push_back("tickwell: rows added: " + std::to_string(outcome.rows));
    ExpectTrace(CaughtTrace(), expected);

    EXPECT_EQ(Rows().size(), outcome.rows);
    EXPECT_EQ(LogLines(dialog), RequestLog("IBM+JAVLX"));
}

INSTANTIATE_TEST_SUITE_P(Request, TraceOf, testing::ValuesIn(OUTCOMES),
                         [](const testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

}  // namespace
