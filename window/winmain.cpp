/*
** winmain.cpp -- the program's entry point: shows the main dialog and
** returns when it closes.  Everything the dialog does lives in
** main_dialog.cpp, so that a test program can open the same dialog.
** A dialog that cannot be made ends the program at once, with 0 like any
** other end, and leaves one line in the maintainer's trace.
*/
#include <windows.h>
#include <commctrl.h>

#include "main_dialog.h"
#include "request_trace.h"
#include "resource.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    (void)hPrevInstance;
    (void)lpCmdLine;
    (void)nCmdShow;
    InitCommonControls();
    g_hInstance = hInstance;
    if (DialogBoxParamA(hInstance, MAKEINTRESOURCEA(IDD_MAIN), NULL, MainDlgProc, 0) == -1)
        TraceSystemFailure("dialog not made", GetLastError());
    return 0;
}
