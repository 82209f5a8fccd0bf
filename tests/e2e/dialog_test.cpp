/*
** dialog_test.cpp -- the dialog as its resources make it (caption, styles,
** font, size, controls, columns, menu) and the four ways to end it.
*/
#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_test_fixture.h"
#include "resource.h"

namespace {

class DialogResources : public DialogTest {};

std::string WindowText(HWND window)
{
    char text[256] = "";
    GetWindowTextA(window, text, (int)sizeof(text));
    return text;
}

/* A template rectangle in dialog units, in pixels of this dialog.  The
** dialog manager converts a position and a size each on its own, so the
** far edge carries both roundings. */
RECT Pixels(HWND dialog, int x, int y, int cx, int cy)
{
    RECT mapped = { x, y, cx, cy };
    MapDialogRect(dialog, &mapped);
    RECT rect = { mapped.left, mapped.top, mapped.left + mapped.right, mapped.top + mapped.bottom };
    return rect;
}

void ExpectRect(const RECT& actual, const RECT& expected)
{
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST_F(DialogResources, CaptionStyleFontPositionAndSize)
{
    EXPECT_EQ(WindowText(dialog), "Tickwell Source Sample");

    LONG style = GetWindowLongA(dialog, GWL_STYLE);
    const LONG wanted = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
    EXPECT_EQ(style & wanted, wanted);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);

    /* The face is the template's (TemplateFontIsMsShellDlg8); the font the
    ** dialog made of it is 8 point at the display's DPI. */
    LOGFONTA font;
    ASSERT_NE(GetObjectA((HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0), sizeof(font), &font), 0);
    HDC dc = GetDC(dialog);
    EXPECT_EQ(font.lfHeight, -MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72));
    ReleaseDC(dialog, dc);

    /* The template places the window and sizes its client area; the menu
    ** bar, attached afterwards, takes nothing from that area: the window
    ** grew by it. */
    RECT expected = Pixels(dialog, 39, 22, 262, 257);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, expected.right - expected.left);
    EXPECT_EQ(client.bottom, expected.bottom - expected.top);
    AdjustWindowRectEx(&expected, (DWORD)style, FALSE, (DWORD)GetWindowLongA(dialog, GWL_EXSTYLE));
    RECT actual;
    GetWindowRect(dialog, &actual);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_GT(actual.bottom, expected.bottom) << "the menu bar took the room of the template's client area";
}

/* A string of the template: UTF-16 up to its NUL, as ASCII. */
std::string TemplateText(const WORD** at)
{
    std::string text;
    for (; **at != 0; (*at)++)
        text += (char)**at;
    (*at)++;
    return text;
}

/* A menu or class field: 0xFFFF and an ordinal, a string, or nothing (0). */
void SkipOrdinalOrText(const WORD** at)
{
    if (**at == 0xFFFF)
        *at += 2;
    else
        TemplateText(at);
}

/* The face the template names is the logical "MS Shell Dlg", 8 point,
** with DS_SETFONT and not DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS).  Read
** from the template's bytes: on Windows the dialog's font reports the face
** "MS Shell Dlg" stands for. */
TEST_F(DialogResources, TemplateFontIsMsShellDlg8)
{
    HRSRC found = FindResourceA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(IDD_MAIN), (LPCSTR)RT_DIALOG);
    ASSERT_NE(found, (HRSRC)NULL);
    const WORD* words = (const WORD*)LockResource(LoadResource(GetModuleHandleA(NULL), found));
    ASSERT_NE(words, (const WORD*)NULL);
    ASSERT_EQ(words[0], 1);        /* DLGTEMPLATEEX: dlgVer 1, */
    ASSERT_EQ(words[1], 0xFFFF);   /* signature 0xFFFF */
    DWORD style = 0;
    memcpy(&style, words + 6, sizeof(style));   /* after helpID and exStyle */
    EXPECT_EQ(style & DS_SETFONT, (DWORD)DS_SETFONT);
    EXPECT_EQ(style & DS_FIXEDSYS, 0u) << "DS_SHELLFONT";

    const WORD* at = words + 13;   /* past the count of items and x, y, cx, cy */
    SkipOrdinalOrText(&at);        /* the menu */
    SkipOrdinalOrText(&at);        /* the class */
    EXPECT_EQ(TemplateText(&at), "Tickwell Source Sample");
    EXPECT_EQ(at[0], 8) << "point size";
    at += 3;                       /* past the point size, the weight, the italic and charset bytes */
    EXPECT_EQ(TemplateText(&at), "MS Shell Dlg");
}

struct ExpectedControl {
    int         id;
    const char* className;
    const char* text;
    int         x, y, cx, cy;   /* dialog units */
    LONG        style;          /* bits it must have */
    LONG        notStyle;       /* bits it must not have */
    LONG        exStyle;        /* extended bits it must have */
    bool        bordered;       /* a border, plain or 3-D */
};

/* In template order, which is also the order of the dialog's children: the
** label just before the box it names.  The log scrolls up and down. */
const ExpectedControl CONTROLS[] = {
    { IDC_QUOTELIST, "SysListView32", "", 3, 6, 255, 100,
      LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_TABSTOP | WS_GROUP,
      LVS_SORTASCENDING | LVS_SORTDESCENDING, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, false },
    { IDCANCEL, "Button", "E&xit", 3, 229, 41, 14, WS_TABSTOP, BS_DEFPUSHBUTTON, 0, false },
    { IDOK, "Button", "&Get Quotes", 180, 229, 78, 14, WS_TABSTOP, BS_DEFPUSHBUTTON, 0, false },
    { -1, "Static", "&Stock symbols:", 5, 211, 51, 8, 0, WS_TABSTOP | SS_CENTER | SS_RIGHT | SS_NOPREFIX, 0, false },
    { IDC_SYMBOLS, "Edit", "IBM JAVLX", 66, 210, 192, 12, ES_AUTOHSCROLL | WS_TABSTOP, ES_MULTILINE, 0, true },
    { IDC_LOG, "Edit", "", 3, 117, 255, 88,
      ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_VSCROLL,
      WS_HSCROLL | WS_TABSTOP, 0, true },
};

TEST_F(DialogResources, ControlsFollowTheTemplate)
{
    HWND child = GetWindow(dialog, GW_CHILD);
    for (const ExpectedControl& want : CONTROLS) {
        SCOPED_TRACE(want.className + std::string(" \"") + want.text + "\"");
        ASSERT_NE(child, (HWND)NULL);
        char className[64] = "";
        GetClassNameA(child, className, (int)sizeof(className));
        EXPECT_STREQ(className, want.className);
        EXPECT_EQ((WORD)GetDlgCtrlID(child), (WORD)want.id);
        EXPECT_EQ(WindowText(child), want.text);

        LONG style = GetWindowLongA(child, GWL_STYLE);
        LONG exStyle = GetWindowLongA(child, GWL_EXSTYLE);
        EXPECT_EQ(style & want.style, want.style);
        EXPECT_EQ(style & want.notStyle, 0);
        EXPECT_EQ(exStyle & want.exStyle, want.exStyle);
        if (want.bordered) {
            EXPECT_TRUE((style & WS_BORDER) || (exStyle & WS_EX_CLIENTEDGE));
        }

        RECT actual;
        GetWindowRect(child, &actual);
        MapWindowPoints(NULL, dialog, (POINT*)&actual, 2);
        ExpectRect(actual, Pixels(dialog, want.x, want.y, want.cx, want.cy));
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, (HWND)NULL) << "more controls than the template's six";

    /* What a screen reader names the box by. */
    HWND label = GetWindow(GetDlgItem(dialog, IDC_SYMBOLS), GW_HWNDPREV);
    EXPECT_EQ(WindowText(label), "&Stock symbols:");
}

TEST_F(DialogResources, OpensWithDefaultSymbolsEmptyPanesAndTheListFocused)
{
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_SYMBOLS)), "IBM JAVLX");
    EXPECT_EQ(ListRows(dialog).size(), 0u);
    EXPECT_EQ(LogText(dialog), "");

    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    EXPECT_EQ(GetFocus(), list);
    /* Tab order: the list, Exit, Get Quotes, the symbols box, round again. */
    const int order[] = { IDCANCEL, IDOK, IDC_SYMBOLS, IDC_QUOTELIST };
    HWND at = list;
    for (int id : order) {
        at = GetNextDlgTabItem(dialog, at, FALSE);
        EXPECT_EQ(at, GetDlgItem(dialog, id));
    }
}

TEST_F(DialogResources, QuoteListHasItsFiveColumns)
{
    const ListColumn* expected = COLUMNS_AT_96;
    for (int k = 0; k < QUOTE_COLUMN_COUNT; k++) {
        SCOPED_TRACE(expected[k].title);
        ListColumn column = ColumnOf(dialog, k);
        EXPECT_EQ(column.title, expected[k].title);
        EXPECT_EQ(column.width, expected[k].width);
        EXPECT_EQ(column.format, expected[k].format);
    }
    EXPECT_EQ(ColumnOf(dialog, QUOTE_COLUMN_COUNT).width, -1) << "a sixth column";
}

std::string MenuText(HMENU menu, int position)
{
    char text[64] = "";
    GetMenuStringA(menu, (UINT)position, text, (int)sizeof(text), MF_BYPOSITION);
    return text;
}

/* File with Exit first, then Edit with the two copy commands, each with
** its key after a tab. */
TEST_F(DialogResources, MenuHasFileWithExitThenEditWithCopy)
{
    HMENU menu = GetMenu(dialog);
    ASSERT_NE(menu, (HMENU)NULL);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_EQ(MenuText(menu, 0), "&File");
    EXPECT_EQ(MenuText(menu, 1), "&Edit");

    HMENU file = GetSubMenu(menu, 0);
    ASSERT_NE(file, (HMENU)NULL);
    ASSERT_EQ(GetMenuItemCount(file), 1);
    EXPECT_EQ(MenuText(file, 0), "&Exit");
    EXPECT_EQ(GetMenuItemID(file, 0), (UINT)IDCANCEL);

    HMENU edit = GetSubMenu(menu, 1);
    ASSERT_NE(edit, (HMENU)NULL);
    ASSERT_EQ(GetMenuItemCount(edit), 2);
    EXPECT_EQ(MenuText(edit, 0), "&Copy\tCtrl+C");
    EXPECT_EQ(GetMenuItemID(edit, 0), (UINT)IDM_COPY);
    EXPECT_EQ(MenuText(edit, 1), "Copy &All\tCtrl+Shift+C");
    EXPECT_EQ(GetMenuItemID(edit, 1), (UINT)IDM_COPYALL);
}

/* The four ways to end the dialog, each done to the modal dialog as the
** user would do it, through the messages its parts send. */
void ClickExit(HWND dialog)
{
    SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
}

void ChooseFileExit(HWND dialog)
{
    UINT command = GetMenuItemID(GetSubMenu(GetMenu(dialog), 0), 0);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void PressEscape(HWND dialog)
{
    HWND focus = GetFocus();
    if (focus == NULL || !IsChild(dialog, focus))
        focus = GetDlgItem(dialog, IDC_QUOTELIST);
    PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);   /* repeat 1, scan code 1 */
    PostMessageA(focus, WM_KEYUP, VK_ESCAPE, (LPARAM)0xC0010001u);
}

void ClickCloseBox(HWND dialog)
{
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

struct Ending {
    const char* name;
    void (*action)(HWND dialog);
};

class EndingTheDialog : public testing::TestWithParam<Ending> {};

TEST_P(EndingTheDialog, EndsTheModalDialogWithOne)
{
    EXPECT_EQ(RunDialogModally(GetParam().action), 1);
}

const Ending ENDINGS[] = {
    { "ExitButton", ClickExit },
    { "FileExit", ChooseFileExit },
    { "Escape", PressEscape },
    { "CloseBox", ClickCloseBox },
};

INSTANTIATE_TEST_SUITE_P(Each, EndingTheDialog, testing::ValuesIn(ENDINGS),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
