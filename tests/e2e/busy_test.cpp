/*
** busy_test.cpp -- the dialog while Get Quotes waits for a slow answer,
** run modally as WinMain runs it and clicked as a user clicks (x_input.h):
** the cursor is the wait cursor until the command ends and the one before
** after it, and clicks on Get Quotes made during the wait start no request
** of their own once it ends.
**
** The dialog's thread is held by the command, so the clicks and the looks
** at the cursor come from a second thread.  The cursor is the foreground
** thread's, which GetCursorInfo reports to any thread; a cursor handle is
** this process's own, so the wait cursor is compared with the one loaded
** here.
*/
#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "resource.h"
#include "x_input.h"

namespace {

enum {
    SETTLE_MS = 3000,     /* for the dialog to handle a move of the pointer */
    REQUEST_MS = 5000,    /* for the first click's request to reach the server */
    COMMAND_MS = 15000,   /* for the command to end: the answer's wait and more */
    REPLAY_MS = 1500,     /* for any click replayed after it to start a request */
    POLL_MS = 20,         /* between two looks at the cursor */
    LATER_CLICKS = 3,
};

/* What the second thread saw. */
struct BusyRun {
    HWND    dialog;
    size_t  requestsBefore;
    bool    clicked, clickedAgain, requestSeen, commandEnded;
    HCURSOR before, during, after;
    size_t  requests;    /* made from the first click on */
    LRESULT rows;
};

BusyRun g_run;

HCURSOR CurrentCursor(void)
{
    CURSORINFO info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    return GetCursorInfo(&info) ? info.hCursor : NULL;
}

DWORD WINAPI ClickDuringTheWait(LPVOID)
{
    BusyRun& run = g_run;
    /* The pointer comes onto the button from the symbols box (it may have
    ** been left on the button), and the dialog sets its cursor for it. */
    POINT button = CenterOf(GetDlgItem(run.dialog, IDOK));
    MoveMouseTo(CenterOf(GetDlgItem(run.dialog, IDC_SYMBOLS)));
    MoveMouseTo(button);
    for (DWORD waited = 0; waited < SETTLE_MS && CurrentCursor() == NULL; waited += POLL_MS)
        Sleep(POLL_MS);
    run.before = CurrentCursor();

    run.clicked = ClickAt(button, 1);
    run.requestSeen = WaitForServerRequests(run.requestsBefore + 1, REQUEST_MS);
    run.during = CurrentCursor();
    run.clickedAgain = ClickAt(button, LATER_CLICKS);

    /* The list answers once the dialog's thread takes messages again:
    ** after the command. */
    run.commandEnded = ListRowCountWithin(run.dialog, COMMAND_MS) >= 0;
    Sleep(REPLAY_MS);
    run.after = CurrentCursor();
    run.rows = ListRowCountWithin(run.dialog, COMMAND_MS);
    run.requests = ServerRequests().size() - run.requestsBefore;
    PostMessageA(run.dialog, WM_COMMAND, IDCANCEL, 0);
    return 0;
}

void StartClicking(HWND dialog)
{
    g_run.dialog = dialog;
    HANDLE thread = CreateThread(NULL, 0, ClickDuringTheWait, NULL, 0, NULL);
    if (thread != NULL)
        CloseHandle(thread);
}

class BusyDialog : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ServerMode(), "slow") << "run through CTest, which starts the server for the test";
        if (!XInputAvailable())
            GTEST_SKIP() << "clicks go through Wine's X display";
    }
};

TEST_F(BusyDialog, ClicksDuringTheWaitAreDroppedAndTheCursorWaits)
{
    memset(&g_run, 0, sizeof(g_run));
    g_run.requestsBefore = ServerRequests().size();
    ASSERT_EQ(RunDialogModally(StartClicking), 1) << "the dialog did not end in time";

    ASSERT_TRUE(g_run.clicked) << "xdotool could not click";
    ASSERT_TRUE(g_run.requestSeen) << "the click on Get Quotes made no request";
    EXPECT_TRUE(g_run.clickedAgain);
    EXPECT_TRUE(g_run.commandEnded);

    HCURSOR wait = LoadCursorA(NULL, (LPCSTR)IDC_WAIT);
    EXPECT_EQ(g_run.during, wait) << "not the wait cursor while the answer is awaited";
    EXPECT_NE(g_run.before, (HCURSOR)NULL) << "no cursor on the button before the click";
    EXPECT_NE(g_run.before, wait);
    EXPECT_EQ(g_run.after, g_run.before) << "the cursor from before did not come back";

    EXPECT_EQ(g_run.requests, 1u) << LATER_CLICKS << " clicks during the wait were replayed";
    EXPECT_EQ(g_run.rows, 2) << "the default symbols' two rows, once";
}

}  // namespace
