/*
** quote_list.cpp -- the quote list: a report-view list with one row per
** quote, in the order the reader delivers them, below the rows of earlier
** commands.  A name in UTF-8 or in Windows-1252 is handed to the list as
** wide characters; every other text goes as the page's bytes, in the ANSI
** code page.
**
** Exports: SetupQuoteColumns, WidenNameColumn, AddQuoteRow (for the
**          reader), FormatPrice.
** Imports: g_hDlg (main_dialog.h), g_pageCharset (page_charset.h),
**          NameDisplay (name_text.h).
*/
#include "quote_list.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include "array_size.h"
#include "main_dialog.h"
#include "name_text.h"
#include "page_charset.h"
#include "reader.h"
#include "resource.h"

struct QuoteColumn {
    const char* title;
    int         format;   /* LVCFMT_LEFT or LVCFMT_RIGHT */
    int         width;    /* pixels at WIDTHS_DPI */
};

/* The widths below are pixels of a display at 96 dots per inch (100 %
** scale); the dialog's font grows with the display's DPI, so the columns
** are scaled to it alike. */
enum { WIDTHS_DPI = 96 };

/* Column k shows sub-item k of every row. */
static const QuoteColumn QUOTE_COLUMNS[] = {
    { "Symbol", LVCFMT_LEFT,   50 },
    { "Name",   LVCFMT_LEFT,  130 },
    { "Date",   LVCFMT_RIGHT,  45 },
    { "Time",   LVCFMT_RIGHT,  45 },
    { "Price",  LVCFMT_RIGHT,  80 },
};

static_assert(ARRAY_SIZE(QUOTE_COLUMNS) == QUOTE_SUBITEMS, "a column for each sub-item");

/* The display's DPI, as the list's dialog draws at it; WIDTHS_DPI when the
** dialog's DC cannot be had, so that the columns keep their 96-DPI widths
** rather than none. */
static int DialogDpi(HWND listHandle)
{
    HWND dialog = GetParent(listHandle);
    HDC dc = GetDC(dialog);
    int dpi = dc != NULL ? GetDeviceCaps(dc, LOGPIXELSX) : 0;
    if (dc != NULL)
        ReleaseDC(dialog, dc);
    return dpi > 0 ? dpi : WIDTHS_DPI;
}

/* Inserts the five columns in order, each at its own index, their widths
** scaled once to the display's DPI.  Returns 1 when all were inserted, 0
** at the first that was refused (the rest untried). */
int SetupQuoteColumns(HWND listHandle)
{
    int dpi = DialogDpi(listHandle);
    for (size_t k = 0; k < ARRAY_SIZE(QUOTE_COLUMNS); k++) {
        LVCOLUMNA column;
        memset(&column, 0, sizeof(column));
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = QUOTE_COLUMNS[k].format;
        column.cx = MulDiv(QUOTE_COLUMNS[k].width, dpi, WIDTHS_DPI);
        column.pszText = const_cast<char*>(QUOTE_COLUMNS[k].title);
        column.iSubItem = (int)k;
        if (SendMessageA(listHandle, LVM_INSERTCOLUMNA, k, (LPARAM)&column) == -1)
            return 0;
    }
    return 1;
}

/* The Name column is the one whose texts are cut to fit (a name holds up
** to 29 characters, the other cells a few), so it is the one that takes
** the room a wider list gives; it never narrows below nothing. */
int WidenNameColumn(HWND listHandle, int change)
{
    if (change == 0)
        return 0;
    int before = (int)SendMessageA(listHandle, LVM_GETCOLUMNWIDTH, SUBITEM_NAME, 0);
    int width = before + change > 0 ? before + change : 0;
    SendMessageA(listHandle, LVM_SETCOLUMNWIDTH, SUBITEM_NAME, MAKELPARAM(width, 0));
    return width - before;
}

/* Accepts any double.  Leaves text empty when last has exactly the unset
** marker's bits (a price the page never gave); otherwise writes "%9.3f",
** cut to size - 1 characters and terminated. */
void FormatPrice(double last, char* text, size_t size)
{
    if (IsQuoteUnset(last)) {
        text[0] = '\0';
        return;
    }
    snprintf(text, size, "%9.3f", last);
}

/* Sets one sub-item's text on a row, looking the list up anew. */
static void SetRowText(int row, int subItem, const char* text)
{
    LVITEMA item;
    memset(&item, 0, sizeof(item));
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = subItem;
    item.pszText = const_cast<char*>(text);
    SendMessageA(GetDlgItem(g_hDlg, IDC_QUOTELIST), LVM_SETITEMA, 0, (LPARAM)&item);
}

/* A name's bytes, in UTF-8 or in Windows-1252, never make more UTF-16
** units than there are bytes, so the name field's size holds any of them
** and the NUL. */
enum { WIDE_NAME_SIZE = sizeof(QuoteRecord::name) };

/* Sets the row's name: its first length bytes in the code page, as wide
** characters, converted as flags say.  If the conversion fails the name
** goes in the ANSI code page as it would have. */
static void SetRowNameIn(int row, const char* name, size_t length, UINT codePage, DWORD flags)
{
    WCHAR wide[WIDE_NAME_SIZE];
    int units = 0;
    if (length > 0)
        units = MultiByteToWideChar(codePage, flags, name, (int)length, wide, (int)ARRAY_SIZE(wide) - 1);
    if (units <= 0 && length > 0) {
        SetRowText(row, SUBITEM_NAME, name);
        return;
    }
    wide[units] = L'\0';

    LVITEMW item;
    memset(&item, 0, sizeof(item));
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = SUBITEM_NAME;
    item.pszText = wide;
    SendMessageW(GetDlgItem(g_hDlg, IDC_QUOTELIST), LVM_SETITEMW, 0, (LPARAM)&item);
}

/* Sets the row's name in the encoding its page and its bytes call for.  A
** UTF-8 name from a page that declared no charset had its bytes checked
** well-formed, and the conversion is held to that: if the system
** disagrees, the name goes as it is. */
static void SetRowName(int row, const char* name, size_t fieldSize)
{
    NameText shown = NameDisplay(name, fieldSize, g_pageCharset, GetACP() == CP_UTF8);
    switch (shown.encoding) {
    case NAME_UTF8:
        SetRowNameIn(row, name, shown.length, CP_UTF8,
                     g_pageCharset == PAGE_CHARSET_UTF8 ? 0 : MB_ERR_INVALID_CHARS);
        break;
    case NAME_WINDOWS_1252:
        SetRowNameIn(row, name, shown.length, CODE_PAGE_WINDOWS_1252, 0);
        break;
    case NAME_ANSI:
        SetRowText(row, SUBITEM_NAME, name);
        break;
    }
}

/* Appends one row for a finished record: symbol, name, date, time, price.
** The row goes after the last one, however many there are. */
void AddQuoteRow(const QuoteRecord* record)
{
    HWND list = GetDlgItem(g_hDlg, IDC_QUOTELIST);
    LVITEMA item;
    memset(&item, 0, sizeof(item));
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    item.iImage = 0;
    item.pszText = const_cast<char*>(record->symbol);
    int row = (int)SendMessageA(GetDlgItem(g_hDlg, IDC_QUOTELIST), LVM_INSERTITEMA, 0, (LPARAM)&item);

    char price[PRICE_TEXT_SIZE];
    FormatPrice(record->last, price, sizeof(price));

    SetRowName(row, record->name, sizeof(record->name));
    SetRowText(row, SUBITEM_DATE, record->date);
    SetRowText(row, SUBITEM_TIME, record->time);
    SetRowText(row, SUBITEM_PRICE, price);
}
