/*
** quote_copy.h -- the quote list's rows copied to the clipboard, as the
** tab-separated text a spreadsheet pastes into cells (clip_text.h): a
** header line of the column titles, then a line a row; and where the
** copy's context menu opens for a key.
*/
#ifndef TICKWELL_QUOTE_COPY_H
#define TICKWELL_QUOTE_COPY_H

#include <windows.h>

/* The list's selected row (it holds one at most), or -1 for none. */
int SelectedQuoteRow(HWND list);

/* The rows the list holds. */
int QuoteRowCount(HWND list);

/* Where the copy's context menu opens when a key (Shift+F10, the menu
** key) asks for it, in screen coordinates: at the list's left edge under
** the selected row while that row is in view, at the list's top-left
** otherwise. */
POINT CopyMenuPoint(HWND list);

/* Puts the header and rows [first, first + count) of the list on the
** clipboard, in its UTF-16 form alone (CF_UNICODETEXT: Windows makes the
** ANSI form from it), owned by the list's dialog.  count 0 (an empty
** list) does nothing.  Returns 1 when the clipboard took the text, 0 when
** nothing was copied, or a failure, which the trace tells in one line (no
** memory for the text, the clipboard held by another program), left the
** clipboard as it was. */
int CopyQuoteRows(HWND list, int first, int count);

#endif
