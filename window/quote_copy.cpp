/*
** quote_copy.cpp -- the quote list's rows on the clipboard: the column
** titles and the cells read back from the list as it shows them, in
** UTF-16 (so a name in any script arrives as shown), made into one text
** before the clipboard is touched, so that a failure leaves it as it was.
**
** Exports: SelectedQuoteRow, QuoteRowCount, CopyMenuPoint, CopyQuoteRows.
** Imports: the text's rules (clip_text.h), the sub-items and the price
**          text's size (quote_list.h), the record's fields (reader.h),
**          the trace (request_trace.h).
*/
#include "quote_copy.h"

#include <commctrl.h>
#include <string.h>

#include "array_size.h"
#include "clip_text.h"
#include "quote_list.h"
#include "reader.h"
#include "request_trace.h"

/* The longest text a cell holds is a name: its 29 bytes never make more
** UTF-16 units, in any encoding the list shows it in.  The other cells
** and the column titles are shorter. */
static const size_t CELL_TEXT_SIZE = sizeof(QuoteRecord::name);
static_assert(sizeof(QuoteRecord::symbol) <= CELL_TEXT_SIZE && sizeof(QuoteRecord::date) <= CELL_TEXT_SIZE &&
              sizeof(QuoteRecord::time) <= CELL_TEXT_SIZE && PRICE_TEXT_SIZE <= CELL_TEXT_SIZE,
              "a cell's room holds each of a row's texts");

int SelectedQuoteRow(HWND list)
{
    return (int)SendMessageW(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
}

int QuoteRowCount(HWND list)
{
    return (int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
}

POINT CopyMenuPoint(HWND list)
{
    RECT client, row;
    GetClientRect(list, &client);
    POINT at = { client.left, client.top };
    int selected = SelectedQuoteRow(list);
    int top = (int)SendMessageW(list, LVM_GETTOPINDEX, 0, 0);
    int page = (int)SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0);
    row.left = LVIR_BOUNDS;
    if (selected >= top && selected < top + page && SendMessageW(list, LVM_GETITEMRECT, selected, (LPARAM)&row))
        at.y = row.bottom;
    ClientToScreen(list, &at);
    return at;
}

/* The row that stands for the header line, of the columns' titles. */
enum { HEADER_ROW = -1 };

/* What the list shows at a row's sub-item, or for HEADER_ROW the title
** of that sub-item's column: into text (size units), cut to fit. */
static void ReadListText(HWND list, int row, int subItem, WCHAR* text, int size)
{
    text[0] = L'\0';
    if (row == HEADER_ROW) {
        LVCOLUMNW column;
        memset(&column, 0, sizeof(column));
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = size;
        SendMessageW(list, LVM_GETCOLUMNW, (WPARAM)subItem, (LPARAM)&column);
        return;
    }
    LVITEMW item;
    memset(&item, 0, sizeof(item));
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = size;
    SendMessageW(list, LVM_GETITEMTEXTW, (WPARAM)row, (LPARAM)&item);
}

/* One line: a row's cells, or the header's titles, as the list shows
** them, the price without the blanks that right-align it. */
static void AddLine(HWND list, int row, ClipText* clip)
{
    for (int k = 0; k < QUOTE_SUBITEMS; k++) {
        WCHAR cell[CELL_TEXT_SIZE];
        ReadListText(list, row, k, cell, (int)ARRAY_SIZE(cell));
        AddClipCell(clip, k == SUBITEM_PRICE ? PriceWithoutPadding(cell) : cell, k == 0);
    }
    EndClipLine(clip);
}

/* The text for rows [first, first + count) (count at least 1) in movable
** memory the clipboard can take, sized for the longest cells and then
** cut to what the text took.  NULL, traced, when it cannot be had. */
static HGLOBAL MakeCopyText(HWND list, int first, int count)
{
    size_t bytes = 0;
    if (!ClipTextBytes((size_t)count + 1, QUOTE_SUBITEMS, CELL_TEXT_SIZE - 1, &bytes)) {
        TraceLine("copy not made: %d rows do not fit in memory", count);
        return NULL;
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    WCHAR* text = memory != NULL ? (WCHAR*)GlobalLock(memory) : NULL;
    if (text == NULL) {
        TraceLine("copy not made: no memory for its %llu bytes", (unsigned long long)bytes);
        if (memory != NULL)
            GlobalFree(memory);
        return NULL;
    }

    ClipText clip;
    StartClipText(&clip, text, bytes / sizeof(WCHAR));
    AddLine(list, HEADER_ROW, &clip);
    for (int row = first; row < first + count; row++)
        AddLine(list, row, &clip);
    size_t used = (clip.length + 1) * sizeof(WCHAR);
    GlobalUnlock(memory);

    HGLOBAL cut = GlobalReAlloc(memory, used, GMEM_MOVEABLE);
    return cut != NULL ? cut : memory;
}

/* Accepts any list; first and count are held to its rows.  The clipboard
** is emptied only once the text is made and the clipboard is open, so it
** changes only if it takes the text (and is left empty should it refuse
** the text then, which the trace tells). */
int CopyQuoteRows(HWND list, int first, int count)
{
    int rows = QuoteRowCount(list);
    if (first < 0 || first >= rows || count <= 0)
        return 0;
    if (count > rows - first)
        count = rows - first;

    HGLOBAL text = MakeCopyText(list, first, count);
    if (text == NULL)
        return 0;
    if (!OpenClipboard(GetParent(list))) {
        TraceSystemFailure("copy not made: the clipboard could not be opened", GetLastError());
        GlobalFree(text);
        return 0;
    }
    EmptyClipboard();
    int taken = SetClipboardData(CF_UNICODETEXT, text) != NULL;
    DWORD error = GetLastError();
    CloseClipboard();
    if (!taken) {
        TraceSystemFailure("copy not made: the clipboard refused the text", error);
        GlobalFree(text);
    }
    return taken;
}
