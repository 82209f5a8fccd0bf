/*
** copy_test.cpp -- the quote list's rows copied to the clipboard as a user
** copies them (x_input.h): Ctrl+C on a clicked row, Ctrl+Shift+C, and Copy
** All from the context menu a right-click opens, once; what the clipboard
** then holds, as CF_UNICODETEXT and as the CF_TEXT Windows makes of it;
** the menu's items greyed with nothing to copy, and its place when a key
** opens it; the symbols box's own Ctrl+C; and a clipboard another program
** holds open: nothing changed, one trace line, the window still answering.
**
** The dialog runs modally, as WinMain runs it, on the test's main thread;
** the clicks, the keys and the looks at the clipboard and the menu come
** from a second thread.  Before each scenario the clipboard is given a
** text of the test's own, which a copy that fails or copies nothing
** leaves in place.  The ANSI code page here (1252) holds every character
** of the rows, so their CF_TEXT is whole.
*/
#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "array_size.h"
#include "clipboard_text.h"
#include "dialog_driver.h"
#include "resource.h"
#include "trace_catcher.h"
#include "x_input.h"

namespace {

enum {
    CHANGE_MS = 5000,   /* for a copy to reach the clipboard, a menu to open or close */
    SETTLE_MS = 300,    /* for input that should change nothing to have been handled */
    POLL_MS = 20,
    SCENARIO_MS = 30000,
    EDIT_MENU = 1,      /* the Edit menu's place in the menu bar: after File */
};

const wchar_t BEFORE[] = L"on the clipboard before the copy";
const wchar_t HEADER[] = L"Symbol\tName\tDate\tTime\tPrice\r\n";

const char SYMBOLS[] = "IBM LEMN JAVLX";

/* The lines of the three rows SYMBOLS brings, as the clipboard holds them:
** IBM's dated today, LEMN's UTF-8 name as the list shows it, the prices
** without their padding. */
std::wstring RowLine(int row)
{
    std::string today = TodayDate();
    switch (row) {
    case 0:  return L"IBM\tIRONBRIDGE BUSINESS MACH\t" + std::wstring(today.begin(), today.end()) + L"\t16:01\t84.500\r\n";
    case 1:  return L"LEMN\tL\u00C9MAN ALPINE S.A.\t12/18\t16:30\t41.200\r\n";
    default: return L"JAVLX\tJAVELIN LARGE CAP VALUE FD\t12/18\t16:30\t27.140\r\n";
    }
}

std::wstring AllRows(void)
{
    return HEADER + RowLine(0) + RowLine(1) + RowLine(2);
}

/* The text the clipboard holds once keys pressed change it; "(none)" and a
** failure when they did not. */
std::wstring CopiedBy(const char* keys)
{
    DWORD sequence = GetClipboardSequenceNumber();
    if (!PressKeys(keys)) {
        ADD_FAILURE() << "xdotool could not press " << keys;
        return L"(none)";
    }
    if (!ClipboardChangesFrom(sequence, CHANGE_MS)) {
        ADD_FAILURE() << keys << " changed nothing on the clipboard within " << CHANGE_MS << " ms";
        return L"(none)";
    }
    return ClipboardUnicode();
}

/* The pop-up menu shown on the screen ("#32768" is the class of every
** menu's window), NULL for none. */
BOOL CALLBACK TakeIfShownMenu(HWND window, LPARAM lParam)
{
    char name[16] = "";
    GetClassNameA(window, name, (int)ARRAY_SIZE(name));
    if (strcmp(name, "#32768") == 0 && IsWindowVisible(window)) {
        *(HWND*)lParam = window;
        return FALSE;
    }
    return TRUE;
}

HWND ShownMenu(void)
{
    HWND found = NULL;
    EnumWindows(TakeIfShownMenu, (LPARAM)&found);
    return found;
}

/* Waits for a menu to be shown (want true) or for none to be. */
bool MenuShownWithin(bool want, DWORD ms)
{
    for (DWORD waited = 0; waited < ms; waited += POLL_MS) {
        if ((ShownMenu() != NULL) == want)
            return true;
        Sleep(POLL_MS);
    }
    return (ShownMenu() != NULL) == want;
}

/* The menu shown once keys or a click asked for it, NULL (and a failure)
** when none came up. */
HWND MenuOpenedBy(bool sent)
{
    if (!sent) {
        ADD_FAILURE() << "xdotool could not send the input";
        return NULL;
    }
    if (!MenuShownWithin(true, CHANGE_MS)) {
        ADD_FAILURE() << "no menu shown within " << CHANGE_MS << " ms";
        return NULL;
    }
    return ShownMenu();
}

void CloseMenu(void)
{
    PressKeys("Escape");
    EXPECT_TRUE(MenuShownWithin(false, CHANGE_MS)) << "Esc left the menu up";
}

HMENU EditMenu(HWND dialog)
{
    return GetSubMenu(GetMenu(dialog), EDIT_MENU);
}

bool Greyed(HWND dialog, UINT command)
{
    return (GetMenuState(EditMenu(dialog), command, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

HWND List(HWND dialog)
{
    return GetDlgItem(dialog, IDC_QUOTELIST);
}

/* A row's rectangle in the list's client area: its symbol's, which a
** click selects it at (the list selects a row at its first column). */
RECT RowRect(HWND dialog, int row)
{
    RECT rect;
    rect.left = LVIR_LABEL;
    if (!SendMessageW(List(dialog), LVM_GETITEMRECT, (WPARAM)row, (LPARAM)&rect))
        memset(&rect, 0, sizeof(rect));
    return rect;
}

POINT OnScreen(HWND window, LONG x, LONG y)
{
    POINT at = { x, y };
    ClientToScreen(window, &at);
    return at;
}

POINT RowPoint(HWND dialog, int row)
{
    RECT rect = RowRect(dialog, row);
    return OnScreen(List(dialog), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

/* A point of the list under its rows, where a click selects none. */
POINT BelowTheRows(HWND dialog)
{
    RECT client;
    GetClientRect(List(dialog), &client);
    return OnScreen(List(dialog), client.right / 2, client.bottom - 10);
}

LRESULT SelectedRow(HWND dialog)
{
    return SendMessageW(List(dialog), LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
}

LRESULT SelectedCount(HWND dialog)
{
    return SendMessageW(List(dialog), LVM_GETSELECTEDCOUNT, 0, 0);
}

/* The quotes for SYMBOLS, got as the button's click gets them. */
bool GetQuotes(HWND dialog)
{
    SetSymbols(dialog, SYMBOLS);
    PressGetQuotes(dialog);
    return SendMessageW(List(dialog), LVM_GETITEMCOUNT, 0, 0) == 3;
}

/* The scenario the second thread runs on the dialog; it then ends the
** dialog, leaving no menu up. */
void (*g_scenario)(HWND dialog);

DWORD WINAPI RunScenario(LPVOID parameter)
{
    HWND dialog = (HWND)parameter;
    g_scenario(dialog);
    if (ShownMenu() != NULL)
        PressKeys("Escape");
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return 0;
}

HANDLE g_scenarioThread;

void StartScenario(HWND dialog)
{
    g_scenarioThread = CreateThread(NULL, 0, RunScenario, dialog, 0, NULL);
}

class CopyDialog : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ServerMode(), "normal") << "run through CTest, which starts the server for the test";
        if (!XInputAvailable())
            GTEST_SKIP() << "clicks and keys go through Wine's X display";
        ASSERT_TRUE(PutOnClipboard(BEFORE));
    }

    /* Runs scenario on the dialog, run modally, to its end. */
    void Run(void (*scenario)(HWND dialog))
    {
        g_scenario = scenario;
        g_scenarioThread = NULL;
        EXPECT_EQ(RunDialogModally(StartScenario), 1) << "the dialog did not end in time";
        ASSERT_NE(g_scenarioThread, (HANDLE)NULL);
        EXPECT_EQ(WaitForSingleObject(g_scenarioThread, SCENARIO_MS), (DWORD)WAIT_OBJECT_0);
        CloseHandle(g_scenarioThread);
    }
};

/* Expects the menu's top-left corner at a point of the screen. */
void ExpectMenuAt(HWND menu, POINT at)
{
    RECT shown;
    GetWindowRect(menu, &shown);
    EXPECT_EQ(shown.left, at.x);
    EXPECT_EQ(shown.top, at.y);
}

/* On the empty list neither key copies, and the menu that Shift+F10 opens
** there (which shows that the keys went to the list) has both items
** greyed, as has the menu bar's Edit menu; the symbols box's Ctrl+C
** copies its own text. */
void CopyFromTheEmptyList(HWND dialog)
{
    ASSERT_TRUE(ClickAt(CenterOf(List(dialog)), 1));
    DWORD sequence = GetClipboardSequenceNumber();
    ASSERT_TRUE(PressKeys("ctrl+c"));
    ASSERT_TRUE(PressKeys("ctrl+shift+c"));
    HWND menu = MenuOpenedBy(PressKeys("shift+F10"));
    ASSERT_NE(menu, (HWND)NULL);
    EXPECT_TRUE(Greyed(dialog, IDM_COPY));
    EXPECT_TRUE(Greyed(dialog, IDM_COPYALL));
    ExpectMenuAt(menu, OnScreen(List(dialog), 0, 0));
    CloseMenu();
    ASSERT_NE(MenuOpenedBy(PressKeys("alt+e")), (HWND)NULL);
    EXPECT_TRUE(Greyed(dialog, IDM_COPY));
    EXPECT_TRUE(Greyed(dialog, IDM_COPYALL));
    CloseMenu();
    PressKeys("Escape");   /* out of the menu bar */
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence);
    EXPECT_EQ(ClipboardUnicode(), BEFORE);

    ASSERT_TRUE(PressKeys("alt+s"));
    EXPECT_EQ(CopiedBy("ctrl+c"), L"IBM JAVLX") << "the symbols box's Ctrl+C";
}

TEST_F(CopyDialog, EmptyListCopiesNothingAndGreysBoth)
{
    Run(CopyFromTheEmptyList);
}

/* With nothing selected Ctrl+C copies nothing, and the menu a right-click
** opens at the pointer has Copy greyed; on a clicked row Ctrl+C copies the
** header and that row, Shift+F10 opens the menu under it, Ctrl+Shift+C
** copies every row, and the menu bar's Edit > Copy the row again. */
void CopyByKeys(HWND dialog)
{
    ASSERT_TRUE(GetQuotes(dialog));
    POINT below = BelowTheRows(dialog);
    ASSERT_TRUE(ClickAt(below, 1));
    DWORD sequence = GetClipboardSequenceNumber();
    ASSERT_TRUE(PressKeys("ctrl+c"));
    HWND menu = MenuOpenedBy(RightClickAt(below));
    ASSERT_NE(menu, (HWND)NULL);
    EXPECT_EQ(SelectedRow(dialog), -1);
    EXPECT_TRUE(Greyed(dialog, IDM_COPY));
    EXPECT_FALSE(Greyed(dialog, IDM_COPYALL));
    ExpectMenuAt(menu, below);
    CloseMenu();
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence) << "Ctrl+C with no row selected";
    EXPECT_EQ(ClipboardUnicode(), BEFORE);

    ASSERT_TRUE(ClickAt(RowPoint(dialog, 1), 1));
    EXPECT_EQ(CopiedBy("ctrl+c"), HEADER + RowLine(1));
    EXPECT_EQ(ClipboardAnsi(), AnsiOf(HEADER + RowLine(1)));
    EXPECT_EQ(SelectedRow(dialog), 1);

    menu = MenuOpenedBy(PressKeys("shift+F10"));
    ASSERT_NE(menu, (HWND)NULL);
    EXPECT_FALSE(Greyed(dialog, IDM_COPY));
    EXPECT_FALSE(Greyed(dialog, IDM_COPYALL));
    ExpectMenuAt(menu, OnScreen(List(dialog), 0, RowRect(dialog, 1).bottom));
    CloseMenu();

    EXPECT_EQ(CopiedBy("ctrl+shift+c"), AllRows());
    EXPECT_EQ(ClipboardAnsi(), AnsiOf(AllRows()));
    EXPECT_EQ(SelectedCount(dialog), 1);

    EXPECT_EQ(CopiedBy("alt+e c"), HEADER + RowLine(1)) << "Edit > Copy, by its mnemonic";
}

TEST_F(CopyDialog, KeysCopyTheSelectedRowOrAll)
{
    Run(CopyByKeys);
}

/* A right-click on a row opens one menu, whose Copy All, clicked, copies
** every row; no second menu follows, and one row stays selected. */
void CopyAllFromTheContextMenu(HWND dialog)
{
    ASSERT_TRUE(GetQuotes(dialog));
    DWORD sequence = GetClipboardSequenceNumber();
    POINT row = RowPoint(dialog, 2);
    ASSERT_NE(MenuOpenedBy(RightClickAt(row)), (HWND)NULL);
    EXPECT_EQ(SelectedCount(dialog), 1);
    EXPECT_FALSE(Greyed(dialog, IDM_COPYALL));
    RECT item;
    ASSERT_TRUE(GetMenuItemRect(NULL, EditMenu(dialog), 1, &item)) << "Copy All is the menu's second item";
    ASSERT_TRUE(ClickAt({ (item.left + item.right) / 2, (item.top + item.bottom) / 2 }, 1));
    ASSERT_TRUE(ClipboardChangesFrom(sequence, CHANGE_MS)) << "Copy All copied nothing (or a second menu is up)";
    EXPECT_EQ(ClipboardUnicode(), AllRows());
    EXPECT_EQ(ClipboardAnsi(), AnsiOf(AllRows()));
    Sleep(SETTLE_MS);
    EXPECT_EQ(ShownMenu(), (HWND)NULL) << "a second menu followed the first";
    EXPECT_EQ(SelectedCount(dialog), 1);
}

TEST_F(CopyDialog, ContextMenuCopiesAllOnce)
{
    Run(CopyAllFromTheContextMenu);
}

/* The test program's folder, where the build puts the holder beside it. */
std::string HolderPath(void)
{
    char path[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(NULL, path, (DWORD)ARRAY_SIZE(path));
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1) + "clipboard_holder.exe";
}

/* While another program holds the clipboard open, Ctrl+Shift+C changes
** nothing and traces one line; the dialog answers at once, and copies
** once the clipboard is free. */
void CopyWhileTheClipboardIsHeld(HWND dialog)
{
    ASSERT_TRUE(GetQuotes(dialog));
    ASSERT_TRUE(ClickAt(RowPoint(dialog, 0), 1));
    std::string id = std::to_string(GetCurrentProcessId());
    std::string readyName = "tickwell-clipboard-held-" + id, releaseName = "tickwell-clipboard-release-" + id;
    HANDLE ready = CreateEventA(NULL, TRUE, FALSE, readyName.c_str());
    HANDLE release = CreateEventA(NULL, TRUE, FALSE, releaseName.c_str());
    ASSERT_TRUE(ready != NULL && release != NULL);

    std::string command = "\"" + HolderPath() + "\" " + readyName + " " + releaseName;
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION holder;
    ASSERT_TRUE(CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &holder))
        << command << ": error " << GetLastError();
    CloseHandle(holder.hThread);
    EXPECT_EQ(WaitForSingleObject(ready, CHANGE_MS), (DWORD)WAIT_OBJECT_0) << "the holder did not open the clipboard";

    DWORD sequence = GetClipboardSequenceNumber();
    StartCatchingTrace();
    EXPECT_TRUE(PressKeys("ctrl+shift+c"));
    std::vector<std::string> trace;
    for (DWORD waited = 0; waited < CHANGE_MS && trace.empty(); waited += POLL_MS) {
        Sleep(POLL_MS);
        trace = CaughtTrace();
    }
    DWORD_PTR ignored;
    EXPECT_NE(SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, CHANGE_MS, &ignored), 0)
        << "the dialog does not answer";
    Sleep(SETTLE_MS);
    StopCatchingTrace();
    trace = CaughtTrace();
    const std::string expected = "tickwell: copy not made: the clipboard could not be opened: error ";
    ASSERT_EQ(trace.size(), 1u) << (trace.empty() ? "no trace line" : trace[0] + " and more");
    EXPECT_EQ(trace[0].compare(0, expected.size(), expected), 0) << trace[0];

    SetEvent(release);
    EXPECT_EQ(WaitForSingleObject(holder.hProcess, CHANGE_MS), (DWORD)WAIT_OBJECT_0);
    DWORD exitCode = 1234;
    GetExitCodeProcess(holder.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u) << "the holder did not hold the clipboard";
    CloseHandle(holder.hProcess);
    CloseHandle(ready);
    CloseHandle(release);
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence);
    EXPECT_EQ(ClipboardUnicode(), BEFORE);

    EXPECT_EQ(CopiedBy("ctrl+shift+c"), AllRows()) << "once the clipboard is free";
}

TEST_F(CopyDialog, HeldClipboardIsLeftAsItWas)
{
    Run(CopyWhileTheClipboardIsHeld);
}

}  // namespace
