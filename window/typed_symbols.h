/*
** typed_symbols.h -- what the Get Quotes command reads of the text typed
** into the symbols box: the cut to whole characters of the system's ANSI
** code page within SYMBOL_LIST_MAX bytes.  The dialog and the demo's
** helper (tools/press_get_quotes.cpp) both cut so.
**
** Exports: CutTypedSymbols.
*/
#ifndef TICKWELL_TYPED_SYMBOLS_H
#define TICKWELL_TYPED_SYMBOLS_H

/* Cuts typed, any NUL-terminated text in the ANSI code page, in place to
** at most SYMBOL_LIST_MAX bytes of whole characters: a double-byte or
** UTF-8 character that would straddle the last byte is left out with
** everything after it. */
void CutTypedSymbols(char* typed);

#endif
