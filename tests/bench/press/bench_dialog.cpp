/*
** bench_dialog.cpp -- the real main dialog in the bench's process, and
** Get Quotes pressed on it with a clock.  See bench_dialog.h.
*/
#include "bench_dialog.h"

#include <commctrl.h>

#include <stdio.h>

#include "dialog_press.h"
#include "quote_list.h"
#include "reader.h"
#include "resource.h"

double NowMs(void)
{
    static LARGE_INTEGER frequency;
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

HWND OpenBenchDialog(const char* symbols)
{
    HWND dialog = OpenMainDialog();
    if (dialog == NULL)
        return NULL;
    SetDlgItemTextA(dialog, IDC_SYMBOLS, symbols);
    ShowWindow(dialog, SW_SHOW);
    PaintWhatIsDue(dialog);
    return dialog;
}

double TimedPress(HWND dialog)
{
    double start = NowMs();
    PressGetQuotes(dialog);
    PaintWhatIsDue(dialog);
    return NowMs() - start;
}

void EmptyList(HWND dialog)
{
    SendDlgItemMessageA(dialog, IDC_QUOTELIST, LVM_DELETEALLITEMS, 0, 0);
    PaintWhatIsDue(dialog);
}

/* Rows as the reader would hand them on, added with the list's drawing
** held off by the bench itself (so that filling does not take minutes
** with a program that draws every row), then painted once. */
void FillList(HWND dialog, int rows)
{
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < rows; i++) {
        QuoteRecord record;
        InitQuote(&record);
        snprintf(record.symbol, sizeof(record.symbol), "F%05d", i % 100000);
        snprintf(record.name, sizeof(record.name), "EARLIER PRESS ROW %d", i);
        record.last = 10.0 + i % 90;
        record.status = 0;
        AddQuoteRow(&record);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, NULL, TRUE);
    PaintWhatIsDue(dialog);
}

int ListRowCount(HWND dialog)
{
    return (int)SendDlgItemMessageA(dialog, IDC_QUOTELIST, LVM_GETITEMCOUNT, 0, 0);
}
