/*
** painting_test.cpp -- what the quote list shows on screen once a Get
** Quotes command has ended: the dialog is painted first, then the command
** runs, then only the painting the program itself asked for is done, and
** the list's window (rows, header, scroll bar) is read back from the
** screen.  It must already look exactly as the list does when drawn anew
** from scratch, with every new row painted, and the newest row in view;
** the same after a request that failed, and the list must then go on
** drawing the rows it is given.
*/
#include <windows.h>
#include <commctrl.h>

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_test_fixture.h"
#include "paint_due.h"
#include "quote_list.h"
#include "reader.h"
#include "resource.h"
#include "screen_capture.h"
#include "test_quote.h"

namespace {

/* The sample quotes: six rows a press, so that two presses pass what the
** list shows at once and give it a scroll bar. */
const char SIX_SYMBOLS[] = "IBM JAVLX ACME BRKT ^TWI ZEPH";
const int SIX_ROWS = 6;

/* A row is taken as painted when its band holds at least this many pixels
** that are not the list's background: the symbol "IBM" alone, in the
** dialog's 8-point font, makes several times as many. */
const int PAINTED_PIXELS_MIN = 20;

/* The pane's window as it is on screen (the list by default). */
Capture CapturePane(HWND dialog, int pane = IDC_QUOTELIST)
{
    return CaptureWindow(GetDlgItem(dialog, pane));
}

/* Pixels of the given row's band (the part of it in the list's client
** area) that differ from the list's background. */
int InkInRow(HWND dialog, const Capture& capture, int row)
{
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    RECT rowRect;
    rowRect.left = LVIR_BOUNDS;
    if (!SendMessageA(list, LVM_GETITEMRECT, (WPARAM)row, (LPARAM)&rowRect))
        return -1;
    RECT client, window;
    GetClientRect(list, &client);
    IntersectRect(&rowRect, &rowRect, &client);
    POINT origin = { 0, 0 };
    ClientToScreen(list, &origin);
    GetWindowRect(list, &window);
    OffsetRect(&rowRect, origin.x - window.left, origin.y - window.top);

    COLORREF back = (COLORREF)SendMessageA(list, LVM_GETBKCOLOR, 0, 0);
    uint32_t background = ((uint32_t)GetRValue(back) << 16) | ((uint32_t)GetGValue(back) << 8) | GetBValue(back);
    int ink = 0;
    for (int y = rowRect.top; y < rowRect.bottom; y++)
        for (int x = rowRect.left; x < rowRect.right; x++)
            if (capture.pixels[(size_t)y * capture.width + x] != background)
                ink++;
    return ink;
}

/* Rows first .. last - 1 that lie within the list's client area. */
std::vector<int> VisibleRows(HWND dialog, int first, int last)
{
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    int top = (int)SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
    int shown = (int)SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0);
    std::vector<int> rows;
    for (int r = first; r < last; r++)
        if (r >= top && r < top + shown)
            rows.push_back(r);
    return rows;
}

/* What the list shows once the command's own painting is done: exactly
** what it shows drawn anew, with ink in the band of each given row. */
void ExpectListShowsRows(HWND dialog, const std::vector<int>& rows)
{
    PaintWhatIsDue(dialog);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_QUOTELIST)));
    Capture shown = CapturePane(dialog);
    ASSERT_GT(shown.width, 0);
    for (int row : rows)
        EXPECT_GE(InkInRow(dialog, shown, row), PAINTED_PIXELS_MIN) << "row " << row << " is not painted";
    PaintAnew(dialog, GetDlgItem(dialog, IDC_QUOTELIST));
    Capture anew = CapturePane(dialog);
    EXPECT_TRUE(anew == shown) << "the list on screen is not the list drawn anew: " << Difference(shown, anew);
}

/* The log once the command's own painting is done: exactly what it shows
** drawn anew, scroll bar included, with its last line in view. */
void ExpectLogShowsItsNewestLine(HWND dialog)
{
    PaintWhatIsDue(dialog);
    Capture shown = CapturePane(dialog, IDC_LOG);
    std::vector<std::string> lines = LogLines(dialog);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(LogLineInView(dialog, (int)lines.size() - 1)) << "the log's newest line is out of view";
    PaintAnew(dialog, GetDlgItem(dialog, IDC_LOG));
    Capture anew = CapturePane(dialog, IDC_LOG);
    EXPECT_TRUE(anew == shown) << "the log on screen is not the log drawn anew: " << Difference(shown, anew);
}

int TopRow(HWND dialog)
{
    return (int)SendDlgItemMessageA(dialog, IDC_QUOTELIST, LVM_GETTOPINDEX, 0, 0);
}

int ScrollPosition(HWND dialog)
{
    SCROLLINFO info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    if (!GetScrollInfo(GetDlgItem(dialog, IDC_QUOTELIST), SB_VERT, &info))
        return -1;
    return info.nPos;
}

class PaintedRows : public DialogTest {
protected:
    std::string ExpectedServerMode() const override { return "normal"; }
    void SetUp() override
    {
        DialogTest::SetUp();
        SetSymbols(dialog, SIX_SYMBOLS);
        PaintWhatIsDue(dialog);
    }
};

TEST_F(PaintedRows, NewRowsArePaintedWhenTheCommandEnds)
{
    PressGetQuotes(dialog);

    ASSERT_EQ(Rows().size(), (size_t)SIX_ROWS);
    ExpectListShowsRows(dialog, VisibleRows(dialog, 0, SIX_ROWS));
}

/* Rows added past what the list shows at once, and to a list the user has
** scrolled back to its top: each press brings its last row into view, and
** the scroll bar goes with the view.  The log, three lines a press, shows
** its newest line too. */
TEST_F(PaintedRows, NewestRowAndLineInViewAfterEachPress)
{
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    const int presses = 5;
    for (int press = 1; press <= presses; press++) {
        SCOPED_TRACE("press " + std::to_string(press));
        if (press == presses) {
            RECT firstRow;
            firstRow.left = LVIR_BOUNDS;
            SendMessageA(list, LVM_GETITEMRECT, 0, (LPARAM)&firstRow);
            /* the user scrolling back to the first rows */
            SendMessageA(list, LVM_SCROLL, 0, -((press - 1) * SIX_ROWS) * (firstRow.bottom - firstRow.top));
            PaintWhatIsDue(dialog);
            ASSERT_EQ(TopRow(dialog), 0);
        }
        PressGetQuotes(dialog);

        int rows = press * SIX_ROWS;
        ASSERT_EQ(Rows().size(), (size_t)rows);
        int top = TopRow(dialog);
        int shown = (int)SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0);
        EXPECT_EQ(top, (std::max)(0, rows - shown)) << "the list scrolled other than the newest row needs";
        EXPECT_LT(rows - 1, top + shown) << "the newest row is out of view";
        EXPECT_EQ(ScrollPosition(dialog), top);
        ExpectListShowsRows(dialog, VisibleRows(dialog, 0, rows));
        ExpectLogShowsItsNewestLine(dialog);
    }
    EXPECT_GT(TopRow(dialog), 0) << "the rows never passed what the list shows at once";
    EXPECT_FALSE(LogLineInView(dialog, 0)) << "the log shows every line at once";
}

class PaintedRowsAfterFailure : public DialogTest {
protected:
    std::string ExpectedServerMode() const override { return "error500"; }
};

/* A request that adds nothing leaves the earlier rows on screen, and the
** list draws a row it is given afterwards by itself. */
TEST_F(PaintedRowsAfterFailure, ListKeepsDrawingAfterAFailedRequest)
{
    const char* earlier[] = { "AAA", "BBB" };
    for (const char* symbol : earlier) {
        QuoteRecord record = TestQuote(symbol, 12.5);
        AddQuoteRow(&record);
    }
    PaintWhatIsDue(dialog);

    PressGetQuotes(dialog);

    ASSERT_EQ(Rows().size(), 2u);
    ExpectListShowsRows(dialog, { 0, 1 });
    QuoteRecord later = TestQuote("CCC", 12.5);
    AddQuoteRow(&later);
    ExpectListShowsRows(dialog, { 0, 1, 2 });
}

}  // namespace
