/*
** quote_list.h -- the quote list, the dialog's pane with one row per quote
** (AddQuoteRow, which the reader calls, is declared with the reader).
*/
#ifndef TICKWELL_QUOTE_LIST_H
#define TICKWELL_QUOTE_LIST_H

#include <windows.h>

/* A row's texts, each shown in the column of its number. */
enum { SUBITEM_SYMBOL, SUBITEM_NAME, SUBITEM_DATE, SUBITEM_TIME, SUBITEM_PRICE, QUOTE_SUBITEMS };

/* The price text holds 19 characters and the NUL. */
enum { PRICE_TEXT_SIZE = 20 };

int SetupQuoteColumns(HWND listHandle);

/* Widens the Name column by change pixels (narrows it, for a negative
** change, to no less than 0); returns the change made. */
int WidenNameColumn(HWND listHandle, int change);

/* The price cell's text for a record's last price: empty when the price was
** never read (exactly QUOTE_UNSET), otherwise "%9.3f" cut to fit size. */
void FormatPrice(double last, char* text, size_t size);

#endif
