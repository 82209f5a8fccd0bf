/*
** paint_due.cpp -- the painting that is due, as a dialog's message loop
** does it.
**
** Exports: PaintWhatIsDue, PaintAnew.
*/
#include "paint_due.h"

void PaintWhatIsDue(HWND dialog)
{
    RedrawWindow(dialog, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

void PaintAnew(HWND dialog, HWND window)
{
    RedrawWindow(window, NULL, NULL, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PaintWhatIsDue(dialog);
}
