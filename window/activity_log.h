/*
** activity_log.h -- the activity log, the dialog's read-only pane that
** shows one line per step of a request.
*/
#ifndef TICKWELL_ACTIVITY_LOG_H
#define TICKWELL_ACTIVITY_LOG_H

#include <windows.h>

/* A line shows at most this many characters of the text it is given. */
enum { LOG_MESSAGE_MAX = 180 };

/* Lifts the log's text limit to the largest the edit control allows, so that
** no line is ever refused; called when the dialog opens. */
void SetupActivityLog(HWND logHandle);

/* Appends the first LOG_MESSAGE_MAX characters of text as one line to the
** log of the dialog g_hDlg, and scrolls the log to it; while lines are
** collected, keeps the line for DeliverLogLines instead. */
void AddLogLine(const char* text);

/* A command's lines: from CollectLogLines on, AddLogLine keeps its lines,
** and DeliverLogLines adds them to the log at once, in order, scrolls the
** log to the last and has AddLogLine add each line as it comes again. */
void CollectLogLines(void);
void DeliverLogLines(void);

#endif
