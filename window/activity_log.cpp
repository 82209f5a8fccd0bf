/*
** activity_log.cpp -- the activity log: a read-only multi-line edit that
** gets one line per step of a request and keeps every line, in order.
**
** Exports: SetupActivityLog, AddLogLine.
** Imports: g_hDlg (main_dialog.h).
*/
#include "activity_log.h"

#include <string.h>

#include "main_dialog.h"
#include "resource.h"

/* A line holds at most 180 characters of message, "\r\n" and the NUL. */
enum { LOG_MESSAGE_MAX = 180, LOG_LINE_SIZE = 200 };

/* The edit control's default limit (about 30000 characters) would make a
** long session stop logging; 0 asks for the largest limit it has. */
void SetupActivityLog(HWND logHandle)
{
    SendMessageA(logHandle, EM_SETLIMITTEXT, 0, 0);
}

/* Accepts any NUL-terminated text; logs its first 180 characters as one
** line at the end of the log, whatever the log's length, and scrolls the
** log to it. */
void AddLogLine(const char* text)
{
    char line[LOG_LINE_SIZE];
    size_t length = 0;
    while (length < LOG_MESSAGE_MAX && text[length] != '\0')   /* never past what is logged */
        length++;
    memcpy(line, text, length);
    memcpy(line + length, "\r\n", sizeof("\r\n"));

    WPARAM end = (WPARAM)SendDlgItemMessageA(g_hDlg, IDC_LOG, WM_GETTEXTLENGTH, 0, 0);
    SendDlgItemMessageA(g_hDlg, IDC_LOG, EM_SETSEL, end, (LPARAM)end);
    SendDlgItemMessageA(g_hDlg, IDC_LOG, EM_REPLACESEL, FALSE, (LPARAM)line);
    SendDlgItemMessageA(g_hDlg, IDC_LOG, EM_SCROLLCARET, 0, 0);   /* the caret ends the new line */
}
