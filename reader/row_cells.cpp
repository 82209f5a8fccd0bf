/*
** row_cells.cpp -- one table row to its label and value texts.
**
** A label row holds exactly two cells whose tags carry attributes
** ('<td class=...>'): the label ("Last Trade:") and the value ("84.50").
** Each cell's markup is stripped straight out of the row into its text.
**
** Exports: SplitRowCells; TakeRowCells (declared in reader_text.h).
*/
#include "reader.h"
#include "reader_text.h"
#include "row_text.h"

#include <string.h>

/* A label row has exactly this many cell tags, counted in exact case. */
#define ROW_CELL_COUNT 2
/* Work text for one cell: up to 499 characters of markup, more than any
** cell of the page holds; longer cells are cut before StripMarkup. */
#define CELL_WORK_SIZE 500

/* Strip the first n characters of text (none of them a NUL, and the one
** after them a '<' or a NUL, unless more than 499, of which only the first
** 499 are read) into dst, whose size counts the NUL.  False when the
** stripped text does not fit, with dst left as it was. */
static bool TakeCell(char* dst, size_t dstSize, const char* text, size_t n)
{
    char cell[CELL_WORK_SIZE];
    size_t len;

    if (n > CELL_WORK_SIZE - 1) {
        /* The cut cell in a copy, which its NUL ends. */
        n = CELL_WORK_SIZE - 1;
        memcpy(cell, text, n);
        cell[n] = '\0';
        text = cell;
    }
    if (n < dstSize) {          /* stripping never lengthens a text */
        StripMarkupInto(dst, text, n);
        return true;
    }
    len = StripMarkupInto(cell, text, n);
    if (len >= dstSize)
        return false;
    memcpy(dst, cell, len + 1);
    return true;
}

/* The length of text, or limit when it is longer. */
static size_t BoundedLength(const char* text, size_t limit)
{
    const char* nul = (const char*)memchr(text, '\0', limit);

    return nul != NULL ? (size_t)(nul - text) : limit;
}

/* The label from first up to second (which is a '<'), the value from
** second to the end of the row text, each stripped of markup; false when
** either does not fit (labelSize, valueSize including the NUL), with the
** texts written so far left as they are.  A value that runs to the end of
** a long section is only ever read by its first 499 characters: its
** length is looked for no further than one past them. */
bool TakeRowCells(const char* first, const char* second, char* label, size_t labelSize,
                  char* value, size_t valueSize)
{
    if (!TakeCell(label, labelSize, first, (size_t)(second - first)))
        return false;
    return TakeCell(value, valueSize, second, BoundedLength(second, CELL_WORK_SIZE));
}

/* Is a cell tag, in any case, at p ('<' already seen there)?  Stops at
** the text's NUL, which none of the tag's characters matches. */
static bool IsCellTagNoCase(const char* p)
{
    return AsciiLower(p[1]) == 't' && AsciiLower(p[2]) == 'd' && p[3] == ' ';
}

/* Is the cell tag at p written in exact case?  1 or 0. */
static int IsExactCellTag(const char* p)
{
    return p[1] == 't' && p[2] == 'd';
}

/* The first cell tag (any case) at or after p, or NULL. */
static const char* NextCellTag(const char* p)
{
    for (p = strchr(p, '<'); p != NULL; p = strchr(p + 1, '<'))
        if (IsCellTagNoCase(p))
            return p;
    return NULL;
}

/* Accepts any NUL-terminated row text.  The label is the text from the
** first cell tag to the second, the value the text from the second to the
** end of the row, each with its markup stripped.  Returns true when the
** row has exactly two exact-case "<td " tags and both texts fit their
** buffers (labelSize, valueSize including the NUL); false otherwise, with
** the texts written so far left as they are (both start out empty). */
bool SplitRowCells(const char* rowText, char* label, size_t labelSize, char* value, size_t valueSize)
{
    const char* first;
    const char* second;
    const char* hit;
    int count;

    if (labelSize > 0)
        label[0] = '\0';
    if (valueSize > 0)
        value[0] = '\0';

    /* Tags never overlap, so the second cell tag is the next one after the
    ** first, with no exact-case tag between them; the exact ones after the
    ** second are counted by strstr, which a value full of other tags does
    ** not slow.  A third exact one already decides, however many follow. */
    first = NextCellTag(rowText);
    if (first == NULL)
        return false;
    second = NextCellTag(first + CELL_MARKER_LEN);
    if (second == NULL)
        return false;           /* one cell tag: never two exact ones */
    count = IsExactCellTag(first) + IsExactCellTag(second);
    for (hit = strstr(second + CELL_MARKER_LEN, CELL_MARKER); hit != NULL && count <= ROW_CELL_COUNT;
         hit = strstr(hit + CELL_MARKER_LEN, CELL_MARKER))
        count++;
    if (count != ROW_CELL_COUNT)
        return false;
    return TakeRowCells(first, second, label, labelSize, value, valueSize);
}
