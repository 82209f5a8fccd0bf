/*
** clip_text.h -- the text the quote list's copy puts on the clipboard, the
** form a spreadsheet pastes into cells: one line a row, the cells joined by
** tabs, every line ended by CR LF.  A cell's own tab, CR or LF becomes a
** blank, so that it stays one cell of one line.  Plain text handling in
** wide characters (UTF-16 units on Windows), with no Windows header,
** built and tested anywhere.
**
** Exports: ClipText, ClipTextBytes, StartClipText, AddClipCell,
**          EndClipLine, PriceWithoutPadding.
*/
#ifndef TICKWELL_CLIP_TEXT_H
#define TICKWELL_CLIP_TEXT_H

#include <stddef.h>

/* The text being made in room for size units (at least 1): length units
** used, and always a NUL after them. */
struct ClipText {
    wchar_t* text;
    size_t   size;
    size_t   length;
};

/* The bytes that lines lines of cells cells of at most cellMax units
** each take, with their tabs and line ends, and the NUL: into *bytes.
** Returns 1, or 0 (*bytes untouched) when cells is 0 or the bytes do not
** fit in a size_t. */
int ClipTextBytes(size_t lines, size_t cells, size_t cellMax, size_t* bytes);

/* Starts an empty text in text[0, size), size at least 1. */
void StartClipText(ClipText* clip, wchar_t* text, size_t size);

/* Appends cell (NUL-terminated), after a tab unless it is the line's
** first, each tab, CR and LF in it as a blank.  Returns 1, or 0 when the
** room ran out: what fitted is kept, and the text stays terminated. */
int AddClipCell(ClipText* clip, const wchar_t* cell, int first);

/* Appends CR LF; returns 1, or 0 when they did not both fit (neither is
** then appended). */
int EndClipLine(ClipText* clip);

/* The price cell's text without the blanks on its left, which the list's
** right-aligned "%9.3f" pads it with: a pointer into price. */
const wchar_t* PriceWithoutPadding(const wchar_t* price);

#endif
