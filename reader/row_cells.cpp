/*
** row_cells.cpp -- one table row to its label and value texts.
**
** A label row holds exactly two cells whose tags carry attributes
** ('<td class=...>'): the label ("Last Trade:") and the value ("84.50").
**
** Exports: SplitRowCells; TakeRowCells (declared in reader_text.h).
*/
#include "reader.h"
#include "reader_text.h"

#include <string.h>

/* A label row has exactly this many cell tags, counted in exact case. */
#define ROW_CELL_COUNT 2
/* Work text for one cell: up to 499 characters of markup, more than any
** cell of the page holds; longer cells are cut before StripMarkup. */
#define CELL_WORK_SIZE 500

/* Copy at most n characters of text into a cell work text, terminate it
** and strip its markup. */
static void TakeCell(char* cell, const char* text, size_t n)
{
    if (n > CELL_WORK_SIZE - 1)
        n = CELL_WORK_SIZE - 1;
    memcpy(cell, text, n);
    cell[n] = '\0';
    StripMarkup(cell);
}

/* The length of text, or limit when it is longer: a value cell that runs
** to the end of a long section is only ever read by its first 499. */
static size_t BoundedLength(const char* text, size_t limit)
{
    const char* nul = (const char*)memchr(text, '\0', limit);

    return nul != NULL ? (size_t)(nul - text) : limit;
}

/* The label from first up to second, the value from second to the end of
** the row text, each stripped of markup; false when either does not fit
** (labelSize, valueSize including the NUL), with the texts written so far
** left as they are. */
bool TakeRowCells(const char* first, const char* second, char* label, size_t labelSize,
                  char* value, size_t valueSize)
{
    char cell[CELL_WORK_SIZE];

    TakeCell(cell, first, (size_t)(second - first));
    if (strlen(cell) >= labelSize)
        return false;
    CopyText(label, labelSize, cell);

    TakeCell(cell, second, BoundedLength(second, CELL_WORK_SIZE - 1));
    if (strlen(cell) >= valueSize)
        return false;
    CopyText(value, valueSize, cell);
    return true;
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
    int count = 0;

    if (labelSize > 0)
        label[0] = '\0';
    if (valueSize > 0)
        value[0] = '\0';

    first = FindNoCase(rowText, CELL_MARKER);
    if (first == NULL)
        return false;
    /* Counting stops at one past the number wanted: a third tag already
    ** decides, however many follow it. */
    for (hit = strstr(first, CELL_MARKER); hit != NULL; hit = strstr(hit + CELL_MARKER_LEN, CELL_MARKER))
        if (++count > ROW_CELL_COUNT)
            break;
    if (count != ROW_CELL_COUNT)
        return false;
    second = FindNoCase(first + CELL_MARKER_LEN, CELL_MARKER);
    if (second == NULL)
        return false;
    return TakeRowCells(first, second, label, labelSize, value, valueSize);
}
