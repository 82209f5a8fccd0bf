/*
** quote_list.h -- the dialog's two output panes: the quote list (one row per
** quote, AddQuoteRow is declared with the reader) and the activity log.
*/
#ifndef TICKWELL_QUOTE_LIST_H
#define TICKWELL_QUOTE_LIST_H

#include <windows.h>

extern HWND g_hDlg;   /* the main dialog, set when it opens */

int  SetupQuoteColumns(HWND listHandle);
void AddLogLine(const char* text);

#endif
