/*
** main_dialog.cpp -- the program's one modal dialog.
**
** MainDlgProc sets the program's icon, attaches the menu and sets up the
** two panes when the dialog opens, runs one whole quote request for Get
** Quotes (the button or Enter) with the quote list's drawing held until the
** request ends, copies the list's selected row or all its rows for Edit >
** Copy and Copy All (also Ctrl+C and Ctrl+Shift+C on the list, and its
** context menu), lays the controls out again as the window is resized,
** and ends the dialog for Exit, File > Exit, Esc and the close box, which
** all arrive as IDCANCEL.  Failures are silent: a request that fails adds
** no rows (the maintainer's trace says how many rows each command added).
**
** Exports: g_hInstance, g_hDlg, MainDlgProc.
** Imports: the quote list (quote_list.h), its copy (quote_copy.h), the
**          activity log (activity_log.h), the layout (dialog_layout.h), the
**          symbol list (symbol_list.h), the download (download.h), the
**          trace (request_trace.h), the icon (program_icon.h), the typed
**          text's cut (typed_symbols.h).
*/
#include "main_dialog.h"

#include <commctrl.h>
#include <string.h>
#include <windowsx.h>

#include "activity_log.h"
#include "array_size.h"
#include "dialog_layout.h"
#include "download.h"
#include "program_icon.h"
#include "quote_copy.h"
#include "quote_list.h"
#include "request_trace.h"
#include "resource.h"
#include "symbol_list.h"
#include "typed_symbols.h"

HINSTANCE g_hInstance = NULL;
HWND      g_hDlg = NULL;

/* The symbols box is limited to SYMBOL_LIST_MAX (149), and the command
** reads at most that many bytes of it.  In a double-byte code page, or
** where the ANSI code page is UTF-8, the two can differ: an edit control
** that counts the limit in UTF-16 units (Wine's does) holds up to 2 bytes
** for each in a double-byte code page and 3 in UTF-8 (a character past
** U+FFFF takes two units and 4 bytes).  So the box is read whole into
** room for 3 a unit and the NUL, then cut to the whole characters within
** SYMBOL_LIST_MAX bytes, which is all of it wherever the limit counts
** bytes.  The joined list is never longer than what is kept, so those
** bytes and a NUL hold it. */
enum { SYMBOLS_TEXT_SIZE = 3 * SYMBOL_LIST_MAX + 1, SYMBOL_LIST_SIZE = SYMBOL_LIST_MAX + 1 };

/* The program's icon at the system's size for icons of its kind (ICON_BIG
** for the taskbar and Alt+Tab, ICON_SMALL for the caption), loaded once
** and kept for the life of the program: a window does not free the icons
** it is given, and a shared load would hand back the first size loaded. */
static HICON ProgramIcon(int sizeMetricX, int sizeMetricY)
{
    return LoadProgramIcon(g_hInstance, GetSystemMetrics(sizeMetricX), GetSystemMetrics(sizeMetricY));
}

static void SetDialogIcons(HWND hwndDlg)
{
    static HICON bigIcon = ProgramIcon(SM_CXICON, SM_CYICON);
    static HICON smallIcon = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
    SendMessageA(hwndDlg, WM_SETICON, ICON_BIG, (LPARAM)bigIcon);
    SendMessageA(hwndDlg, WM_SETICON, ICON_SMALL, (LPARAM)smallIcon);
}

/* The dialog manager sizes the window for the template's client area with
** no menu; a menu bar attached afterwards takes its height from the client
** area, which would leave the controls at the bottom no margin.  So the
** window grows by what the bar took, measured, so that a menu that failed
** to load grows nothing. */
static void AttachMenu(HWND hwndDlg)
{
    RECT before, after, window;
    GetClientRect(hwndDlg, &before);
    SetMenu(hwndDlg, LoadMenuA(g_hInstance, MAKEINTRESOURCEA(IDR_MAINMENU)));
    GetClientRect(hwndDlg, &after);
    int taken = before.bottom - after.bottom;
    if (taken <= 0 || !GetWindowRect(hwndDlg, &window))
        return;
    SetWindowPos(hwndDlg, NULL, 0, 0, window.right - window.left, window.bottom - window.top + taken,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

/* Sets the icons, attaches the menu, sets up the two panes, limits the
** symbols box to the SYMBOL_LIST_MAX the command reads, so that typing
** and pasting stop there (in a double-byte or UTF-8 code page the box may
** hold more bytes than the command reads: see ReadTypedSymbols), and
** records the layout that resizing starts from, at the size the window
** opens with. */
static void OnInitDialog(HWND hwndDlg)
{
    g_hDlg = hwndDlg;
    SetDialogIcons(hwndDlg);
    AttachMenu(hwndDlg);
    SetupQuoteColumns(GetDlgItem(hwndDlg, IDC_QUOTELIST));
    SetupActivityLog(GetDlgItem(hwndDlg, IDC_LOG));
    SendDlgItemMessageA(hwndDlg, IDC_SYMBOLS, EM_LIMITTEXT, SYMBOL_LIST_MAX, 0);
    RecordDialogLayout(hwndDlg);
}

/* Reads the symbols box into typed (size bytes) as at most
** SYMBOL_LIST_MAX bytes of whole characters of the ANSI code page
** (CutTypedSymbols). */
static void ReadTypedSymbols(HWND hwndDlg, char* typed, int size)
{
    GetDlgItemTextA(hwndDlg, IDC_SYMBOLS, typed, size);
    CutTypedSymbols(typed);
}

/* A visible list with a scroll bar redraws that scroll bar for every row
** it is given, which under Wine costs milliseconds a row (docs/performance.md
** has the figures); so the list does not draw while a command adds its
** rows.  Nobody could see the rows any earlier: the dialog does not repaint
** during a command.  (The log's edit control, which under Wine pays for
** its scroll bar on every line whether it draws or not, is spared by
** being given the command's lines at once: CollectLogLines.) */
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

/* Brings the last of the rows a command added into view, once the list
** draws again (a list whose drawing is held does not scroll); rowsBefore
** rows were there before the command.  Returns the number of rows added. */
static long ShowNewestRow(HWND list, LRESULT rowsBefore)
{
    LRESULT rows = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    if (rows > rowsBefore)
        SendMessageA(list, LVM_ENSUREVISIBLE, (WPARAM)(rows - 1), FALSE);
    return (long)(rows - rowsBefore);
}

/* The command holds the window until it ends; the wait cursor says so. */
static HCURSOR ShowBusyCursor(void)
{
    return SetCursor(LoadCursorA(NULL, (LPCSTR)IDC_WAIT));
}

/* Clicks in the window and keys pressed while the command held it would
** be handled only now, one after another: clicks on Get Quotes would start
** as many more requests.  So that input is dropped (keys such as Esc with
** it).  Input to the window's frame (its caption, close box and menu bar)
** is kept: a click on the close box during the wait still closes the
** window.  So does an Alt+F4 among the keys dropped (F4 down with Alt
** held, as the window's default handling reads it): it asks for the close
** that the key would have asked for. */
static void DropInputMadeMeanwhile(HWND hwndDlg)
{
    MSG msg;
    bool closeAsked = false;
    while (PeekMessageA(&msg, NULL, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    while (PeekMessageA(&msg, NULL, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
        if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4 && (HIWORD(msg.lParam) & KF_ALTDOWN))
            closeAsked = true;
    if (closeAsked)
        PostMessageA(hwndDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
}

/* One quote request for the symbols in the box, even when it holds none.
** It runs on the dialog's one thread, which handles nothing else until the
** request ends. */
static void OnGetQuotes(HWND hwndDlg)
{
    char typed[SYMBOLS_TEXT_SIZE];
    char symbolList[SYMBOL_LIST_SIZE];

    HCURSOR previousCursor = ShowBusyCursor();
    ReadTypedSymbols(hwndDlg, typed, (int)ARRAY_SIZE(typed));
    JoinSymbols(typed, symbolList, ARRAY_SIZE(symbolList));

    HWND list = GetDlgItem(hwndDlg, IDC_QUOTELIST);
    LRESULT rowsBefore = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    HoldListDrawing(list);
    CollectLogLines();
    OpenWebSession();
    FetchQuotePage(symbolList);
    CloseWebSession();
    DeliverLogLines();
    ReleaseListDrawing(list);
    TraceLine("rows added: %ld", ShowNewestRow(list, rowsBefore));
    DropInputMadeMeanwhile(hwndDlg);
    SetCursor(previousCursor);
}

static void OnExit(HWND hwndDlg)
{
    EndDialog(hwndDlg, 1);
}

/* The menu bar's Edit menu, after File, is the quote list's context menu
** too: the two copy commands' texts have one home. */
enum { EDIT_MENU_POSITION = 1 };

/* The header and the selected row, when one is. */
static void OnCopy(HWND hwndDlg)
{
    HWND list = GetDlgItem(hwndDlg, IDC_QUOTELIST);
    int row = SelectedQuoteRow(list);
    if (row >= 0)
        CopyQuoteRows(list, row, 1);
}

/* The header and every row, in list order. */
static void OnCopyAll(HWND hwndDlg)
{
    HWND list = GetDlgItem(hwndDlg, IDC_QUOTELIST);
    CopyQuoteRows(list, 0, QuoteRowCount(list));
}

/* Ctrl+C and Ctrl+Shift+C on the quote list, which tells the dialog of
** every key it is given: the dialog's loop has no accelerator table (and
** the symbols box keeps its own Ctrl+C).  Ctrl with Alt is AltGr on many
** keyboards, which types a character: it copies nothing. */
static void OnListKey(HWND hwndDlg, WORD key)
{
    if (key != 'C' || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0)
        return;
    if (GetKeyState(VK_SHIFT) < 0)
        OnCopyAll(hwndDlg);
    else
        OnCopy(hwndDlg);
}

/* Copy is greyed while no row is selected, Copy All while the list is
** empty: in the menu bar's Edit menu and the context menu alike, which
** are one menu.  No other menu holds either. */
static void OnInitMenuPopup(HWND hwndDlg, HMENU menu)
{
    HWND list = GetDlgItem(hwndDlg, IDC_QUOTELIST);
    EnableMenuItem(menu, IDM_COPY, MF_BYCOMMAND | (SelectedQuoteRow(list) >= 0 ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, IDM_COPYALL, MF_BYCOMMAND | (QuoteRowCount(list) > 0 ? MF_ENABLED : MF_GRAYED));
}

/* The quote list's context menu, at the pointer for a right-click, and
** where CopyMenuPoint says for a key (the point (-1, -1)).  A
** right-click also sends NM_RCLICK; answering only this opens one menu.
** Returns TRUE when the menu was the list's to open. */
static BOOL OnContextMenu(HWND hwndDlg, HWND target, LPARAM lParam)
{
    HWND list = GetDlgItem(hwndDlg, IDC_QUOTELIST);
    if (target != list)
        return FALSE;
    POINT at = { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
    if (at.x == -1 && at.y == -1)
        at = CopyMenuPoint(list);
    TrackPopupMenu(GetSubMenu(GetMenu(hwndDlg), EDIT_MENU_POSITION), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON,
                   at.x, at.y, 0, hwndDlg, NULL);
    return TRUE;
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
    case IDM_COPY:
        OnCopy(hwndDlg);
        break;
    case IDM_COPYALL:
        OnCopyAll(hwndDlg);
        break;
    default:
        break;
    }
}

INT_PTR CALLBACK MainDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        OnInitDialog(hwndDlg);
        return TRUE;   /* focus goes to the first tab stop, the quote list */
    case WM_COMMAND:
        OnCommand(hwndDlg, wParam);
        return TRUE;
    case WM_NOTIFY:
        if (((NMHDR*)lParam)->idFrom == IDC_QUOTELIST && ((NMHDR*)lParam)->code == LVN_KEYDOWN)
            OnListKey(hwndDlg, ((NMLVKEYDOWN*)lParam)->wVKey);
        return FALSE;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(hwndDlg, (HMENU)wParam);
        return TRUE;
    case WM_CONTEXTMENU:
        return OnContextMenu(hwndDlg, (HWND)wParam, lParam);
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)   /* a minimized dialog keeps its layout for the restore */
            LayOutDialog(hwndDlg);
        return TRUE;
    case WM_GETMINMAXINFO:
        return LimitDialogSize(hwndDlg, (MINMAXINFO*)lParam);
    case WM_DESTROY:
        ForgetDialogLayout(hwndDlg);
        return FALSE;
    default:
        return FALSE;
    }
}
