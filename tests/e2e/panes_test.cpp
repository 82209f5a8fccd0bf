/*
** panes_test.cpp -- the quote list and the activity log filled directly
** (AddQuoteRow, AddLogLine) past the sizes a session could reach, and the
** price cell's text.
*/
#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activity_log.h"
#include "array_size.h"
#include "dialog_test_fixture.h"
#include "reader.h"
#include "resource.h"
#include "test_quote.h"

namespace {

class QuoteListPane : public DialogTest {};
class ActivityLogPane : public DialogTest {};

/* Past a thousand rows every row still goes at the end, in the order the
** rows came. */
TEST_F(QuoteListPane, RowsStayInOrderPastAThousand)
{
    const int count = 1010;
    /* The order is under test, not the drawing, which would take seconds
    ** for so many rows. */
    SendDlgItemMessageA(dialog, IDC_QUOTELIST, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < count; i++) {
        char symbol[10];
        snprintf(symbol, sizeof(symbol), "R%04d", i);
        QuoteRecord record = TestQuote(symbol, i);
        AddQuoteRow(&record);
    }

    SendDlgItemMessageA(dialog, IDC_QUOTELIST, WM_SETREDRAW, TRUE, 0);

    std::vector<ListRow> rows = ListRows(dialog);
    ASSERT_EQ(rows.size(), (size_t)count);
    for (int i = 0; i < count; i++) {
        char symbol[10];
        snprintf(symbol, sizeof(symbol), "R%04d", i);
        ASSERT_EQ(rows[i].cells[0], symbol) << "row " << i;
        ASSERT_EQ(rows[i].cells[1], std::string("NAME OF ") + symbol) << "row " << i;
    }
}

struct PriceCase {
    double      last;
    const char* shown;
};

/* A price no row supplied shows as an empty cell; any other value as
** "%9.3f", cut to the cell's 19 characters. */
TEST_F(QuoteListPane, PriceCellShowsTheLastPrice)
{
    const PriceCase cases[] = {
        { 84.5, "   84.500" },
        { -1.25, "   -1.250" },
        { 16384.0, "16384.000" },
        { QUOTE_UNSET, "" },
        { -16384.5, "-16384.500" },
        { 1e20, "1000000000000000000" },    /* of "100000000000000000000.000" */
        { -1e15, "-1000000000000000.0" },   /* of "-1000000000000000.000" */
    };
    for (const PriceCase& c : cases) {
        QuoteRecord record = TestQuote("IBM", c.last);
        AddQuoteRow(&record);
    }

    std::vector<ListRow> rows = ListRows(dialog);
    ASSERT_EQ(rows.size(), ARRAY_SIZE(cases));
    for (size_t i = 0; i < rows.size(); i++) {
        EXPECT_EQ(rows[i], Row("IBM", "NAME OF IBM", "12/18", "16:30", cases[i].shown))
            << "last = " << cases[i].last;
    }
}

/* Well past 65535 characters, with the caret moved into the middle as a
** click would, every line still goes at the end, in order. */
TEST_F(ActivityLogPane, KeepsEveryLineAtItsEndPast64KiB)
{
    const int count = 900;   /* about 100 characters a line: 90,000 in all */
    /* The order is under test, not the drawing: a visible log updates its
    ** scroll bar for every line, which under Wine costs milliseconds each. */
    ShowWindow(dialog, SW_HIDE);
    std::vector<std::string> lines;
    for (int i = 0; i < count; i++) {
        char line[128];
        snprintf(line, sizeof(line), "line %04d %s", i, std::string(90, 'a' + i % 26).c_str());
        lines.push_back(line);
        AddLogLine(line);
        if (i % 100 == 50)
            SendDlgItemMessageA(dialog, IDC_LOG, EM_SETSEL, 10, 10);
    }

    EXPECT_GT(LogText(dialog).size(), 65535u);
    EXPECT_EQ(LogLines(dialog), lines);
}

/* After each line the log shows it, however many came before, and its
** scroll bar reaches back to the first. */
TEST_F(ActivityLogPane, ShowsItsNewestLine)
{
    HWND log = GetDlgItem(dialog, IDC_LOG);
    const int count = 40;   /* several times the lines the log shows at once */
    for (int i = 0; i < count; i++) {
        AddLogLine(("line " + std::to_string(i)).c_str());
        ASSERT_TRUE(LogLineInView(dialog, i)) << "line " << i << " is out of view";
    }
    EXPECT_FALSE(LogLineInView(dialog, 0)) << "the log shows every line at once";

    SCROLLINFO bar;
    memset(&bar, 0, sizeof(bar));
    bar.cbSize = sizeof(bar);
    bar.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(log, SB_VERT, &bar)) << "the log has no vertical scroll bar";
    EXPECT_GT(bar.nMax, 0);
    EXPECT_EQ(bar.nPos, (int)SendMessageA(log, EM_GETFIRSTVISIBLELINE, 0, 0));
    SendMessageA(log, WM_VSCROLL, SB_TOP, 0);
    EXPECT_TRUE(LogLineInView(dialog, 0)) << "the scroll bar does not reach back to the first line";
}

TEST_F(ActivityLogPane, LinesAreCutTo180Characters)
{
    const std::string longText(250, 'u');
    AddLogLine(longText.c_str());
    AddLogLine(std::string(180, 'v').c_str());
    AddLogLine("");

    EXPECT_EQ(LogLines(dialog), (std::vector<std::string>{ std::string(180, 'u'), std::string(180, 'v'), "" }));
}

struct CollectedCase {
    const char* what;
    std::vector<std::string> texts;   /* given to AddLogLine while collected */
    size_t shownBefore;   /* lines the log shows before the delivery */
    int updates;          /* texts the log is given in all */
};

/* Lines collected reach the log when delivered, cut and in order as one
** by one; a command's three in one update, and any more in as few as
** three whole lines a time allow, none lost; the last line in view. */
TEST_F(ActivityLogPane, CollectedLinesArriveTogetherInOrder)
{
    const std::string full(LOG_MESSAGE_MAX, 'f'), over(250, 'o');
    const CollectedCase cases[] = {
        { "a command's three", { "Sending request", over, "Closing network" }, 0, 1 },
        { "three of the longest", { full, full, full }, 0, 1 },
        { "a fourth of the longest", { full, over, full, "fourth" }, 3, 2 },
        { "seven short", { "", "a", "", "b", "", "c", "" }, 0, 1 },
        { "seven cut", { over, over, over, over, over, over, over }, 6, 3 },
    };
    const int earlier = 20;   /* more than the log shows, so the view must move */
    for (const CollectedCase& c : cases) {
        SetDlgItemTextA(dialog, IDC_LOG, "");
        for (int i = 0; i < earlier; i++)
            AddLogLine(("earlier " + std::to_string(i)).c_str());
        std::vector<std::string> expected = LogLines(dialog);
        for (const std::string& text : c.texts)
            expected.push_back(text.substr(0, LOG_MESSAGE_MAX));

        size_t shownBefore = 0;
        int updates = LogUpdatesDuring(dialog, [&] {
            CollectLogLines();
            for (const std::string& text : c.texts)
                AddLogLine(text.c_str());
            shownBefore = LogLines(dialog).size() - earlier;
            DeliverLogLines();
        });

        EXPECT_EQ(shownBefore, c.shownBefore) << c.what;
        EXPECT_EQ(updates, c.updates) << c.what;
        EXPECT_EQ(LogLines(dialog), expected) << c.what;
        EXPECT_TRUE(LogLineInView(dialog, (int)expected.size() - 1)) << c.what << ": the last line is out of view";
    }
    AddLogLine("after");   /* lines go one by one again */
    EXPECT_EQ(LogLines(dialog).back(), "after");
}

}  // namespace
