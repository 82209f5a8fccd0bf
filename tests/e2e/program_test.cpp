/*
** program_test.cpp -- the program itself, tickwell.exe, started as a user
** starts it: its WinMain shows the dialog from the exe's own resources, a
** press of Get Quotes fetches from the sample server, and the close box
** ends the program with 0.  Only messages that cross processes as they are
** (a click, counts, window texts) are used on its window.
*/
#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "resource.h"

namespace {

enum { START_MS = 20000, COMMAND_MS = 30000, EXIT_MS = 10000, POLL_MS = 50 };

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
    GetWindowTextA(window, caption, (int)sizeof(caption));
    if (process == search->process && IsWindowVisible(window) && strcmp(caption, "Tickwell Source Sample") == 0) {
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

class RealProgram : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ServerMode(), "normal") << "run through CTest, which starts the server for the test";
        program_ = ProgramPath();
        ASSERT_FALSE(program_.empty()) << "TICKWELL_E2E_PROGRAM names tickwell.exe";
        memset(&process_, 0, sizeof(process_));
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
    std::string program_;
    PROCESS_INFORMATION process_;
};

TEST_F(RealProgram, ShowsTheDialogGetsQuotesAndEndsWithZero)
{
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof(startup));
    startup.cb = sizeof(startup);
    ASSERT_TRUE(CreateProcessA(program_.c_str(), NULL, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process_))
        << program_ << ": error " << GetLastError();
    HWND dialog = WaitForDialogOf(process_.dwProcessId);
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
    EXPECT_EQ(ServerRequests(), std::vector<std::string>{ RequestLine("/q?s=IBM+JAVLX&d=t&o=t") });

    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_EQ(WaitForSingleObject(process_.hProcess, EXIT_MS), WAIT_OBJECT_0) << "still running after the close box";
    DWORD exitCode = 1234;
    GetExitCodeProcess(process_.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
