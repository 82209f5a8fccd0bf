/*
** symbol_list.h -- the symbol list of a Get Quotes command, made from the
** text typed into the symbols box.  Plain text handling with no Windows
** header, so that it builds and is tested on any system.
*/
#ifndef TICKWELL_SYMBOL_LIST_H
#define TICKWELL_SYMBOL_LIST_H

#include <stddef.h>

/* The most the command reads of the symbols box: 149 bytes, which the
** symbol list made from them never passes.  The box takes as many
** characters. */
enum { SYMBOL_LIST_MAX = 149 };

/* The pieces of typed between blanks, tabs and commas, joined by single
** '+'.  Never longer than typed; cut to fit size all the same. */
void JoinSymbols(const char* typed, char* list, size_t size);

/* Cuts text to its first maxBytes bytes or fewer, so that no character of
** a double-byte code page is kept in half; returns the length kept.
** leadRanges holds rangesSize bytes of inclusive lead-byte ranges, in
** pairs, ended by a pair of zeros or by its size (the form the system's
** code page information gives them in); none for a single-byte code page. */
size_t CutToWholeCharacters(char* text, size_t maxBytes, const unsigned char* leadRanges, size_t rangesSize);

/* Cuts UTF-8 text to its first maxBytes bytes or fewer, so that no
** character is kept in part; returns the length kept. */
size_t CutToWholeUtf8(char* text, size_t maxBytes);

/* The number of symbols in a '+'-joined list (runs of '+' count as one
** break, as the page scan splits it). */
size_t CountSymbols(const char* list);

#endif
