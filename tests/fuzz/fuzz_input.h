/*
** fuzz_input.h -- turning a fuzzer's bytes into the reader's inputs.
**
** The reader works on NUL-terminated texts, so every input is cut at its
** first NUL and copied into a heap block of exactly its length plus the
** NUL: AddressSanitizer then catches a read one byte past the text.
**
** Exports (all static, header only):
**   CopyInputText   bytes to a fresh exact-size text (free() it)
**   SplitPageInput  bytes to a symbol list and a page text
**   FieldEnds       is a char field terminated within its size?
**   IsFloatValue    does a double hold a value a float can hold?
*/
#ifndef TICKWELL_FUZZ_INPUT_H
#define TICKWELL_FUZZ_INPUT_H

#include <float.h>
#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

/* The first len bytes of data up to the first NUL, as a heap text of
** exactly that length plus its NUL. */
static inline char* CopyInputText(const uint8_t* data, size_t len)
{
    const void* nul = memchr(data, 0, len);
    size_t n = nul != NULL ? (size_t)((const uint8_t*)nul - data) : len;
    char* text = (char*)malloc(n + 1);

    if (text == NULL)
        abort();
    memcpy(text, data, n);
    text[n] = '\0';
    return text;
}

/* A page input is the symbol list, a line feed, then the page; with no line
** feed the whole input is the page and the symbol list is empty. */
static inline void SplitPageInput(const uint8_t* data, size_t size, char** symbolList, char** pageText)
{
    const uint8_t* nl = (const uint8_t*)memchr(data, '\n', size);

    if (nl == NULL) {
        *symbolList = CopyInputText(data, 0);
        *pageText = CopyInputText(data, size);
    } else {
        *symbolList = CopyInputText(data, (size_t)(nl - data));
        *pageText = CopyInputText(nl + 1, size - (size_t)(nl + 1 - data));
    }
}

#define FieldEnds(field) (memchr((field), 0, sizeof(field)) != NULL)

/* Every number the reader stores passes through a float (or is the unset
** marker, or its negation), so a double that a float cannot hold exactly
** was made some other way. */
static inline bool IsFloatValue(double v)
{
    if (isnan(v) || isinf(v))
        return true;
    if (fabs(v) > FLT_MAX)   /* out of float range: the cast itself is undefined */
        return false;
    return (double)(float)v == v;
}

#endif
