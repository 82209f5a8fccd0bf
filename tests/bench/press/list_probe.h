/*
** list_probe.h -- where the time of adding one row to the dialog's
** visible quote list goes under the windowing system at hand.
**
** Exports: ProbeList.
*/
#ifndef TICKWELL_BENCH_LIST_PROBE_H
#define TICKWELL_BENCH_LIST_PROBE_H

/* Adds rows to a fresh dialog's list in several ways and prints the cost
** per row of each ("probe stage=... ms_per_row=..."); returns 0, or 1 when
** the dialog cannot be made. */
int ProbeList(int rows);

#endif
