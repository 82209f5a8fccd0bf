/*
** paint_due.h -- the painting a dialog's message loop does once a command
** returns, done by a test or the bench that runs the dialog itself.
**
** Exports: PaintWhatIsDue, PaintAnew.
*/
#ifndef TICKWELL_E2E_PAINT_DUE_H
#define TICKWELL_E2E_PAINT_DUE_H

#include <windows.h>

/* Paints whatever is invalid in the dialog and its controls (the update
** regions the program left) and handles the messages waiting, and does
** nothing more. */
void PaintWhatIsDue(HWND dialog);

/* Draws window (the dialog or one of its controls) anew, as when it is
** uncovered, frame and children included, then what else is due. */
void PaintAnew(HWND dialog, HWND window);

#endif
