/*
** paint_due.h -- the painting a dialog's message loop does once a command
** returns, done by a test or the bench that runs the dialog itself.
**
** Exports: PaintWhatIsDue.
*/
#ifndef TICKWELL_E2E_PAINT_DUE_H
#define TICKWELL_E2E_PAINT_DUE_H

#include <windows.h>

/* Paints whatever is invalid in the dialog and its controls (the update
** regions the program left) and handles the messages waiting, and does
** nothing more. */
void PaintWhatIsDue(HWND dialog);

#endif
