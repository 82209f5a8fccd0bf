/*
** scaled_columns_test.cpp -- the quote list at the display's scale: each
** column as wide as at 96 DPI scaled to the display's DPI, all of them
** within the list, every header and the default symbols' rows readable in
** full.  CTest runs it in Wine prefixes made at 96, 120 and 144 DPI, and
** names the DPI in TICKWELL_WINE_DPI.
*/
#include <windows.h>
#include <commctrl.h>

#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

#include "dialog_test_fixture.h"
#include "resource.h"

namespace {

class ScaledColumns : public DialogTest {
protected:
    std::string ExpectedServerMode() const override { return "normal"; }
    void SetUp() override
    {
        DialogTest::SetUp();
        HDC dc = GetDC(dialog);
        dpi = GetDeviceCaps(dc, LOGPIXELSX);
        ReleaseDC(dialog, dc);
        const char* wanted = getenv("TICKWELL_WINE_DPI");
        if (wanted != NULL) {
            ASSERT_EQ(dpi, atoi(wanted)) << "the Wine prefix is not at the DPI it was made for";
        }
    }

    /* The width of text in the font a window draws with. */
    int TextWidth(HWND window, const std::string& text) const
    {
        HDC dc = GetDC(window);
        HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(window, WM_GETFONT, 0, 0));
        SIZE size = { 0, 0 };
        GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &size);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        return size.cx;
    }

    /* The room a column gives its texts: the header draws a title three
    ** edges in from either side of its column, and cuts it short ("Sy...")
    ** when it does not fit there; a cell is given no more room. */
    int TextRoom(int columnWidth) const
    {
        return columnWidth - 2 * 3 * GetSystemMetrics(SM_CXEDGE);
    }

    int dpi = 0;
};

TEST_F(ScaledColumns, EachColumnIsItsWidthAt96Scaled)
{
    for (int k = 0; k < QUOTE_COLUMN_COUNT; k++) {
        SCOPED_TRACE(COLUMNS_AT_96[k].title);
        ListColumn column = ColumnOf(dialog, k);
        EXPECT_EQ(column.title, COLUMNS_AT_96[k].title);
        EXPECT_EQ(column.format, COLUMNS_AT_96[k].format);
        EXPECT_NEAR(column.width, COLUMNS_AT_96[k].width * dpi / 96.0, 1.0) << "at " << dpi << " DPI";
    }
}

TEST_F(ScaledColumns, ColumnsFitTheList)
{
    int total = 0;
    for (int k = 0; k < QUOTE_COLUMN_COUNT; k++)
        total += ColumnOf(dialog, k).width;
    RECT client;
    GetClientRect(GetDlgItem(dialog, IDC_QUOTELIST), &client);
    EXPECT_LE(total, client.right - client.left) << "at " << dpi << " DPI";
}

/* Names are cut to their column at every scale, as at 96 DPI; every other
** text of the default symbols' rows, and every title, shows whole. */
TEST_F(ScaledColumns, HeadersAndTheDefaultRowsShowWhole)
{
    PressGetQuotes(dialog);
    ASSERT_EQ(Rows(), DefaultSymbolRows());

    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    HWND header = (HWND)SendMessageA(list, LVM_GETHEADER, 0, 0);
    std::vector<ListRow> rows = ListRows(dialog);
    for (int k = 0; k < QUOTE_COLUMN_COUNT; k++) {
        SCOPED_TRACE(COLUMNS_AT_96[k].title);
        int room = TextRoom(ColumnOf(dialog, k).width);
        EXPECT_LE(TextWidth(header, COLUMNS_AT_96[k].title), room) << "at " << dpi << " DPI";
        if (k == NAME_COLUMN)
            continue;
        for (const ListRow& row : rows)
            EXPECT_LE(TextWidth(list, row.cells[k]), room) << "\"" << row.cells[k] << "\" at " << dpi << " DPI";
    }
}

}  // namespace
