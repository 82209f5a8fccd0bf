/*
** main_dialog.h -- the program's one modal dialog and its Get Quotes command.
*/
#ifndef TICKWELL_MAIN_DIALOG_H
#define TICKWELL_MAIN_DIALOG_H

#include <windows.h>

extern HINSTANCE g_hInstance;   /* set by WinMain before the dialog opens */
extern HWND      g_hDlg;        /* the dialog, set when it opens; the two panes
                                ** reach their controls through it */

INT_PTR CALLBACK MainDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

#endif
