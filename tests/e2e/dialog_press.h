/*
** dialog_press.h -- the program's real main dialog in the process of an
** end-to-end test or of the end-to-end benchmark: made modeless from the
** linked-in template with the real MainDlgProc, and Get Quotes pressed on
** it as its button is pressed.
**
** Exports: OpenMainDialog, CloseMainDialog, PressGetQuotes.
*/
#ifndef TICKWELL_E2E_DIALOG_PRESS_H
#define TICKWELL_E2E_DIALOG_PRESS_H

#include <windows.h>

HWND OpenMainDialog(void);            /* the dialog, or NULL when it cannot be made */
void CloseMainDialog(HWND dialog);
void PressGetQuotes(HWND dialog);     /* returns once the whole command has run */

#endif
