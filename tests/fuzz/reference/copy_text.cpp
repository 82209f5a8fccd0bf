/*
** copy_text.cpp -- bounded copy of a text into a fixed-size field.
**
** Exports: CopyText (declared in reader_text.h).
*/
#include "reader_text.h"

/* Texts longer than the field are cut to fit: the field keeps the start of
** the text, which is what a reader of the list would recognise. */
char* CopyText(char* dst, size_t dstSize, const char* src)
{
    size_t n = 0;

    if (dstSize == 0)
        return dst;
    while (n + 1 < dstSize && src[n] != '\0') {
        dst[n] = src[n];
        n++;
    }
    dst[n] = '\0';
    return dst;
}
