/*
** typed_symbols.cpp -- the typed text cut as the command reads it.
**
** The text rules cut at whole characters given the code page's lead
** bytes; the system's information on UTF-8 names none, so UTF-8 has a cut
** of its own.
**
** Exports: CutTypedSymbols.
** Imports: CutToWholeUtf8, CutToWholeCharacters, SYMBOL_LIST_MAX
**          (symbol_list.h).
*/
#include "typed_symbols.h"

#include <windows.h>
#include <string.h>

#include "array_size.h"
#include "symbol_list.h"

/* Accepts any NUL-terminated text. */
void CutTypedSymbols(char* typed)
{
    if (GetACP() == CP_UTF8) {
        CutToWholeUtf8(typed, SYMBOL_LIST_MAX);
        return;
    }
    CPINFO codePage;
    if (!GetCPInfo(CP_ACP, &codePage))
        memset(&codePage, 0, sizeof(codePage));
    CutToWholeCharacters(typed, SYMBOL_LIST_MAX, codePage.LeadByte, ARRAY_SIZE(codePage.LeadByte));
}
