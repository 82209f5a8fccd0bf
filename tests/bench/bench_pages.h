/*
** bench_pages.h -- the pages the reader benchmarks read.
**
** A realistic ten-symbol quote page, and the hostile layouts whose literal
** reading costs more than one pass over the page, each grown to a chosen
** size.  Every page carries a closing mark, so the scan goes past its
** completeness test.
**
** Exports:
**   BenchPage           a page text and the symbol list that asks for it
**   RealisticPage       about 100 KB, ten sections, every label present
**   HostileCase         the hostile layouts, by name
**   HostilePage         one hostile layout of at least the given size
*/
#ifndef TICKWELL_BENCH_PAGES_H
#define TICKWELL_BENCH_PAGES_H

#include <stddef.h>
#include <string>

struct BenchPage {
    std::string text;
    std::string symbols;   /* '+'-joined, copied afresh for each scan */
};

BenchPage RealisticPage();

enum HostileCase {
    STARTS_WITHOUT_END,    /* section starts and no end marker at all */
    OVERLAP_UNMATCHED,     /* starts sharing one far end marker, no symbol in them */
    OVERLAP_MATCHED,       /* the same, each section matched ten times and read */
    ROWS_WITHOUT_END,      /* one section of two-cell rows without "</tr>" */
    BARE_ROWS_WITHOUT_END, /* one section of "<tr>" only, one label row at its end */
    TAIL_LABEL_ROWS,       /* rows without "</tr>", each a label row of its own */
    SHARED_LABEL_ROWS,     /* the same under four starts sharing one end, matched ten times */
    MANY_ROWS,             /* one section of whole rows */
    MANY_CELLS,            /* one section, one row, cell after cell */
    MANY_SECTIONS,         /* small whole sections, each matched and read */
    PLAIN_TEXT,            /* text without markup around one small section */
    DENSE_ANCHORS,         /* one section of the symbol patterns' anchor characters */
    HOSTILE_CASE_COUNT
};

const char* HostileName(HostileCase c);
BenchPage HostilePage(HostileCase c, size_t size);

#endif
