/*
** fuzz_number.cpp -- ReadNumber on any text.
**
** The text must come back unchanged and the value must be one a float
** holds (every result passes through a float); a text without a digit
** reads 0 (of either sign); the same text always reads the same bits; and
** those are the bits that the reader as first written reads.
*/
#include "reader.h"
#include "fuzz_input.h"

#include <stdio.h>

/* The reader as first written (the reference library's name for it). */
double RefReadNumber(const char* text);

static void Fail(const char* what, const char* text)
{
    fprintf(stderr, "ReadNumber: %s for \"%s\"\n", what, text);
    abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char* text = CopyInputText(data, size);
    char* before = strdup(text);
    double value, again, first;

    if (before == NULL)
        abort();
    value = ReadNumber(text);
    again = ReadNumber(text);
    first = RefReadNumber(text);

    if (strcmp(text, before) != 0)
        Fail("text changed", before);
    if (!IsFloatValue(value))
        Fail("value not of float precision", text);
    if (strpbrk(text, "0123456789") == NULL && value != 0.0)
        Fail("a value without digits", text);
    if (memcmp(&value, &again, sizeof value) != 0)
        Fail("two reads differ", text);
    if (memcmp(&value, &first, sizeof value) != 0)
        Fail("not the bits of the first version", text);
    free(before);
    free(text);
    return 0;
}
