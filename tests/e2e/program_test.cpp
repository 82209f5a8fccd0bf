/*
** program_test.cpp -- the program itself, tickwell.exe, started as a user
** starts it: its WinMain shows the dialog from the exe's own resources, a
** press of Get Quotes fetches from the sample server, and the close box
** ends the program with 0.  Its keyboard and its close box are used as a
** user uses them, through the X display (x_input.h): Alt+S moves the
** focus to the symbols box and Enter gets quotes; Ctrl+Shift+C on the
** list puts its rows on the clipboard; a click on the close box or Alt+F4
** while an answer is awaited ends the program once the command ends, and
** Alt+G then makes no second request; the
** sizing corner dragged outwards grows the window and the list, and
** inwards stops at the opening size.  Only
** messages that cross processes as they are (a click, counts, window
** texts, a hit test) are used on its window.
*/
#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "array_size.h"
#include "clipboard_text.h"
#include "dialog_driver.h"
#include "resource.h"
#include "x_input.h"

namespace {

enum { START_MS = 20000, COMMAND_MS = 30000, EXIT_MS = 10000, POLL_MS = 50 };
/* For a click or a key replayed after a command to reach the server; and
** for a window busy with a command to show that it answers no message. */
enum { REPLAY_MS = 1500, BUSY_PROBE_MS = 200 };

struct WindowSearch {
    DWORD process;
    HWND  found;
};

BOOL CALLBACK TakeIfDialogOf(HWND window, LPARAM lParam)
{
    WindowSearch* search = (WindowSearch*)lParam;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char caption[64] = "";
    GetWindowTextA(window, caption, (int)ARRAY_SIZE(caption));
    if (process == search->process && IsWindowVisible(window) && strcmp(caption, DIALOG_CAPTION) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForDialogOf(DWORD process)
{
    for (DWORD waited = 0; waited < START_MS; waited += POLL_MS) {
        WindowSearch search = { process, NULL };
        EnumWindows(TakeIfDialogOf, (LPARAM)&search);
        if (search.found != NULL)
            return search.found;
        Sleep(POLL_MS);
    }
    return NULL;
}

/* The program, run against the sample server in the mode the test names. */
class ProgramTest : public testing::Test {
protected:
    virtual std::string ExpectedServerMode() const = 0;
    void SetUp() override
    {
        ASSERT_EQ(ServerMode(), ExpectedServerMode()) << "run through CTest, which starts the server for the test";
        program_ = ProgramPath();
        ASSERT_FALSE(program_.empty()) << "TICKWELL_E2E_PROGRAM names tickwell.exe";
        memset(&process_, 0, sizeof(process_));
        requestsBefore_ = ServerRequests().size();
    }
    void TearDown() override
    {
        if (process_.hProcess != NULL) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process_.hProcess, 99);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }

    /* Starts the program and returns its dialog once it shows, NULL when it
    ** does not. */
    HWND StartProgram()
    {
        STARTUPINFOA startup;
        memset(&startup, 0, sizeof(startup));
        startup.cb = sizeof(startup);
        if (!CreateProcessA(program_.c_str(), NULL, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process_)) {
            ADD_FAILURE() << program_ << ": error " << GetLastError();
            return NULL;
        }
        WaitForInputIdle(process_.hProcess, START_MS);
        return WaitForDialogOf(process_.dwProcessId);
    }

    /* The program's exit code once it has ended within ms; 1234 if not. */
    DWORD ExitCodeWithin(DWORD ms)
    {
        DWORD exitCode = 1234;
        if (WaitForSingleObject(process_.hProcess, ms) == WAIT_OBJECT_0)
            GetExitCodeProcess(process_.hProcess, &exitCode);
        return exitCode;
    }

    /* The server's log lines for the requests made since the test began. */
    std::vector<std::string> NewRequests() const { return ServerRequestsSince(requestsBefore_); }

    /* Waits up to ms for the test's requests to number count. */
    bool RequestsReach(size_t count, DWORD ms) const { return WaitForServerRequests(requestsBefore_ + count, ms); }

    std::string program_;
    PROCESS_INFORMATION process_;
    size_t requestsBefore_ = 0;
};

class RealProgram : public ProgramTest {
protected:
    std::string ExpectedServerMode() const override { return "normal"; }
};

class BusyProgram : public ProgramTest {
protected:
    std::string ExpectedServerMode() const override { return "slow"; }
};

LRESULT RowCount(HWND dialog)
{
    return ListRowCountWithin(dialog, COMMAND_MS);
}

HWND FocusOf(HWND dialog)
{
    GUITHREADINFO info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, NULL), &info) ? info.hwndFocus : NULL;
}

/* Waits up to ms for the dialog's focus to be on want. */
bool FocusComesTo(HWND dialog, HWND want, DWORD ms)
{
    for (DWORD waited = 0; waited < ms; waited += POLL_MS) {
        if (FocusOf(dialog) == want)
            return true;
        Sleep(POLL_MS);
    }
    return FocusOf(dialog) == want;
}

TEST_F(RealProgram, ShowsTheDialogGetsQuotesAndEndsWithZero)
{
    HWND dialog = StartProgram();
    ASSERT_NE(dialog, (HWND)NULL) << "no dialog after " << START_MS << " ms";

    HMENU menu = GetMenu(dialog);
    EXPECT_NE(menu, (HMENU)NULL);
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_QUOTELIST, LVM_GETITEMCOUNT, 0, 0), 0);

    DWORD_PTR ignored;
    ASSERT_NE(SendMessageTimeoutA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0, SMTO_NORMAL, COMMAND_MS, &ignored), 0)
        << "Get Quotes did not end within " << COMMAND_MS << " ms";

    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_QUOTELIST, LVM_GETITEMCOUNT, 0, 0), 2);
    char log[1024] = "";
    GetDlgItemTextA(dialog, IDC_LOG, log, (int)sizeof(log));
    std::string expected;
    for (const std::string& line : RequestLog("IBM+JAVLX"))
        expected += line + "\r\n";
    EXPECT_EQ(std::string(log), expected);
    EXPECT_EQ(NewRequests(), std::vector<std::string>{ RequestLine("/q?s=IBM+JAVLX&d=t&o=t") });

    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(ExitCodeWithin(EXIT_MS), 0u) << "still running after the close box, or not ended with 0";
}

/* The focus starts on the list; Alt+S, the label's mnemonic, puts it in
** the symbols box, and Enter there runs Get Quotes. */
TEST_F(RealProgram, AltSReachesTheBoxAndEnterGetsQuotes)
{
    if (!XInputAvailable())
        GTEST_SKIP() << "keys go through Wine's X display";
    HWND dialog = StartProgram();
    ASSERT_NE(dialog, (HWND)NULL) << "no dialog after " << START_MS << " ms";
    HWND box = GetDlgItem(dialog, IDC_SYMBOLS);
    ASSERT_TRUE(FocusComesTo(dialog, GetDlgItem(dialog, IDC_QUOTELIST), START_MS));

    ASSERT_TRUE(PressKeys("alt+s"));
    EXPECT_TRUE(FocusComesTo(dialog, box, EXIT_MS)) << "the focus is on " << (void*)FocusOf(dialog);
    ASSERT_TRUE(PressKeys("Return"));
    EXPECT_TRUE(RequestsReach(1, COMMAND_MS)) << "Enter made no request";
    EXPECT_EQ(RowCount(dialog), 2);
    EXPECT_EQ(NewRequests(), std::vector<std::string>{ RequestLine("/q?s=IBM+JAVLX&d=t&o=t") });

    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(ExitCodeWithin(EXIT_MS), 0u);
}

/* The list's rows as the clipboard holds them once copied: after the
** column titles, each row's cells, the price without its padding. */
std::wstring CopiedText(const std::vector<ListRow>& rows)
{
    std::string text = "Symbol\tName\tDate\tTime\tPrice\r\n";
    for (const ListRow& row : rows) {
        const std::string& price = row.cells[QUOTE_COLUMN_COUNT - 1];
        for (int k = 0; k < QUOTE_COLUMN_COUNT - 1; k++)
            text += (row.cells[k] == TODAY ? TodayDate() : row.cells[k]) + "\t";
        text += price.substr(price.find_first_not_of(' ')) + "\r\n";
    }
    return std::wstring(text.begin(), text.end());
}

/* Ctrl+Shift+C on the list, clicked for the focus, puts the header and
** both rows of a press on the clipboard, which this process reads. */
TEST_F(RealProgram, CtrlShiftCCopiesTheRows)
{
    if (!XInputAvailable())
        GTEST_SKIP() << "keys go through Wine's X display";
    HWND dialog = StartProgram();
    ASSERT_NE(dialog, (HWND)NULL) << "no dialog after " << START_MS << " ms";
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    DWORD_PTR ignored;
    ASSERT_NE(SendMessageTimeoutA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0, SMTO_NORMAL, COMMAND_MS, &ignored), 0);
    ASSERT_EQ(RowCount(dialog), 2);
    ASSERT_TRUE(PutOnClipboard(L"before the copy"));

    DWORD sequence = GetClipboardSequenceNumber();
    ASSERT_TRUE(ClickAt(CenterOf(list), 1));
    ASSERT_TRUE(FocusComesTo(dialog, list, EXIT_MS));
    ASSERT_TRUE(PressKeys("ctrl+shift+c"));
    ASSERT_TRUE(ClipboardChangesFrom(sequence, COMMAND_MS)) << "Ctrl+Shift+C copied nothing";
    EXPECT_EQ(ClipboardUnicode(), CopiedText(DefaultSymbolRows()));

    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(ExitCodeWithin(EXIT_MS), 0u);
}

/* A point of the dialog's window that is the part given (HTCLOSE, the
** close box; HTBOTTOMRIGHT, the sizing corner), found by asking the dialog
** what each point near that corner of it is; (-1, -1) when none is. */
POINT PartOf(HWND dialog, LRESULT part, bool top)
{
    RECT window;
    GetWindowRect(dialog, &window);
    for (int in = 1; in < 60; in += 1) {
        for (int across = 1; across < 120; across += 1) {
            POINT at = { window.right - across, top ? window.top + in : window.bottom - in };
            DWORD_PTR hit = HTNOWHERE;
            SendMessageTimeoutA(dialog, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y), SMTO_NORMAL, EXIT_MS, &hit);
            if ((LRESULT)hit == part)
                return at;
        }
    }
    POINT none = { -1, -1 };
    return none;
}

SIZE SizeOf(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    SIZE size = { rect.right - rect.left, rect.bottom - rect.top };
    return size;
}

/* The window's sizing corner dragged as a user drags it: outwards, the
** window grows by the drag and the list with it; inwards, past where it
** opened, the window stops at its opening size. */
TEST_F(RealProgram, CornerDragGrowsItAndStopsAtTheOpeningSize)
{
    if (!XInputAvailable())
        GTEST_SKIP() << "the drag goes through Wine's X display";
    HWND dialog = StartProgram();
    ASSERT_NE(dialog, (HWND)NULL) << "no dialog after " << START_MS << " ms";
    SIZE opened = SizeOf(dialog), listOpened = SizeOf(GetDlgItem(dialog, IDC_QUOTELIST));
    POINT corner = PartOf(dialog, HTBOTTOMRIGHT, false);
    ASSERT_GE(corner.x, 0) << "no sizing corner found";

    const int wider = 120, taller = 90;
    ASSERT_TRUE(DragFromTo(corner, { corner.x + wider, corner.y + taller }));
    DWORD_PTR ignored;
    SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, EXIT_MS, &ignored);   /* the drag handled */
    SIZE grown = SizeOf(dialog);
    EXPECT_EQ(grown.cx, opened.cx + wider);
    EXPECT_EQ(grown.cy, opened.cy + taller);
    EXPECT_EQ(SizeOf(GetDlgItem(dialog, IDC_QUOTELIST)).cx, listOpened.cx + wider);

    corner = PartOf(dialog, HTBOTTOMRIGHT, false);
    ASSERT_GE(corner.x, 0);
    ASSERT_TRUE(DragFromTo(corner, { corner.x - 2 * wider, corner.y - 2 * taller }));
    SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, EXIT_MS, &ignored);
    SIZE shrunk = SizeOf(dialog);
    EXPECT_EQ(shrunk.cx, opened.cx);
    EXPECT_EQ(shrunk.cy, opened.cy);
    EXPECT_EQ(SizeOf(GetDlgItem(dialog, IDC_QUOTELIST)).cx, listOpened.cx);

    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(ExitCodeWithin(EXIT_MS), 0u);
}

/* The close box clicked while Get Quotes waits for its answer: the click
** is kept, with the window's other frame input, and ends the program once
** the command has ended; the command's request is the only one. */
TEST_F(BusyProgram, CloseBoxClickedDuringTheWaitEndsTheProgram)
{
    if (!XInputAvailable())
        GTEST_SKIP() << "clicks go through Wine's X display";
    HWND dialog = StartProgram();
    ASSERT_NE(dialog, (HWND)NULL) << "no dialog after " << START_MS << " ms";
    POINT closeBox = PartOf(dialog, HTCLOSE, true);
    ASSERT_GE(closeBox.x, 0) << "no close box found in the caption";

    ASSERT_TRUE(ClickAt(CenterOf(GetDlgItem(dialog, IDOK)), 1));
    ASSERT_TRUE(RequestsReach(1, COMMAND_MS)) << "the click on Get Quotes made no request";
    ASSERT_EQ(WaitForSingleObject(process_.hProcess, 0), (DWORD)WAIT_TIMEOUT);
    ASSERT_TRUE(ClickAt(closeBox, 1));

    EXPECT_EQ(ExitCodeWithin((DWORD)(StallSeconds() * 1000) + COMMAND_MS), 0u)
        << "the program did not end after the command";
    EXPECT_EQ(NewRequests().size(), 1u);
}

/* Keys pressed while Get Quotes waits for its answer, as a user presses
** them: Alt+F4 is kept, as the close box is, and ends the program once the
** command has ended; every other key is dropped, so Alt+G, Get Quotes'
** mnemonic, makes no second request, and Esc does not end the program. */
struct KeysCase {
    const char* name;
    const char* keys;   /* as xdotool names them */
    bool        ends;
};

class KeysDuringTheWait : public BusyProgram, public testing::WithParamInterface<KeysCase> {};

TEST_P(KeysDuringTheWait, CloseIsKeptAndOtherKeysDropped)
{
    if (!XInputAvailable())
        GTEST_SKIP() << "keys go through Wine's X display";
    const KeysCase& c = GetParam();
    HWND dialog = StartProgram();
    ASSERT_NE(dialog, (HWND)NULL) << "no dialog after " << START_MS << " ms";

    ASSERT_TRUE(ClickAt(CenterOf(GetDlgItem(dialog, IDOK)), 1));
    ASSERT_TRUE(RequestsReach(1, COMMAND_MS)) << "the click on Get Quotes made no request";
    ASSERT_EQ(WaitForSingleObject(process_.hProcess, 0), (DWORD)WAIT_TIMEOUT);
    ASSERT_TRUE(PressKeys(c.keys));
    /* The keys reached the X server before the command ended only if the
    ** window is still busy: it answers no message until the command ends. */
    DWORD_PTR ignored;
    ASSERT_EQ(SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, BUSY_PROBE_MS, &ignored), 0)
        << "the command had ended before " << c.keys << " was pressed: the server's "
        << StallSeconds() << " s wait was too short on this machine";

    DWORD commandMs = (DWORD)(StallSeconds() * 1000) + COMMAND_MS;
    if (c.ends) {
        EXPECT_EQ(ExitCodeWithin(commandMs), 0u) << "the program did not end after the command";
    } else {
        EXPECT_EQ(RowCount(dialog), 2) << "the command's rows, once it has ended";
        EXPECT_FALSE(RequestsReach(2, REPLAY_MS)) << c.keys << " was replayed after the command";
        EXPECT_EQ(WaitForSingleObject(process_.hProcess, 0), (DWORD)WAIT_TIMEOUT) << "the program ended";
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(ExitCodeWithin(EXIT_MS), 0u);
    }
    EXPECT_EQ(NewRequests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Busy, KeysDuringTheWait,
                         testing::Values(KeysCase{ "alt_f4", "alt+F4", true }, KeysCase{ "alt_g", "alt+g", false },
                                         KeysCase{ "esc", "Escape", false }),
                         [](const testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

}  // namespace
