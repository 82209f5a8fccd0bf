/*
** list_probe.cpp -- the cost of one row in the visible quote list, taken
** apart: rows added through the program's AddQuoteRow, before and after
** the list has a scroll bar, with the list's drawing held off (and brought
** back three ways), with the list hidden, with thousands of rows already
** held; AddQuoteRow's own lookups and price text; and the list's scroll
** bar set, and the whole list painted, on their own.  See list_probe.h.
*/
#include "list_probe.h"

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include "bench_dialog.h"
#include "quote_list.h"
#include "reader.h"
#include "resource.h"
#include "test_quote.h"

/* The dialog's list shows about seven rows; these many fit with no scroll
** bar, and every later row is added to a list that has one. */
enum { ROWS_WITHOUT_SCROLLBAR = 6 };
enum { HELD_ROWS = 5000 };
/* AddQuoteRow looks the list up six times a row: twice for the row's
** insertion and once for each of its four texts. */
enum { LOOKUPS_A_ROW = 6 };
/* Paintings timed at a time: one takes milliseconds, and twenty even out
** the machine's noise. */
enum { PAINTS = 20 };

/* One row as the reader hands it on, through AddQuoteRow, timed. */
static double AddTimedRow(int number)
{
    char symbol[8];
    snprintf(symbol, sizeof(symbol), "P%05d", number % 100000);
    QuoteRecord record = TestQuote(symbol, 12.5);
    double start = NowMs();
    AddQuoteRow(&record);
    return NowMs() - start;
}

/* Adds count rows and prints their mean cost under the stage's name. */
static void Stage(HWND dialog, const char* name, int count)
{
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    int before = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    double rowsMs = 0.0;
    for (int i = 0; i < count; i++)
        rowsMs += AddTimedRow(before + i);
    printf("probe stage=%s rows=%d held=%d ms_per_row=%.3f\n", name, count, before, rowsMs / count);
    fflush(stdout);
}

/* How the list is brought back after its drawing was held off. */
enum Release { REDRAW_ONLY, REDRAW_INVALIDATE, REDRAW_WHOLE };
static const char* const RELEASE_NAMES[] = { "redraw_only", "redraw_invalidate", "redraw_whole" };

/* The list's drawing held off around count rows, then turned on again the
** given way and the list painted: the cost per row includes that one
** painting. */
static void HeldOffStage(HWND dialog, const char* name, int count, Release release)
{
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    double start = NowMs();
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    Stage(dialog, name, count);
    double added = NowMs();
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    if (release == REDRAW_INVALIDATE)
        InvalidateRect(list, NULL, TRUE);
    if (release == REDRAW_WHOLE)
        RedrawWindow(list, NULL, NULL, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    double released = NowMs();
    PaintWhatIsDue(dialog);
    printf("probe stage=%s_repaint how=%s release_ms=%.3f paint_ms=%.3f whole_ms_per_row=%.3f\n",
           name, RELEASE_NAMES[release], released - added, NowMs() - released, (NowMs() - start) / count);
    fflush(stdout);
}

/* AddQuoteRow's parts other than its messages, on their own: the list
** looked up by GetDlgItem as often as a row looks it up, the price
** formatted. */
static void QuoteRowPartsStage(HWND dialog, int count)
{
    double start = NowMs();
    for (int i = 0; i < count * LOOKUPS_A_ROW; i++)
        GetDlgItem(dialog, IDC_QUOTELIST);
    double lookupMs = NowMs() - start;
    char price[20];
    start = NowMs();
    for (int i = 0; i < count; i++)
        FormatPrice(12.5 + i, price, sizeof(price));
    double priceMs = NowMs() - start;
    printf("probe stage=add_quote_row_parts rows=%d lookups_ms_per_row=%.3f price_text_ms_per_row=%.3f\n",
           count, lookupMs / count, priceMs / count);
    fflush(stdout);
}

/* The list's vertical scroll bar set to what it already holds, count
** times: what the list pays when it updates its scroll bar. */
static void ScrollBarStage(HWND dialog, int count)
{
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    SCROLLINFO info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(list, SB_VERT, &info);
    double start = NowMs();
    for (int i = 0; i < count; i++)
        SetScrollInfo(list, SB_VERT, &info, TRUE);
    printf("probe stage=set_scroll_info calls=%d ms_per_call=%.3f\n", count, (NowMs() - start) / count);
    fflush(stdout);
}

/* The list painted whole, as it stands, count times: what one painting of
** the rows it shows costs. */
static void PaintStage(HWND dialog, const char* name, int count)
{
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    double start = NowMs();
    for (int i = 0; i < count; i++) {
        InvalidateRect(list, NULL, TRUE);
        PaintWhatIsDue(dialog);
    }
    printf("probe stage=%s rows=%d ms_per_paint=%.3f\n", name,
           (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), (NowMs() - start) / count);
    fflush(stdout);
}

int ProbeList(int rows)
{
    HWND dialog = OpenBenchDialog("");
    if (dialog == NULL) {
        fprintf(stderr, "press_bench: the main dialog could not be made\n");
        return 1;
    }
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    PaintStage(dialog, "paint_empty_list", PAINTS);
    Stage(dialog, "visible_no_scrollbar", ROWS_WITHOUT_SCROLLBAR);
    PaintStage(dialog, "paint_list_without_scrollbar", PAINTS);
    Stage(dialog, "visible_scrollbar", rows);
    PaintStage(dialog, "paint_full_list", PAINTS);
    ScrollBarStage(dialog, rows);
    for (int how = REDRAW_ONLY; how <= REDRAW_WHOLE; how++)
        HeldOffStage(dialog, "redraw_off", rows, (Release)how);
    QuoteRowPartsStage(dialog, rows);
    ShowWindow(list, SW_HIDE);
    Stage(dialog, "hidden", rows);
    ShowWindow(list, SW_SHOW);
    PaintWhatIsDue(dialog);
    HeldOffStage(dialog, "redraw_off_to_held", HELD_ROWS, REDRAW_WHOLE);
    Stage(dialog, "visible_held", rows);
    for (int how = REDRAW_ONLY; how <= REDRAW_WHOLE; how++)
        HeldOffStage(dialog, "redraw_off_held", rows, (Release)how);
    DestroyWindow(dialog);
    return 0;
}
