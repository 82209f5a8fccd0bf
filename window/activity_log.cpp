/*
** activity_log.cpp -- the activity log: a read-only multi-line edit that
** gets one line per step of a request and keeps every line, in order.
** A command's lines reach it in one update, when the command ends: the
** edit control updates its scroll bar for every text it is given, which
** under Wine costs several milliseconds each, drawn or not
** (docs/performance.md), and nobody could see the lines any earlier, as
** the dialog does not repaint during a command.
**
** Exports: SetupActivityLog, AddLogLine, CollectLogLines, DeliverLogLines.
** Imports: g_hDlg (main_dialog.h).
*/
#include "activity_log.h"

#include <string.h>

#include "main_dialog.h"
#include "resource.h"

/* A line: at most LOG_MESSAGE_MAX characters of message, then "\r\n". */
enum { LOG_LINE_MAX = LOG_MESSAGE_MAX + sizeof("\r\n") - 1 };

/* A command logs three lines (the download's "Sending request", its URL
** and "Closing network"), so the held text has room for three whole lines
** and the NUL, 3 x 182 + 1 bytes.  A line that would not fit sends what is
** held first, so that no line is lost or comes out of order. */
enum { COMMAND_LINES = 3, HELD_TEXT_SIZE = COMMAND_LINES * LOG_LINE_MAX + 1 };

static char   g_heldText[HELD_TEXT_SIZE];
static size_t g_heldLength;   /* bytes held, the NUL not counted */
static bool   g_collecting;   /* from CollectLogLines to DeliverLogLines */

/* The edit control's default limit (about 30000 characters) would make a
** long session stop logging; 0 asks for the largest limit it has. */
void SetupActivityLog(HWND logHandle)
{
    SendMessageA(logHandle, EM_SETLIMITTEXT, 0, 0);
}

/* Appends the lines held at the end of the log, whatever the log's length,
** in one EM_REPLACESEL, and scrolls the log to them; holds none after.
** With none held it does nothing. */
static void SendHeldLines(void)
{
    if (g_heldLength == 0)
        return;
    WPARAM end = (WPARAM)SendDlgItemMessageA(g_hDlg, IDC_LOG, WM_GETTEXTLENGTH, 0, 0);
    SendDlgItemMessageA(g_hDlg, IDC_LOG, EM_SETSEL, end, (LPARAM)end);
    SendDlgItemMessageA(g_hDlg, IDC_LOG, EM_REPLACESEL, FALSE, (LPARAM)g_heldText);
    SendDlgItemMessageA(g_hDlg, IDC_LOG, EM_SCROLLCARET, 0, 0);   /* the caret ends the last line */
    g_heldLength = 0;
    g_heldText[0] = '\0';
}

/* Accepts any NUL-terminated text; its first LOG_MESSAGE_MAX characters
** and "\r\n" join the lines held, which go to the log at once unless a
** command's lines are being collected. */
void AddLogLine(const char* text)
{
    size_t length = 0;
    while (length < LOG_MESSAGE_MAX && text[length] != '\0')   /* never past what is logged */
        length++;
    if (g_heldLength + length + sizeof("\r\n") > HELD_TEXT_SIZE)   /* no room for the line and the NUL */
        SendHeldLines();
    memcpy(g_heldText + g_heldLength, text, length);
    memcpy(g_heldText + g_heldLength + length, "\r\n", sizeof("\r\n"));
    g_heldLength += length + sizeof("\r\n") - 1;
    if (!g_collecting)
        SendHeldLines();
}

void CollectLogLines(void)
{
    g_collecting = true;
}

void DeliverLogLines(void)
{
    g_collecting = false;
    SendHeldLines();
}
