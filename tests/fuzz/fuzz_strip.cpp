/*
** fuzz_strip.cpp -- StripMarkup on any text.
**
** The text is rewritten in place, so the output must end within the input's
** own bytes.  Two things are known without restating the state machine:
** '<' and '>' come out only from the entities "&lt;" and "&gt;", so a text
** without '&' gives a text without them; and a text without any of '<', '>',
** '&' is plain text, which comes out with only its runs of blanks collapsed.
** And the result must be the one of the reader as first written, both in
** place and when a cell is stripped out of a longer text into a buffer of
** its own (its end falling anywhere, in a tag or an entity too).
*/
#include "reader.h"
#include "row_text.h"
#include "fuzz_input.h"

#include <stdio.h>

/* The reader as first written (the reference library's name for it). */
void RefStripMarkup(char* text);

static void Fail(const char* what)
{
    fprintf(stderr, "StripMarkup: %s\n", what);
    abort();
}

/* Plain text: every blank that follows a blank is dropped. */
static void CollapseBlanks(char* text)
{
    char* out = text;
    char prev = 'X';

    for (const char* in = text; *in != '\0'; in++) {
        if (!(*in == ' ' && prev == ' '))
            *out++ = *in;
        prev = *in;
    }
    *out = '\0';
}

/* The first n bytes of text, copied alone into a block of exactly n + 1
** bytes whose last is the byte that ends a cell in a row (a '<', or the
** NUL; so AddressSanitizer sees any read past it), stripped into a buffer
** of exactly n + 1, against the first version on a copy of them. */
static void ComparePrefix(const char* text, size_t n, char after)
{
    char* in = (char*)malloc(n + 1);
    char* out = (char*)malloc(n + 1);
    char* first = (char*)malloc(n + 1);
    size_t len;

    if (in == NULL || out == NULL || first == NULL)
        abort();
    memcpy(in, text, n);
    in[n] = after;
    memcpy(first, text, n);
    first[n] = '\0';
    RefStripMarkup(first);
    len = StripMarkupInto(out, in, n);
    if (strcmp(out, first) != 0 || len != strlen(first))
        Fail("a cut cell differs from the first version");
    free(in);
    free(out);
    free(first);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char* text = CopyInputText(data, size);
    size_t len = strlen(text);
    char* plain = strdup(text);
    char* first = strdup(text);
    bool hasAmp = strchr(text, '&') != NULL;
    bool isPlain = strpbrk(text, "<>&") == NULL;

    if (plain == NULL || first == NULL)
        abort();
    /* The cut falls where the text's last byte says, and its first says
    ** which byte follows, so that the fuzzer can choose both. */
    if (len > 0)
        ComparePrefix(text, (unsigned char)text[len - 1] % len, (text[0] & 1) ? '<' : '\0');
    StripMarkup(text);
    RefStripMarkup(first);
    if (strcmp(text, first) != 0)
        Fail("differs from the first version");

    if (memchr(text, 0, len + 1) == NULL)
        Fail("output not terminated within the input");
    if (!hasAmp && strpbrk(text, "<>") != NULL)
        Fail("markup character out of a text without entities");
    if (isPlain) {
        CollapseBlanks(plain);
        if (strcmp(text, plain) != 0)
            Fail("plain text changed beyond its blank runs");
    }
    free(plain);
    free(first);
    free(text);
    return 0;
}
