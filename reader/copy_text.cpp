/*
** copy_text.cpp -- bounded copy of a text into a fixed-size field.
**
** Exports: CopyText (declared in reader_text.h).
*/
#include "reader_text.h"

#include <string.h>

/* Texts longer than the field are cut to fit: the field keeps the start of
** the text, which is what a reader of the list would recognise.  memchr
** stops at the text's NUL, so a short text is never read past its end.
** The field and the text never share bytes. */
char* CopyText(char* dst, size_t dstSize, const char* src)
{
    const char* nul;
    size_t n;

    if (dstSize == 0)
        return dst;
    nul = (const char*)memchr(src, '\0', dstSize - 1);
    n = nul != NULL ? (size_t)(nul - src) : dstSize - 1;
    memcpy(dst, src, n);
    dst[n] = '\0';
    return dst;
}
