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

/* Lifts the log's text limit to the largest the edit control allows, so that
** no line is ever refused; called when the dialog opens. */
void SetupActivityLog(HWND logHandle);

/* The price cell's text for a record's last price: empty when the price was
** never read (exactly QUOTE_UNSET), otherwise "%9.3f" cut to fit size. */
void FormatPrice(double last, char* text, size_t size);

#endif
