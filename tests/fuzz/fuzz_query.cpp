/*
** fuzz_query.cpp -- EncodeSymbolList on any symbol list.
**
** Written into a heap block of exactly the size the header promises (so
** that AddressSanitizer catches a byte written past it), the whole list
** must be taken, the query must decode back to the list's bytes, carry
** nothing raw that would end or split the s value.  A list the dialog
** can send (149 bytes) must go whole into a block of the size the request
** gives its query (447 bytes and the NUL).  Into a block of any smaller
** size it must write the start of that query, cut
** before an escape rather than inside one, and say how much it took.
*/
#include "symbol_list.h"
#include "symbol_query.h"
#include "fuzz_input.h"

#include <stdio.h>

static void Fail(const char* what, const char* list)
{
    fprintf(stderr, "EncodeSymbolList: %s for \"%s\"\n", what, list);
    abort();
}

static int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;   /* lower case is not what is written */
}

/* The bytes query decodes to, into out (room for strlen(query) bytes);
** returns their number, or -1 when an escape is malformed or a byte
** that ends or splits a query value stands raw. */
static long Decode(const char* query, char* out)
{
    long n = 0;
    for (const char* p = query; *p != '\0'; p++) {
        unsigned char c = (unsigned char)*p;
        if (c == '%') {
            int high = HexValue(p[1]);
            int low = high < 0 ? -1 : HexValue(p[2]);
            if (low < 0)
                return -1;
            out[n++] = (char)(high * 16 + low);
            p += 2;
        } else if (c <= 0x20 || c >= 0x7F || strchr("&#;", c) != NULL) {
            return -1;
        } else {
            out[n++] = (char)c;
        }
    }
    return n;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char* list = CopyInputText(data, size);
    size_t length = strlen(list);
    size_t full = QUERY_BYTES_PER_SYMBOL_BYTE * length + 1;
    char* query = (char*)malloc(full);
    char* decoded = (char*)malloc(full);
    if (query == NULL || decoded == NULL)
        abort();

    if (EncodeSymbolList(list, query, full) != length)
        Fail("the whole list not taken", list);
    long n = Decode(query, decoded);
    if (n < 0 || (size_t)n != length || memcmp(decoded, list, length) != 0)
        Fail("the query does not decode to the list", list);
    if (length <= SYMBOL_LIST_MAX) {
        size_t requestSize = (size_t)QUERY_BYTES_PER_SYMBOL_BYTE * SYMBOL_LIST_MAX + 1;
        char* request = (char*)malloc(requestSize);
        if (request == NULL)
            abort();
        if (EncodeSymbolList(list, request, requestSize) != length || strcmp(request, query) != 0)
            Fail("a list the dialog can send does not fit the request's query", list);
        free(request);
    }

    /* A smaller block, of a size the input picks. */
    size_t small = 1 + (length > 0 ? data[0] % full : 0);
    char* cut = (char*)malloc(small);
    if (cut == NULL)
        abort();
    size_t taken = EncodeSymbolList(list, cut, small);
    size_t cutLength = strlen(cut);
    if (cutLength >= small || memcmp(cut, query, cutLength) != 0)
        Fail("a small block holds no start of the query", list);
    n = Decode(cut, decoded);
    if (n < 0 || (size_t)n != taken || memcmp(decoded, list, taken) != 0)
        Fail("a small block's query is not the bytes taken", list);

    free(cut);
    free(decoded);
    free(query);
    free(list);
    return 0;
}
