/*
** symbol_list.cpp -- turning the symbols box's text into the symbol list.
**
** Exports: JoinSymbols.
*/
#include "symbol_list.h"

/* Blank, tab and comma separate symbols; a run of them is one break. */
static int IsSymbolSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

/* Accepts any NUL-terminated typed text.  Writes into list (size bytes, at
** least 1) the pieces between separators in order, one '+' between
** neighbours and none at either end: "ibm, abc,,  t" gives "ibm+abc+t",
** " , " gives "".  Letters and other characters are kept as typed.  Each
** '+' replaces at least one separator, so a list as large as typed always
** holds the whole result; a smaller one holds a cut, terminated result. */
void JoinSymbols(const char* typed, char* list, size_t size)
{
    size_t used = 0;
    int inPiece = 0;
    for (; *typed != '\0'; typed++) {
        if (IsSymbolSeparator(*typed)) {
            inPiece = 0;
            continue;
        }
        if (!inPiece && used > 0) {
            if (used + 1 >= size)
                break;
            list[used++] = '+';
        }
        inPiece = 1;
        if (used + 1 >= size)
            break;
        list[used++] = *typed;
    }
    list[used] = '\0';
}
