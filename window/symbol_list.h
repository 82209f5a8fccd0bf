/*
** symbol_list.h -- the symbol list of a Get Quotes command, made from the
** text typed into the symbols box.  Plain text handling with no Windows
** header, so that it builds and is tested on any system.
*/
#ifndef TICKWELL_SYMBOL_LIST_H
#define TICKWELL_SYMBOL_LIST_H

#include <stddef.h>

/* The pieces of typed between blanks, tabs and commas, joined by single
** '+'.  Never longer than typed; cut to fit size all the same. */
void JoinSymbols(const char* typed, char* list, size_t size);

#endif
