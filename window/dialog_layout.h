/*
** dialog_layout.h -- the main dialog's controls as its size changes: the
** two panes take the extra room, the controls under them keep their
** distance to the bottom edge, and the window is never smaller than it
** opened.
*/
#ifndef TICKWELL_DIALOG_LAYOUT_H
#define TICKWELL_DIALOG_LAYOUT_H

#include <windows.h>

/* Records where every control stands and how big the window is, once the
** dialog is set up at its opening size; until then the three below do
** nothing. */
void RecordDialogLayout(HWND hwndDlg);

/* Places the controls for the dialog's present client size, from what was
** recorded (WM_SIZE, other than a minimize). */
void LayOutDialog(HWND hwndDlg);

/* Holds the window to no less than its opening size (WM_GETMINMAXINFO).
** Returns whether it did: false before the layout is recorded. */
bool LimitDialogSize(HWND hwndDlg, MINMAXINFO* limits);

/* Forgets the dialog's layout as it is destroyed. */
void ForgetDialogLayout(HWND hwndDlg);

#endif
