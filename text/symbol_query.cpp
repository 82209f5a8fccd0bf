/*
** symbol_query.cpp -- the symbol list as the request URL's s value.
**
** The server decodes the value back to the bytes the user typed (in the
** system's code page; nothing is converted).  '+' is written as it is: it
** separates the symbols in the query as it does in the list.
**
** Exports: EncodeSymbolList.
*/
#include "symbol_query.h"

#include <string.h>

/* Bytes that a URL cannot carry as they are, or that would end or split
** the s value: controls and the blank, DEL and every 8-bit byte, and the
** punctuation below ('&' and ';' separate parameters, '#' starts the
** fragment, '%' starts an escape; the rest are not allowed in a URL). */
static int NeedsEscape(unsigned char byte)
{
    static const char ESCAPED_PUNCTUATION[] = "\"#%&;<>\\`{|}";
    if (byte <= 0x20 || byte >= 0x7F)
        return 1;
    return strchr(ESCAPED_PUNCTUATION, byte) != NULL;
}

/* Accepts any NUL-terminated list.  Writes whole escapes only: when the
** next byte's form does not fit before the NUL, the query ends there. */
size_t EncodeSymbolList(const char* list, char* query, size_t size)
{
    static const char HEX_DIGITS[] = "0123456789ABCDEF";
    size_t used = 0;
    size_t taken = 0;
    for (; list[taken] != '\0'; taken++) {
        unsigned char byte = (unsigned char)list[taken];
        size_t width = NeedsEscape(byte) ? QUERY_BYTES_PER_SYMBOL_BYTE : 1;
        if (used + width >= size)
            break;
        if (width == 1) {
            query[used++] = (char)byte;
        } else {
            query[used++] = '%';
            query[used++] = HEX_DIGITS[byte >> 4];
            query[used++] = HEX_DIGITS[byte & 0x0F];
        }
    }
    query[used] = '\0';
    return taken;
}
