/*
** row_cells.cpp -- one table row to its label and value texts.
**
** A label row holds exactly two cell tags written "<td " in lower case
** ('<td class=l>'): the label's ("Last Trade:") and the value's ("84.50").
**
** Exports: SplitRowCells; TakeRowCells, FindCellTag (declared in
** reader_text.h).
*/
#include "reader.h"
#include "reader_text.h"

#include <string.h>

/* A label row has exactly this many cell tags, counted in exact case. */
#define ROW_CELL_COUNT 2
/* The first n characters of text (at most the CELL_WORK_SIZE - 1 that
** its work text holds), stripped of markup, into dst, whose size counts
** the NUL.  False when the stripped text does not fit, with dst left as
** it was. */
static bool TakeCell(char* dst, size_t dstSize, const char* text, size_t n)
{
    char cell[CELL_WORK_SIZE];

    if (n > CELL_WORK_SIZE - 1)
        n = CELL_WORK_SIZE - 1;
    memcpy(cell, text, n);
    cell[n] = '\0';
    StripMarkup(cell);
    if (strlen(cell) >= dstSize)
        return false;
    CopyText(dst, dstSize, cell);
    return true;
}

/* A value that runs to the end of a long section is only ever read by its
** first CELL_WORK_SIZE - 1 characters, so its length is looked for no
** further than one past them: the rows of a section's tail would otherwise
** each measure the whole tail. */
bool TakeRowCells(const char* first, const char* second, char* label, size_t labelSize,
                  char* value, size_t valueSize)
{
    const char* nul = (const char*)memchr(second, '\0', CELL_WORK_SIZE);
    size_t valueLen = nul != NULL ? (size_t)(nul - second) : CELL_WORK_SIZE;

    if (!TakeCell(label, labelSize, first, (size_t)(second - first)))
        return false;
    return TakeCell(value, valueSize, second, valueLen);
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

/* Rows are short and full of tags: a strchr per '<' costs less there than
** a general substring search, which prepares itself at every call. */
const char* FindCellTag(const char* p, bool exact)
{
    for (p = strchr(p, '<'); p != NULL; p = strchr(p + 1, '<'))
        if (IsCellTagNoCase(p) && (!exact || IsExactCellTag(p)))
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

    /* Tags never overlap, so the exact-case tags from the first cell tag on
    ** are the first, the second (the next tag in any case) and those after
    ** the second.  A third exact one already decides, however many follow. */
    first = FindCellTag(rowText, false);
    if (first == NULL)
        return false;
    second = FindCellTag(first + CELL_MARKER_LEN, false);
    if (second == NULL)
        return false;           /* one cell tag: never two exact ones */
    count = IsExactCellTag(first) + IsExactCellTag(second);
    for (hit = FindCellTag(second + CELL_MARKER_LEN, true); hit != NULL && count <= ROW_CELL_COUNT;
         hit = FindCellTag(hit + CELL_MARKER_LEN, true))
        count++;
    if (count != ROW_CELL_COUNT)
        return false;
    return TakeRowCells(first, second, label, labelSize, value, valueSize);
}
