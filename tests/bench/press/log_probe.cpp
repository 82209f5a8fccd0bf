/*
** log_probe.cpp -- a command's three log lines given to the visible log
** one by one, as AddLogLine adds a line outside a command, and collected
** and delivered at once, as a command has them added; the two by turns, on
** a log that already holds more lines than it shows, as after a few
** presses, each followed by the painting it leaves.  See log_probe.h.
*/
#include "log_probe.h"

#include <windows.h>

#include <stdio.h>

#include "activity_log.h"
#include "array_size.h"
#include "bench_dialog.h"
#include "download.h"

/* The log shows about eleven lines; these many give it a scroll bar with
** room to move. */
enum { LINES_BEFORE = 30 };

/* The three lines of a command for the default symbols, as the download
** writes them; collected or not; returns the milliseconds they took and
** adds those of the painting they leave to *paintMs. */
static double GiveCommandLines(HWND dialog, bool collected, double* paintMs)
{
    char url[URL_SIZE];
    QuoteUrl("IBM+JAVLX", url, ARRAY_SIZE(url));
    double start = NowMs();
    if (collected)
        CollectLogLines();
    AddLogLine("Sending request");
    AddLogLine(url);
    AddLogLine("Closing network");
    if (collected)
        DeliverLogLines();
    double given = NowMs();
    PaintWhatIsDue(dialog);
    *paintMs += NowMs() - given;
    return given - start;
}

int ProbeLog(int reps)
{
    HWND dialog = OpenBenchDialog("");
    if (dialog == NULL) {
        fprintf(stderr, "press_bench: the main dialog could not be made\n");
        return 1;
    }
    for (int i = 0; i < LINES_BEFORE; i++)
        AddLogLine("an earlier line");
    PaintWhatIsDue(dialog);
    double ms[2] = { 0.0, 0.0 }, paintMs[2] = { 0.0, 0.0 };
    for (int i = 0; i < 2 * reps; i++) {
        int collected = i % 2;
        ms[collected] += GiveCommandLines(dialog, collected != 0, &paintMs[collected]);
    }
    static const char* const STAGES[] = { "log_lines_one_by_one", "log_lines_collected" };
    for (int collected = 0; collected < 2; collected++)
        printf("probe stage=%s lines=3 reps=%d ms=%.3f paint_ms=%.3f\n", STAGES[collected], reps,
               ms[collected] / reps, paintMs[collected] / reps);
    fflush(stdout);
    DestroyWindow(dialog);
    return 0;
}
