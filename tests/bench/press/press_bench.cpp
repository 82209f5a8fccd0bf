/*
** press_bench.cpp -- Get Quotes timed end to end in the real dialog, beside
** a bare fetch of the same page; the peak memory one press adds; and where
** the time of adding a row to the visible list, and a command's lines to
** the visible log, goes.  Run by
** tools/press-bench, which starts the sample quote server in the mode of
** each page and reads the lines printed here.
**
**   press_bench time SYMBOLS REPS HELD   REPS presses with the list emptied
**                                         before each, then REPS with the
**                                         list holding HELD earlier rows and
**                                         growing; each press beside a bare
**                                         fetch of the whole page and one
**                                         stopped at 4 MiB, the order
**                                         alternated
**   press_bench memory press|bare SYMBOLS one warm-up request (the server's
**                                         first mode), then one measured one
**   press_bench probe ROWS                 the cost of adding rows one by
**                                         one, by what the list does; and
**                                         of a command's log lines, one by
**                                         one and collected
**   press_bench scan SYMBOLS               a fetched page read into the list
**                                         (drawing held), beside the same
**                                         rows added without the reader
**   press_bench steps SYMBOLS REPS HOW     the steps of Get Quotes timed one
**                                         by one; HOW: how the list is
**                                         repainted (0 whole, 1 client area
**                                         erased, 2 not erased)
**
** Every figure is printed as "name key=value ...", one line each, every
** value a number.  Exits 1 with a one-line reason when the dialog or the
** server fails it.
*/
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "activity_log.h"
#include "bare_fetch.h"
#include "bench_dialog.h"
#include "download.h"
#include "list_probe.h"
#include "log_probe.h"
#include "main_dialog.h"
#include "symbol_list.h"
#include "reader.h"
#include "resource.h"

/* The symbols box's text as the dialog joins it, so that the bare fetch
** is given the same list as the press sends: the bench's symbols are
** shorter than the box's limit, and the joined list is never longer than
** the text. */
enum { SYMBOL_LIST_SIZE = SYMBOL_LIST_MAX + 1 };

/* The log's probe gives a command's lines this many times each way: one
** giving takes milliseconds, and twenty even out the machine's noise. */
enum { LOG_PROBE_REPS = 20 };

static int Fail(const char* reason)
{
    fprintf(stderr, "press_bench: %s\n", reason);
    return 1;
}

/* One press, one bare fetch and one bare fetch stopped at the download's
** limit, the press first or last; prints them. */
static void PressBesideBare(HWND dialog, const char* list, const char* phase, bool pressFirst)
{
    int before = ListRowCount(dialog);
    double press = 0.0, start;
    if (pressFirst)
        press = TimedPress(dialog);
    start = NowMs();
    size_t bytes = BareFetch(list, 0);
    double bare = NowMs() - start;
    start = NowMs();
    BareFetch(list, PAGE_LIMIT);   /* what the download keeps: what stopping costs by itself */
    double stopped = NowMs() - start;
    if (!pressFirst)
        press = TimedPress(dialog);
    printf("%s press_ms=%.3f bare_ms=%.3f bare_stopped_ms=%.3f rows=%d held=%d bytes=%zu\n",
           phase, press, bare, stopped, ListRowCount(dialog) - before, before, bytes);
    fflush(stdout);
}

static int TimeCommand(const char* symbols, int reps, int held)
{
    char list[SYMBOL_LIST_SIZE];
    JoinSymbols(symbols, list, sizeof(list));
    HWND dialog = OpenBenchDialog(symbols);
    if (dialog == NULL)
        return Fail("the main dialog could not be made");
    if (BareFetch(list, 0) == 0)   /* warms WinINet up, and shows the server answers */
        return Fail("the quote server sent nothing");

    for (int i = 0; i < reps; i++) {
        EmptyList(dialog);
        PressBesideBare(dialog, list, "empty", i % 2 == 0);
    }
    EmptyList(dialog);
    FillList(dialog, held);
    for (int i = 0; i < reps; i++)
        PressBesideBare(dialog, list, "held", i % 2 == 0);
    DestroyWindow(dialog);
    return 0;
}

/* The process's working set, now (peak false) or at its highest so far.
** (Wine reports no figure for committed memory that moves with the heap,
** so the resident bytes are what shows.) */
static long long WorkingSet(bool peak)
{
    PROCESS_MEMORY_COUNTERS counters;
    memset(&counters, 0, sizeof(counters));
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return (long long)(peak ? counters.PeakWorkingSetSize : counters.WorkingSetSize);
}

/* One warm-up request, so that what the first request sets up once is not
** counted; then how far one more request raises the peak working set, and
** how far that peak lies above the working set the request started from
** (the larger when an earlier peak hides part of the request's own). */
static int MeasureMemory(const char* what, const char* symbols)
{
    bool press = strcmp(what, "press") == 0;
    char list[SYMBOL_LIST_SIZE];
    JoinSymbols(symbols, list, sizeof(list));
    HWND dialog = OpenBenchDialog(symbols);
    if (dialog == NULL)
        return Fail("the main dialog could not be made");
    if (press)
        TimedPress(dialog);
    if ((press ? (size_t)ListRowCount(dialog) : BareFetch(list, 0)) == 0)
        return Fail("the warm-up request brought nothing");
    EmptyList(dialog);

    long long peakBefore = WorkingSet(true), before = WorkingSet(false);
    size_t bytes = 0;
    if (press)
        TimedPress(dialog);
    else
        bytes = BareFetch(list, 0);
    long long peakAfter = WorkingSet(true);
    printf("memory_%s peak_ws_added=%lld peak_ws_over_start=%lld rows=%d bytes=%zu\n",
           what, peakAfter - peakBefore, peakAfter - before, ListRowCount(dialog), bytes);
    DestroyWindow(dialog);
    return 0;
}

/* The reader's share of a command: the page fetched once, then read into
** the list with its drawing held, as a command does; beside it, as many
** rows added straight to the list. */
static int TimeScan(const char* symbols)
{
    char list[SYMBOL_LIST_SIZE];
    JoinSymbols(symbols, list, sizeof(list));
    HWND dialog = OpenBenchDialog(symbols);
    if (dialog == NULL)
        return Fail("the main dialog could not be made");
    size_t length = 0;
    char* page = FetchPage(list, 0, &length);
    if (page == NULL)
        return Fail("the quote server sent nothing");
    HWND quotes = GetDlgItem(dialog, IDC_QUOTELIST);

    SendMessageA(quotes, WM_SETREDRAW, FALSE, 0);
    double start = NowMs();
    ScanQuotePage(page, list);
    double scanned = NowMs() - start;
    SendMessageA(quotes, WM_SETREDRAW, TRUE, 0);
    int rows = ListRowCount(dialog);
    EmptyList(dialog);
    start = NowMs();
    FillList(dialog, rows);
    double filled = NowMs() - start;
    printf("scan bytes=%zu rows=%d scan_ms=%.3f rows_alone_ms=%.3f\n", length, rows, scanned, filled);
    free(page);
    DestroyWindow(dialog);
    return 0;
}

/* A command taken apart: the steps of Get Quotes done one by one in the
** order the dialog does them (the list's drawing held and the log's lines
** collected, the session, the fetch, the session closed, the log's lines
** delivered, the drawing released and the list invalidated the given way),
** each timed, then the painting they leave. */
static int TimeSteps(const char* symbols, int reps, int how)
{
    HWND dialog = OpenBenchDialog(symbols);
    if (dialog == NULL)
        return Fail("the main dialog could not be made");
    HWND quotes = GetDlgItem(dialog, IDC_QUOTELIST);
    for (int i = 0; i <= reps; i++) {   /* the first round warms up */
        EmptyList(dialog);
        char list[SYMBOL_LIST_SIZE];
        JoinSymbols(symbols, list, sizeof(list));
        double t0 = NowMs();
        SendMessageA(quotes, WM_SETREDRAW, FALSE, 0);
        CollectLogLines();
        OpenWebSession();
        double t1 = NowMs();
        FetchQuotePage(list);
        double t2 = NowMs();
        CloseWebSession();
        double t3 = NowMs();
        DeliverLogLines();
        double logged = NowMs();
        SendMessageA(quotes, WM_SETREDRAW, TRUE, 0);
        double t4 = NowMs();
        if (how == 0)
            RedrawWindow(quotes, NULL, NULL, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
        else
            InvalidateRect(quotes, NULL, how == 1);
        double t5 = NowMs();
        RedrawWindow(quotes, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
        double t6 = NowMs();
        PaintWhatIsDue(dialog);
        double t7 = NowMs();
        if (i > 0)
            printf("steps open_ms=%.3f fetch_ms=%.3f close_ms=%.3f log_ms=%.3f redraw_on_ms=%.3f invalidate_ms=%.3f"
                   " paint_list_ms=%.3f paint_rest_ms=%.3f whole_ms=%.3f rows=%d\n",
                   t1 - t0, t2 - t1, t3 - t2, logged - t3, t4 - logged, t5 - t4, t6 - t5, t7 - t6, t7 - t0,
                   ListRowCount(dialog));
    }
    DestroyWindow(dialog);
    return 0;
}

int main(int argc, char** argv)
{
    InitCommonControls();
    g_hInstance = GetModuleHandleA(NULL);
    if (argc == 5 && strcmp(argv[1], "time") == 0)
        return TimeCommand(argv[2], atoi(argv[3]), atoi(argv[4]));
    if (argc == 4 && strcmp(argv[1], "memory") == 0)
        return MeasureMemory(argv[2], argv[3]);
    if (argc == 3 && strcmp(argv[1], "probe") == 0)
        return ProbeList(atoi(argv[2])) || ProbeLog(LOG_PROBE_REPS);
    if (argc == 3 && strcmp(argv[1], "scan") == 0)
        return TimeScan(argv[2]);
    if (argc == 5 && strcmp(argv[1], "steps") == 0)
        return TimeSteps(argv[2], atoi(argv[3]), atoi(argv[4]));
    return Fail("usage: press_bench time SYMBOLS REPS HELD | memory press|bare SYMBOLS | probe ROWS"
                " | scan SYMBOLS | steps SYMBOLS REPS HOW");
}
