/*
** layout_test.cpp -- the dialog's layout at its opening size (the
** template's margins, with the menu bar attached) and as the window is
** resized: the panes and the Name column take the extra room, the controls
** under the panes keep their distance to the bottom edge, everything is
** painted where it now stands, and the window is never smaller than it
** opened.  CTest runs it at 96, 120 and 144 DPI.
*/
#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "array_size.h"
#include "dialog_test_fixture.h"
#include "paint_due.h"
#include "resource.h"
#include "screen_capture.h"

namespace {

/* The controls in template order (list, Exit, Get Quotes, label, box,
** log), as indices into Layout::controls. */
enum { LIST, EXIT, GET_QUOTES, LABEL, BOX, LOG, CONTROL_COUNT };

/* What the dialog looks like at one moment. */
struct Layout {
    SIZE window;
    SIZE client;
    RECT controls[CONTROL_COUNT];   /* client coordinates */
    int  columns[QUOTE_COLUMN_COUNT];
};

Layout LayoutOf(HWND dialog)
{
    Layout layout;
    RECT rect;
    GetWindowRect(dialog, &rect);
    layout.window = { rect.right - rect.left, rect.bottom - rect.top };
    GetClientRect(dialog, &rect);
    layout.client = { rect.right, rect.bottom };
    HWND child = GetWindow(dialog, GW_CHILD);
    for (RECT& control : layout.controls) {
        SetRectEmpty(&control);
        if (child == NULL)
            continue;
        GetWindowRect(child, &control);
        MapWindowPoints(NULL, dialog, (POINT*)&control, 2);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    for (int k = 0; k < QUOTE_COLUMN_COUNT; k++)
        layout.columns[k] = ColumnOf(dialog, k).width;
    return layout;
}

const char* const CONTROL_NAMES[CONTROL_COUNT] = { "list", "Exit", "Get Quotes", "label", "box", "log" };

/* Each control's edges moved by the given amounts from where they were. */
struct Moves {
    int left, top, right, bottom;
};

void ExpectMoved(const RECT& was, const RECT& now, const Moves& by)
{
    EXPECT_EQ(now.left - was.left, by.left);
    EXPECT_EQ(now.top - was.top, by.top);
    EXPECT_EQ(now.right - was.right, by.right);
    EXPECT_EQ(now.bottom - was.bottom, by.bottom);
}

void ExpectSameLayout(const Layout& was, const Layout& now)
{
    EXPECT_EQ(now.window.cx, was.window.cx);
    EXPECT_EQ(now.window.cy, was.window.cy);
    for (int k = 0; k < CONTROL_COUNT; k++) {
        SCOPED_TRACE(CONTROL_NAMES[k]);
        ExpectMoved(was.controls[k], now.controls[k], { 0, 0, 0, 0 });
    }
    for (int k = 0; k < QUOTE_COLUMN_COUNT; k++)
        EXPECT_EQ(now.columns[k], was.columns[k]) << "column " << k;
}

void Resize(HWND dialog, int width, int height)
{
    SetWindowPos(dialog, NULL, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

/* A length in dialog units, along x or y, in pixels of this dialog. */
int UnitsX(HWND dialog, int units)
{
    RECT rect = { 0, 0, units, 0 };
    MapDialogRect(dialog, &rect);
    return rect.right;
}

int UnitsY(HWND dialog, int units)
{
    RECT rect = { 0, 0, 0, units };
    MapDialogRect(dialog, &rect);
    return rect.bottom;
}

class DialogLayout : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        opened = LayoutOf(dialog);
        HDC dc = GetDC(dialog);
        dpi = GetDeviceCaps(dc, LOGPIXELSX);
        ReleaseDC(dialog, dc);
    }

    /* Pixels at 96 DPI, at the display's DPI. */
    int Scaled(int pixels) const { return MulDiv(pixels, dpi, 96); }

    Layout opened;
    int dpi = 96;
};

/* Under the buttons, the template's 14 dialog units (257 - 229 - 14), and
** beside Get Quotes its 4 (262 - 180 - 78): the menu bar took none of the
** client area.  The template's place of each edge is rounded on its own,
** as the dialog manager rounds it. */
TEST_F(DialogLayout, OpensWithTheTemplatesMargins)
{
    for (int button : { EXIT, GET_QUOTES }) {
        SCOPED_TRACE(CONTROL_NAMES[button]);
        EXPECT_EQ(opened.client.cy - opened.controls[button].bottom,
                  UnitsY(dialog, 257) - UnitsY(dialog, 229) - UnitsY(dialog, 14)) << "at " << dpi << " DPI";
    }
    EXPECT_EQ(opened.client.cx - opened.controls[GET_QUOTES].right,
              UnitsX(dialog, 262) - UnitsX(dialog, 180) - UnitsX(dialog, 78)) << "at " << dpi << " DPI";
}

/* The label's text and each button's fit their controls whole, with the
** room a button gives its text (Common Controls 6's ideal size for it);
** the dialog units come from the font, so this holds at every scale. */
TEST_F(DialogLayout, TextsFitTheirControls)
{
    for (int k : { EXIT, GET_QUOTES }) {
        SCOPED_TRACE(CONTROL_NAMES[k]);
        SIZE ideal = { 0, 0 };
        ASSERT_TRUE(SendMessageA(GetDlgItem(dialog, k == EXIT ? IDCANCEL : IDOK), BCM_GETIDEALSIZE, 0,
                                 (LPARAM)&ideal));
        EXPECT_LE(ideal.cx, opened.controls[k].right - opened.controls[k].left) << "at " << dpi << " DPI";
        EXPECT_LE(ideal.cy, opened.controls[k].bottom - opened.controls[k].top) << "at " << dpi << " DPI";
    }
    HWND label = GetWindow(GetDlgItem(dialog, IDC_SYMBOLS), GW_HWNDPREV);
    char text[64] = "";
    GetWindowTextA(label, text, (int)ARRAY_SIZE(text));
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(label, WM_GETFONT, 0, 0));
    RECT needed = { 0, 0, 0, 0 };
    DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_SINGLELINE);   /* '&' marks the mnemonic, as drawn */
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    EXPECT_LE(needed.right, opened.controls[LABEL].right - opened.controls[LABEL].left) << "at " << dpi << " DPI";
    EXPECT_LE(needed.bottom, opened.controls[LABEL].bottom - opened.controls[LABEL].top) << "at " << dpi << " DPI";
}

/* The list and the log take the extra width and share the extra height as
** their template heights, 100 : 88; the label, the box and the buttons keep
** their distance to the bottom edge, the box and Get Quotes theirs to the
** right edge; the Name column takes the list's extra width. */
TEST_F(DialogLayout, PanesAndNameColumnTakeTheExtraRoom)
{
    const int wider = Scaled(240), taller = Scaled(180);
    Resize(dialog, opened.window.cx + wider, opened.window.cy + taller);
    Layout now = LayoutOf(dialog);
    ASSERT_EQ(now.client.cx, opened.client.cx + wider);
    ASSERT_EQ(now.client.cy, opened.client.cy + taller);

    int listGrowth = now.controls[LIST].bottom - opened.controls[LIST].bottom;
    EXPECT_NEAR(listGrowth, taller * 100.0 / 188.0, 1.0);
    const Moves expected[CONTROL_COUNT] = {
        { 0, 0, wider, listGrowth },                /* the list */
        { 0, taller, 0, taller },                   /* Exit */
        { wider, taller, wider, taller },           /* Get Quotes */
        { 0, taller, 0, taller },                   /* the label */
        { 0, taller, wider, taller },               /* the box */
        { 0, listGrowth, wider, taller },           /* the log */
    };
    for (int k = 0; k < CONTROL_COUNT; k++) {
        SCOPED_TRACE(CONTROL_NAMES[k]);
        ExpectMoved(opened.controls[k], now.controls[k], expected[k]);
    }
    for (int k = 0; k < QUOTE_COLUMN_COUNT; k++)
        EXPECT_EQ(now.columns[k], opened.columns[k] + (k == NAME_COLUMN ? wider : 0)) << "column " << k;
}

/* The layout depends on the size alone: a minimize and a restore change
** nothing, and back at the opening size everything is where it opened. */
TEST_F(DialogLayout, SameSizeSameLayout)
{
    Resize(dialog, opened.window.cx + Scaled(200), opened.window.cy + Scaled(120));
    Layout grown = LayoutOf(dialog);

    ShowWindow(dialog, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(dialog));
    ShowWindow(dialog, SW_RESTORE);
    ASSERT_FALSE(IsIconic(dialog));
    ExpectSameLayout(grown, LayoutOf(dialog));

    Resize(dialog, opened.window.cx + Scaled(37), opened.window.cy + Scaled(301));
    Resize(dialog, opened.window.cx, opened.window.cy);
    ExpectSameLayout(opened, LayoutOf(dialog));
}

/* A Name column the user dragged narrow, in a wide window, keeps that
** width whenever the window comes back to that size: also when narrowing
** the window took the column to nothing on the way. */
TEST_F(DialogLayout, TheUsersNameWidthComesBackWithTheSize)
{
    const int wider = Scaled(240);
    const int usersWidth = Scaled(20);
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    Resize(dialog, opened.window.cx + wider, opened.window.cy);
    SendMessageA(list, LVM_SETCOLUMNWIDTH, NAME_COLUMN, MAKELPARAM(usersWidth, 0));   /* as a drag leaves it */

    Resize(dialog, opened.window.cx, opened.window.cy);
    EXPECT_EQ(LayoutOf(dialog).columns[NAME_COLUMN], 0);
    Resize(dialog, opened.window.cx + wider, opened.window.cy);
    EXPECT_EQ(LayoutOf(dialog).columns[NAME_COLUMN], usersWidth);
}

/* Once resized, larger and back, the dialog on screen is the dialog drawn
** anew: every control that moved was painted where it stands now. */
TEST_F(DialogLayout, ResizedItLooksAsDrawnAnew)
{
    PaintWhatIsDue(dialog);
    const SIZE sizes[] = { { opened.window.cx + Scaled(240), opened.window.cy + Scaled(180) }, opened.window };
    for (const SIZE& size : sizes) {
        SCOPED_TRACE("at " + std::to_string(size.cx) + " x " + std::to_string(size.cy));
        Resize(dialog, size.cx, size.cy);
        PaintWhatIsDue(dialog);
        Capture shown = CaptureWindow(dialog);
        PaintAnew(dialog, dialog);
        Capture anew = CaptureWindow(dialog);
        EXPECT_TRUE(anew == shown) << "the dialog on screen is not the dialog drawn anew: " << Difference(shown, anew);
    }
}

/* The window cannot be made smaller than it opened, in either direction. */
TEST_F(DialogLayout, NeverSmallerThanItOpened)
{
    MINMAXINFO limits;
    memset(&limits, 0, sizeof(limits));
    SendMessageA(dialog, WM_GETMINMAXINFO, 0, (LPARAM)&limits);
    EXPECT_EQ(limits.ptMinTrackSize.x, opened.window.cx);
    EXPECT_EQ(limits.ptMinTrackSize.y, opened.window.cy);

    Resize(dialog, opened.window.cx / 2, opened.window.cy / 2);
    ExpectSameLayout(opened, LayoutOf(dialog));
    Resize(dialog, opened.window.cx + Scaled(100), opened.window.cy - Scaled(50));
    Layout now = LayoutOf(dialog);
    EXPECT_EQ(now.window.cx, opened.window.cx + Scaled(100));
    EXPECT_EQ(now.window.cy, opened.window.cy);
}

}  // namespace
