/*
** bench_dialog.h -- the program's real main dialog, made in the bench's
** own process from the linked-in template and MainDlgProc, shown and
** painted as a user sees it, and Get Quotes pressed on it with a clock.
**
** Exports: NowMs, OpenBenchDialog, TimedPress, EmptyList, FillList,
**          ListRowCount (and paint_due.h's PaintWhatIsDue, which paints
**          what each leaves to paint).
*/
#ifndef TICKWELL_BENCH_DIALOG_H
#define TICKWELL_BENCH_DIALOG_H

#include <windows.h>

#include "paint_due.h"

double NowMs(void);                  /* a monotonic clock, in milliseconds */

HWND OpenBenchDialog(const char* symbols);   /* shown, painted; NULL on failure */

/* Presses Get Quotes and paints what it changed; returns the milliseconds
** from the press to the end of that painting. */
double TimedPress(HWND dialog);

void EmptyList(HWND dialog);            /* no rows left, painted */
void FillList(HWND dialog, int rows);   /* rows more rows, painted once */
int  ListRowCount(HWND dialog);

#endif
