/*
** main_dialog.h -- the program's one modal dialog and its Get Quotes command.
*/
#ifndef TICKWELL_MAIN_DIALOG_H
#define TICKWELL_MAIN_DIALOG_H

#include <windows.h>

extern HINSTANCE g_hInstance;   /* set by WinMain before the dialog opens */

INT_PTR CALLBACK MainDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

/* The symbol list of a Get Quotes command: the pieces of typed between
** blanks, tabs and commas, joined by single '+'.  Never longer than typed;
** cut to fit size all the same. */
void JoinSymbols(const char* typed, char* list, size_t size);

#endif
