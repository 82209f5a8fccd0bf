/*
** bare_fetch.h -- the least a Get Quotes command's download can cost: the
** same WinINet calls on the same URL, the body read into a doubling
** buffer, no reader and no list.
**
** Exports: BareFetch, FetchPage.
*/
#ifndef TICKWELL_BENCH_BARE_FETCH_H
#define TICKWELL_BENCH_BARE_FETCH_H

#include <stddef.h>

/* Fetches the quote page for the '+'-joined symbolList from the program's
** quote server, as the download does, and frees it; with a limit other
** than 0, stops reading once limit bytes have come, as the download stops
** at its own limit.  Returns the bytes of body received (0 when the
** request failed). */
size_t BareFetch(const char* symbolList, size_t limit);

/* The same fetch, the body kept: returns it as a NUL-terminated heap text
** (the caller frees it) with its length in *length, or NULL. */
char* FetchPage(const char* symbolList, size_t limit, size_t* length);

#endif
