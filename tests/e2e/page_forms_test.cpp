/*
** page_forms_test.cpp -- the quote page in the forms a server may send it:
** longer than many reads, in chunks, cut short, as an error page, or not
** at all (nothing listens).  Each form is one entry of a table, and each
** runs two Get Quotes commands: a page that arrived whole gives its rows,
** one that did not adds none, the log shows the three lines of every
** command, and the next command works.
*/
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_test_fixture.h"

namespace {

struct PageForm {
    const char* name;
    const char* modes;      /* the server's answers to the two commands; "none": nothing listens */
    CommandRows first;      /* what the first command adds */
    CommandRows second;     /* what the second command adds */
    size_t      requests;   /* the requests the server sees */
};

/* big: over 64 KiB, the fund's section far past the first 8191-byte read
** and the closing marks at the very end, so both rows show only if every
** read of the body went into the page.  chunked: the page in chunked
** transfer coding.  short: the whole page but its closing marks.
** error500: a 500 error page.  The server gives its last mode to every
** later request, so big and chunked answer both commands that way. */
const PageForm FORMS[] = {
    { "big",      "big",             ALL_ROWS, ALL_ROWS, 2 },
    { "chunked",  "chunked",         ALL_ROWS, ALL_ROWS, 2 },
    { "short",    "short,normal",    NO_ROWS,  ALL_ROWS, 2 },
    { "error500", "error500,normal", NO_ROWS,  ALL_ROWS, 2 },
    { "refused",  "none",            NO_ROWS,  NO_ROWS,  0 },
};

class ServerAnswers : public DialogTest, public testing::WithParamInterface<PageForm> {
protected:
    std::string ExpectedServerMode() const override { return GetParam().modes; }
};

template <typename T>
void Append(std::vector<T>* list, const std::vector<T>& more)
{
    list->insert(list->end(), more.begin(), more.end());
}

TEST_P(ServerAnswers, EachGetQuotesShowsTheRowsOfAWholePageAndItsThreeLogLines)
{
    const PageForm& form = GetParam();
    const std::vector<std::string> once = RequestLog("IBM+JAVLX");

    PressGetQuotes(dialog);
    std::vector<ListRow> rows = RowsOf(form.first);
    std::vector<std::string> log = once;
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(LogLines(dialog), log);

    PressGetQuotes(dialog);
    Append(&rows, RowsOf(form.second));
    Append(&log, once);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(LogLines(dialog), log);
    EXPECT_EQ(NewRequests().size(), form.requests);
}

INSTANTIATE_TEST_SUITE_P(PageForm, ServerAnswers, testing::ValuesIn(FORMS),
                         [](const testing::TestParamInfo<PageForm>& info) { return std::string(info.param.name); });

}  // namespace
