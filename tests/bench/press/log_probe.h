/*
** log_probe.h -- what a command's lines cost the dialog's visible activity
** log under the windowing system at hand.
**
** Exports: ProbeLog.
*/
#ifndef TICKWELL_BENCH_LOG_PROBE_H
#define TICKWELL_BENCH_LOG_PROBE_H

/* Gives a fresh dialog's log a command's lines reps times each way, one by
** one and collected, and prints the mean cost of each ("probe stage=...
** ms=..."); returns 0, or 1 when the dialog cannot be made. */
int ProbeLog(int reps);

#endif
