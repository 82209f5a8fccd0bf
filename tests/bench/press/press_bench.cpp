/*
** press_bench.cpp -- Get Quotes timed end to end in the real dialog, beside
** a bare fetch of the same page; the peak memory one press adds; and where
** the time of adding a row to the visible list goes.  Run by
** tools/press-bench, which starts the sample quote server in the mode of
** each page and reads the lines printed here.
**
**   press_bench time SYMBOLS REPS HELD   REPS presses with the list emptied
**                                         before each, then REPS with the
**                                         list holding HELD earlier rows and
**                                         growing; each press beside a bare
**                                         fetch, the order alternated
**   press_bench memory press|bare SYMBOLS one warm-up request (the server's
**                                         first mode), then one measured one
**   press_bench probe ROWS                 the cost of adding rows one by
**                                         one, by what the list does
**
** Every figure is printed as "name key=value ...", one line each, every
** value a number.  Exits 1
** with a one-line reason when the dialog or the server fails it.
*/
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "bare_fetch.h"
#include "bench_dialog.h"
#include "list_probe.h"
#include "main_dialog.h"

/* The symbols box's text as the dialog joins it: the bare fetch is given
** the same list as the press sends. */
enum { SYMBOL_LIST_SIZE = 200 };

static int Fail(const char* reason)
{
    fprintf(stderr, "press_bench: %s\n", reason);
    return 1;
}

/* One press and one bare fetch, in the order given; prints them. */
static void PressBesideBare(HWND dialog, const char* list, const char* phase, bool pressFirst)
{
    int before = ListRowCount(dialog);
    double press = 0.0, bare = 0.0, start;
    size_t bytes = 0;
    if (pressFirst)
        press = TimedPress(dialog);
    start = NowMs();
    bytes = BareFetch(list);
    bare = NowMs() - start;
    if (!pressFirst)
        press = TimedPress(dialog);
    printf("%s press_ms=%.3f bare_ms=%.3f rows=%d held=%d bytes=%zu\n",
           phase, press, bare, ListRowCount(dialog) - before, before, bytes);
    fflush(stdout);
}

static int TimeCommand(const char* symbols, int reps, int held)
{
    char list[SYMBOL_LIST_SIZE];
    JoinSymbols(symbols, list, sizeof(list));
    HWND dialog = OpenBenchDialog(symbols);
    if (dialog == NULL)
        return Fail("the main dialog could not be made");
    if (BareFetch(list) == 0)   /* warms WinINet up, and shows the server answers */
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

/* The process's peak working set.  (Wine reports no figure for committed
** memory that moves with the heap, so the resident bytes are what shows.) */
static long long PeakWorkingSet(void)
{
    PROCESS_MEMORY_COUNTERS counters;
    memset(&counters, 0, sizeof(counters));
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return (long long)counters.PeakWorkingSetSize;
}

/* One warm-up request, so that what the first request sets up once is not
** counted; then how far one more request raises the peak working set. */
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
    if ((press ? (size_t)ListRowCount(dialog) : BareFetch(list)) == 0)
        return Fail("the warm-up request brought nothing");
    EmptyList(dialog);

    long long before = PeakWorkingSet();
    size_t bytes = 0;
    if (press)
        TimedPress(dialog);
    else
        bytes = BareFetch(list);
    printf("memory_%s peak_ws_added=%lld rows=%d bytes=%zu\n",
           what, PeakWorkingSet() - before, ListRowCount(dialog), bytes);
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
        return ProbeList(atoi(argv[2]));
    return Fail("usage: press_bench time SYMBOLS REPS HELD | memory press|bare SYMBOLS | probe ROWS");
}
