/*
** faulty_server_test.cpp -- servers that misbehave on the first request and
** answer normally after: whatever the first answer, the program keeps
** running, the log shows the command's three lines, a page that did not
** arrive whole adds no rows, and the next Get Quotes gives the rows.
*/
#include <windows.h>

#include <stdio.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_test_fixture.h"
#include "download.h"

namespace {

struct Fault {
    const char* mode;
    CommandRows rows;         /* what the first command adds */
    bool        stalls;       /* the first command waits on the time-out */
};

/* drip: the whole answer one byte at a time.  stall: headers, then nothing
** until the server gives up.  overcap: 6 MiB, the first section and
** "</html>" at the start, the fund's section past 4 MiB: the download keeps
** the first 4 MiB and the reader finds the first section complete.
** midclose: a promised length, the connection closed inside the first
** section.  garbage: bytes that are not HTTP.  hangup: the connection
** closed with no answer. */
const Fault FAULTS[] = {
    { "drip",     ALL_ROWS,      false },
    { "stall",    NO_ROWS,       true },
    { "overcap",  FIRST_SECTION, false },
    { "midclose", NO_ROWS,       false },
    { "garbage",  NO_ROWS,       false },
    { "hangup",   NO_ROWS,       false },
};

/* Every fault but a stall ends the command at once (the dripped page takes
** a few seconds).  The download's receive time-out is its NET_TIMEOUT_MS. */
const double PROMPT_SECONDS = 15.0;
const double RECEIVE_TIMEOUT_SECONDS = NET_TIMEOUT_MS / 1000.0;

class FirstAnswerFaulty : public DialogTest, public testing::WithParamInterface<Fault> {
protected:
    std::string ExpectedServerMode() const override { return std::string(GetParam().mode) + ",normal"; }
};

/* A stalled command must end by the receive time-out.  Wine's WinINet
** applies neither time-out to a read (not set on the session, and on the
** request only before the request is sent), so under Wine it ends when the
** server gives up, which it does a little after the time-out would. */
void ExpectStallEnded(double seconds)
{
    double serverGivesUp = StallSeconds();
    EXPECT_GE(seconds, RECEIVE_TIMEOUT_SECONDS - 1.0);
    if (RunningUnderWine()) {
        EXPECT_LE(seconds, serverGivesUp + 5.0);
    } else {
        EXPECT_LE(seconds, RECEIVE_TIMEOUT_SECONDS + 5.0);
    }
    printf("the stalled command ended after %.1f s (%s)\n", seconds,
           seconds < serverGivesUp - 1.0 ? "by the receive time-out" : "when the server gave up");
}

TEST_P(FirstAnswerFaulty, ProgramKeepsRunningAndTheNextGetQuotesWorks)
{
    const Fault& fault = GetParam();
    std::vector<std::string> log = RequestLog("IBM+JAVLX");

    DWORD start = GetTickCount();
    PressGetQuotes(dialog);
    double seconds = (GetTickCount() - start) / 1000.0;
    RecordProperty("first_command_ms", (int)(seconds * 1000));

    std::vector<ListRow> expected = RowsOf(fault.rows);
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(LogLines(dialog), log);
    if (fault.stalls) {
        ExpectStallEnded(seconds);
    } else {
        EXPECT_LE(seconds, PROMPT_SECONDS);
    }

    PressGetQuotes(dialog);
    std::vector<ListRow> next = DefaultSymbolRows();
    expected.insert(expected.end(), next.begin(), next.end());
    EXPECT_EQ(Rows(), expected);
    std::vector<std::string> once = RequestLog("IBM+JAVLX");
    log.insert(log.end(), once.begin(), once.end());
    EXPECT_EQ(LogLines(dialog), log);
    EXPECT_EQ(NewRequests().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(FaultyServer, FirstAnswerFaulty, testing::ValuesIn(FAULTS),
                         [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.mode); });

}  // namespace
