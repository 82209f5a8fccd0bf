/*
** symbol_list.cpp -- turning the symbols box's text into the symbol list.
**
** Exports: JoinSymbols, CutToWholeCharacters, CutToWholeUtf8, CountSymbols.
*/
#include "symbol_list.h"

#include <string.h>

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

/* Is byte inside one of the lead-byte ranges? */
static int IsLeadByte(unsigned char byte, const unsigned char* leadRanges, size_t rangesSize)
{
    for (size_t k = 0; k + 1 < rangesSize; k += 2) {
        if (leadRanges[k] == 0 && leadRanges[k + 1] == 0)
            break;
        if (byte >= leadRanges[k] && byte <= leadRanges[k + 1])
            return 1;
    }
    return 0;
}

/* Accepts any NUL-terminated text and any ranges (NULL with size 0 for
** none).  Walks the text character by character from its start, a lead
** byte and the byte after it making one character (a lead byte at the
** very end stands alone), and ends the text after the last character that
** lies wholly within maxBytes.  With no lead bytes that is the first
** maxBytes bytes; in a double-byte code page a character that would
** straddle the limit is dropped whole. */
size_t CutToWholeCharacters(char* text, size_t maxBytes, const unsigned char* leadRanges, size_t rangesSize)
{
    size_t kept = 0;
    while (text[kept] != '\0') {
        size_t width = 1;
        if (IsLeadByte((unsigned char)text[kept], leadRanges, rangesSize) && text[kept + 1] != '\0')
            width = 2;
        if (kept + width > maxBytes)
            break;
        kept += width;
    }
    text[kept] = '\0';
    return kept;
}

/* Accepts any NUL-terminated text.  A UTF-8 character's bytes after its
** first are all 10xxxxxx, so a cut before any other byte keeps whole
** characters: the cut goes back from maxBytes to the nearest such place,
** over at most the three continuation bytes a character has. */
size_t CutToWholeUtf8(char* text, size_t maxBytes)
{
    size_t kept = strnlen(text, maxBytes + 1);
    if (kept <= maxBytes)
        return kept;
    kept = maxBytes;
    for (size_t back = 0; back < 3 && kept > 0 && ((unsigned char)text[kept] & 0xC0) == 0x80; back++)
        kept--;
    text[kept] = '\0';
    return kept;
}

/* Accepts any NUL-terminated list; "IBM+JAVLX" holds 2, "" and "++" none. */
size_t CountSymbols(const char* list)
{
    size_t count = 0;
    int inSymbol = 0;
    for (; *list != '\0'; list++) {
        if (*list == '+') {
            inSymbol = 0;
        } else if (!inSymbol) {
            inSymbol = 1;
            count++;
        }
    }
    return count;
}
