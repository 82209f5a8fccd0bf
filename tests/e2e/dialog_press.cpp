/*
** dialog_press.cpp -- the real main dialog made and pressed in the
** process at hand.  See dialog_press.h.
*/
#include "dialog_press.h"

#include "main_dialog.h"
#include "resource.h"

HWND OpenMainDialog(void)
{
    g_hDlg = NULL;
    return CreateDialogParamA(g_hInstance, MAKEINTRESOURCEA(IDD_MAIN), NULL, MainDlgProc, 0);
}

void CloseMainDialog(HWND dialog)
{
    DestroyWindow(dialog);
    g_hDlg = NULL;
}

/* The button sends its WM_COMMAND IDOK to the dialog before BM_CLICK
** returns, and the command runs to its end inside that message. */
void PressGetQuotes(HWND dialog)
{
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
}
