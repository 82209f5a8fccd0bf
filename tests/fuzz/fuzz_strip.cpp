/*
** fuzz_strip.cpp -- StripMarkup on any text.
**
** The text is rewritten in place, so the output must end within the input's
** own bytes.  Two things are known without restating the state machine:
** '<' and '>' come out only from the entities "&lt;" and "&gt;", so a text
** without '&' gives a text without them; and a text without any of '<', '>',
** '&' is plain text, which comes out with only its runs of blanks collapsed.
** And the result must be the one of the reader as first written.
*/
#include "reader.h"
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
