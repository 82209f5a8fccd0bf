/*
** main_dialog.cpp -- the program's one modal dialog.
**
** MainDlgProc sets the program's icon, attaches the menu and sets up the
** two panes when the dialog opens, runs one whole quote request for Get
** Quotes (the button or Enter) with the quote list's drawing held until the
** request ends, and ends the dialog for Exit, File > Exit, Esc and the
** close box, which all arrive as IDCANCEL.  Failures are silent: a request that fails adds no rows.
**
** Exports: g_hInstance, g_hDlg, MainDlgProc.
** Imports: the quote list (quote_list.h), the activity log (activity_log.h),
**          the symbol list (symbol_list.h), the download (download.h).
*/
#include "main_dialog.h"

#include "activity_log.h"
#include "download.h"
#include "quote_list.h"
#include "resource.h"
#include "symbol_list.h"

HINSTANCE g_hInstance = NULL;
HWND      g_hDlg = NULL;

/* The symbols box is read as at most 149 characters and the NUL: with the
** 20 fixed characters of the URL and a host of up to 130 that fills the
** request URL's 300 bytes exactly. */
enum { SYMBOLS_READ_LIMIT = 150, SYMBOLS_TEXT_SIZE = 200 };

/* The program's icon at the system's size for icons of its kind (ICON_BIG
** for the taskbar and Alt+Tab, ICON_SMALL for the caption), loaded once
** and kept for the life of the program: a window does not free the icons
** it is given, and a shared load would hand back the first size loaded. */
static HICON ProgramIcon(int sizeMetricX, int sizeMetricY)
{
    return (HICON)LoadImageA(g_hInstance, MAKEINTRESOURCEA(IDI_TICKWELL), IMAGE_ICON,
                             GetSystemMetrics(sizeMetricX), GetSystemMetrics(sizeMetricY), 0);
}

static void SetDialogIcons(HWND hwndDlg)
{
    static HICON bigIcon = ProgramIcon(SM_CXICON, SM_CYICON);
    static HICON smallIcon = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
    SendMessageA(hwndDlg, WM_SETICON, ICON_BIG, (LPARAM)bigIcon);
    SendMessageA(hwndDlg, WM_SETICON, ICON_SMALL, (LPARAM)smallIcon);
}

static void OnInitDialog(HWND hwndDlg)
{
    g_hDlg = hwndDlg;
    SetDialogIcons(hwndDlg);
    SetMenu(hwndDlg, LoadMenuA(g_hInstance, MAKEINTRESOURCEA(IDR_MAINMENU)));
    SetupQuoteColumns(GetDlgItem(hwndDlg, IDC_QUOTELIST));
    SetupActivityLog(GetDlgItem(hwndDlg, IDC_LOG));
}

/* A visible list with a scroll bar redraws that scroll bar for every row
** it is given, which under Wine costs 7 to 10 ms a row; so the list does
** not draw while a command adds its rows.  Nobody could see the rows any
** earlier: the dialog does not repaint during a command. */
static void HoldListDrawing(HWND list)
{
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
}

/* Lets the list draw again and has it repainted whole, its scroll bar and
** header included, once the command ends. */
static void ReleaseListDrawing(HWND list)
{
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(list, NULL, NULL, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

/* One quote request for the symbols in the box, even when it holds none. */
static void OnGetQuotes(HWND hwndDlg)
{
    char typed[SYMBOLS_TEXT_SIZE];
    char symbolList[SYMBOLS_TEXT_SIZE];
    static_assert(SYMBOLS_READ_LIMIT <= sizeof(typed), "the read limit must fit the buffer");

    GetDlgItemTextA(hwndDlg, IDC_SYMBOLS, typed, SYMBOLS_READ_LIMIT);
    JoinSymbols(typed, symbolList, sizeof(symbolList));

    HWND list = GetDlgItem(hwndDlg, IDC_QUOTELIST);
    HoldListDrawing(list);
    OpenWebSession();
    FetchQuotePage(symbolList);
    CloseWebSession();
    ReleaseListDrawing(list);
}

static void OnExit(HWND hwndDlg)
{
    EndDialog(hwndDlg, 1);
}

/* Dispatches a command by the low word of wParam alone. */
static void OnCommand(HWND hwndDlg, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        OnGetQuotes(hwndDlg);
        break;
    case IDCANCEL:
        OnExit(hwndDlg);
        break;
    default:
        break;
    }
}

INT_PTR CALLBACK MainDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (uMsg) {
    case WM_INITDIALOG:
        OnInitDialog(hwndDlg);
        return TRUE;   /* focus goes to the first tab stop, the quote list */
    case WM_COMMAND:
        OnCommand(hwndDlg, wParam);
        return TRUE;
    default:
        return FALSE;
    }
}
