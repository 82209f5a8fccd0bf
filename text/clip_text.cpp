/*
** clip_text.cpp -- the copied rows' text: cells joined by tabs, lines
** ended by CR LF.  See clip_text.h.
**
** Exports: ClipTextBytes, StartClipText, AddClipCell, EndClipLine,
**          PriceWithoutPadding.
*/
#include "clip_text.h"

#include "array_size.h"

#include <stdint.h>

/* What a line adds to its cells: a tab between two, and CR LF at its end. */
static const wchar_t CELL_SEPARATOR = L'\t';
static const wchar_t LINE_END[] = L"\r\n";
enum { LINE_END_UNITS = 2 };
static_assert(ARRAY_SIZE(LINE_END) - 1 == LINE_END_UNITS, "CR LF");

/* Accepts any counts; each product and sum is checked before it is made. */
int ClipTextBytes(size_t lines, size_t cells, size_t cellMax, size_t* bytes)
{
    const size_t limit = SIZE_MAX / sizeof(wchar_t);   /* the units a size_t of bytes can count */
    if (cells == 0 || cells > limit - LINE_END_UNITS)
        return 0;
    /* A line: cells * cellMax, cells - 1 tabs, CR LF. */
    if (cellMax > (limit - (cells - 1) - LINE_END_UNITS) / cells)
        return 0;
    size_t line = cells * cellMax + (cells - 1) + LINE_END_UNITS;
    if (lines > (limit - 1) / line)
        return 0;
    *bytes = (lines * line + 1) * sizeof(wchar_t);
    return 1;
}

void StartClipText(ClipText* clip, wchar_t* text, size_t size)
{
    clip->text = text;
    clip->size = size;
    clip->length = 0;
    text[0] = L'\0';
}

/* Appends one unit if there is room for it and the NUL. */
static int AddUnit(ClipText* clip, wchar_t unit)
{
    if (clip->length + 1 >= clip->size)
        return 0;
    clip->text[clip->length++] = unit;
    clip->text[clip->length] = L'\0';
    return 1;
}

int AddClipCell(ClipText* clip, const wchar_t* cell, int first)
{
    if (!first && !AddUnit(clip, CELL_SEPARATOR))
        return 0;
    for (const wchar_t* p = cell; *p != L'\0'; p++) {
        wchar_t unit = (*p == L'\t' || *p == L'\r' || *p == L'\n') ? L' ' : *p;
        if (!AddUnit(clip, unit))
            return 0;
    }
    return 1;
}

int EndClipLine(ClipText* clip)
{
    if (clip->length + LINE_END_UNITS >= clip->size)
        return 0;
    for (int k = 0; k < LINE_END_UNITS; k++)
        AddUnit(clip, LINE_END[k]);
    return 1;
}

const wchar_t* PriceWithoutPadding(const wchar_t* price)
{
    while (*price == L' ')
        price++;
    return price;
}
