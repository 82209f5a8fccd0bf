/*
** dialog_layout.cpp -- the main dialog's controls as its size changes.
**
** Each control is placed from where it stood when the dialog opened, moved
** by the client area's growth since then, not step by step from the last
** size, so that a minimize and a restore, or a round of sizes that ends
** where it began, gives every control its place again.  The two panes
** share the extra height in the proportion of their opening heights.  The
** quote list's Name column takes the list's extra width, and is the one
** thing widened in steps, by the change since it was last widened, so
** that a width the user dragged it to is kept (see LayOutDialog).
**
** Exports: RecordDialogLayout, LayOutDialog, LimitDialogSize,
**          ForgetDialogLayout.
** Imports: WidenNameColumn (quote_list.h).
*/
#include "dialog_layout.h"

#include "array_size.h"
#include "quote_list.h"
#include "resource.h"

/* How much of the extra height moves an edge: none, the quote list's
** share, or all of it. */
enum HeightShare { NO_HEIGHT, LIST_SHARE, ALL_HEIGHT };

/* How one control follows the client area's growth: its left and right
** edges move by all the extra width or stay, its top and bottom edges by
** a share of the extra height.  The id is the control's, or SYMBOLS_LABEL
** for the label, which has none of its own. */
struct ControlRule {
    int         id;
    bool        leftMoves, rightMoves;
    HeightShare topMoves, bottomMoves;
};

enum { SYMBOLS_LABEL = -1 };   /* the template's "no identifier" */

/* The list grows by its share of the extra height; the log, under it, moves
** down by as much and grows by the rest.  Everything under the log keeps
** its distance to the bottom edge: the label and Exit at the left, the box
** widening to keep its distance to the right edge, Get Quotes keeping its
** own there. */
static const ControlRule RULES[] = {
    { IDC_QUOTELIST,     false, true,  NO_HEIGHT,  LIST_SHARE },
    { IDC_LOG,           false, true,  LIST_SHARE, ALL_HEIGHT },
    { SYMBOLS_LABEL,     false, false, ALL_HEIGHT, ALL_HEIGHT },
    { IDC_SYMBOLS,       false, true,  ALL_HEIGHT, ALL_HEIGHT },
    { IDCANCEL,          false, false, ALL_HEIGHT, ALL_HEIGHT },
    { IDOK,              true,  true,  ALL_HEIGHT, ALL_HEIGHT },
};
enum { RULE_COUNT = ARRAY_SIZE(RULES) };

/* The dialog as it opened; dialog is NULL until it is recorded. */
struct DialogLayout {
    HWND dialog;
    SIZE client;               /* its client area */
    SIZE window;               /* its window, the smallest it may be made */
    RECT place[RULE_COUNT];    /* each control of RULES, in client coordinates */
    int  nameGain;             /* the width the Name column was given beyond its own */
};

static DialogLayout g_layout;

/* The label stands just before the symbols box, in the template's order. */
static HWND RuleControl(HWND hwndDlg, int id)
{
    if (id == SYMBOLS_LABEL)
        return GetWindow(GetDlgItem(hwndDlg, IDC_SYMBOLS), GW_HWNDPREV);
    return GetDlgItem(hwndDlg, id);
}

static bool IsRecorded(HWND hwndDlg)
{
    return hwndDlg != NULL && g_layout.dialog == hwndDlg;
}

void RecordDialogLayout(HWND hwndDlg)
{
    RECT client, window;
    GetClientRect(hwndDlg, &client);
    GetWindowRect(hwndDlg, &window);
    g_layout.client.cx = client.right;
    g_layout.client.cy = client.bottom;
    g_layout.window.cx = window.right - window.left;
    g_layout.window.cy = window.bottom - window.top;
    for (int k = 0; k < RULE_COUNT; k++) {
        RECT* place = &g_layout.place[k];
        SetRectEmpty(place);
        HWND control = RuleControl(hwndDlg, RULES[k].id);
        if (control != NULL && GetWindowRect(control, place))
            MapWindowPoints(NULL, hwndDlg, (POINT*)place, 2);
    }
    g_layout.nameGain = 0;
    g_layout.dialog = hwndDlg;
}

static int RecordedHeight(int id)
{
    for (int k = 0; k < RULE_COUNT; k++)
        if (RULES[k].id == id)
            return g_layout.place[k].bottom - g_layout.place[k].top;
    return 0;
}

/* The quote list's part of the extra height: the list and the log share it
** as their heights at the opening size, 100 to 88 dialog units. */
static int ListShare(int extraHeight)
{
    int list = RecordedHeight(IDC_QUOTELIST);
    int both = list + RecordedHeight(IDC_LOG);
    return both > 0 ? MulDiv(extraHeight, list, both) : 0;
}

static int HeightMove(HeightShare share, int extraHeight, int listShare)
{
    switch (share) {
    case LIST_SHARE: return listShare;
    case ALL_HEIGHT: return extraHeight;
    default:         return 0;
    }
}

void LayOutDialog(HWND hwndDlg)
{
    if (!IsRecorded(hwndDlg))
        return;
    RECT client;
    GetClientRect(hwndDlg, &client);
    int extraWidth = client.right - g_layout.client.cx;
    int extraHeight = client.bottom - g_layout.client.cy;
    int listShare = ListShare(extraHeight);

    for (int k = 0; k < RULE_COUNT; k++) {
        const ControlRule& rule = RULES[k];
        RECT place = g_layout.place[k];
        place.left += rule.leftMoves ? extraWidth : 0;
        place.right += rule.rightMoves ? extraWidth : 0;
        place.top += HeightMove(rule.topMoves, extraHeight, listShare);
        place.bottom += HeightMove(rule.bottomMoves, extraHeight, listShare);
        /* The dialog erases its newly uncovered room without sparing its
        ** controls; a control whose old pixels were copied to its new place
        ** would stay erased there, so each one draws itself anew. */
        SetWindowPos(RuleControl(hwndDlg, rule.id), NULL, place.left, place.top,
                     place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }

    /* The list widens by the extra width, and so does its Name column (by
    ** the change since it was last widened, so that a width the user gave
    ** it by dragging its divider is kept).  What a column the user made
    ** narrow could not give up stays owed, so that the window's return to
    ** a size brings the column back to its width there. */
    g_layout.nameGain += WidenNameColumn(GetDlgItem(hwndDlg, IDC_QUOTELIST), extraWidth - g_layout.nameGain);
}

bool LimitDialogSize(HWND hwndDlg, MINMAXINFO* limits)
{
    if (!IsRecorded(hwndDlg))
        return false;
    limits->ptMinTrackSize.x = g_layout.window.cx;
    limits->ptMinTrackSize.y = g_layout.window.cy;
    return true;
}

void ForgetDialogLayout(HWND hwndDlg)
{
    if (IsRecorded(hwndDlg))
        g_layout.dialog = NULL;
}
