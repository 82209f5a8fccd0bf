/*
** activity_log.h -- the activity log, the dialog's read-only pane that
** shows one line per step of a request.
*/
#ifndef TICKWELL_ACTIVITY_LOG_H
#define TICKWELL_ACTIVITY_LOG_H

#include <windows.h>

/* Lifts the log's text limit to the largest the edit control allows, so that
** no line is ever refused; called when the dialog opens. */
void SetupActivityLog(HWND logHandle);

/* Appends the first 180 characters of text as one line to the log of the
** dialog g_hDlg, and scrolls the log to it. */
void AddLogLine(const char* text);

#endif
