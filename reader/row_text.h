/*
** row_text.h -- the cell stripper that reads from one buffer into another.
**
** Not part of the reader's interface (that is reader.h).  A label row's
** cells are stripped straight out of the row text into their own texts,
** with no copy of the markup made first.
*/
#ifndef TICKWELL_ROW_TEXT_H
#define TICKWELL_ROW_TEXT_H

#include <stddef.h>

/* StripMarkup of the n bytes at in (none of them a NUL), written to out
** and terminated there.  The byte after them, in[n], must be a '<' or a
** NUL: a run of plain text stops there without looking at the bound.  out
** holds at least n + 1 bytes, or is in itself: each input byte yields at
** most one output byte.  Returns the length of the output text. */
size_t StripMarkupInto(char* out, const char* in, size_t n);

#endif
