/*
** fuzz_name.cpp -- NameDisplay and Utf8WholePrefix on any bytes, held to
** a plain reference decoder: Utf8WholePrefix's answer equal to the
** reference's, NameDisplay's checked against the rule's properties.
**
** Input: one byte that picks the charset (none, utf-8, windows-1252,
** other: its value modulo 4) and whether the ANSI code page is UTF-8 (the
** next bit up), then the name's bytes.  The name goes into a heap field
** of exactly the record's 30 bytes, cut to 29 like the reader cuts it;
** the whole rest of the input (NULs included) goes to Utf8WholePrefix.
** The reference decodes each character into its code point by the bit
** patterns and rejects overlong forms, surrogates and code points past
** U+10FFFF by value; a sequence cut off by the end is the start of a
** character when it can be completed (with 0x80 or 0xBF continuation
** bytes) into one.
*/
#include "name_text.h"
#include "fuzz_input.h"
#include "reader.h"

#include <stdio.h>

static const size_t NAME_FIELD = sizeof(QuoteRecord::name);

enum Decoded { DECODED_BAD, DECODED_CHARACTER, DECODED_CUT };

/* The character at s (avail bytes, at least 1): DECODED_CHARACTER with its
** length in *used, DECODED_CUT when the bytes end inside one, else BAD. */
static Decoded RefDecode(const unsigned char* s, size_t avail, size_t* used);

static Decoded RefDecodeWhole(const unsigned char* s, size_t need, size_t* used)
{
    unsigned long cp, least;
    if ((s[0] & 0xE0) == 0xC0) {
        cp = s[0] & 0x1F;
        least = 0x80;
    } else if ((s[0] & 0xF0) == 0xE0) {
        cp = s[0] & 0x0F;
        least = 0x800;
    } else {
        cp = s[0] & 0x07;
        least = 0x10000;
    }
    for (size_t k = 1; k < need; k++) {
        if ((s[k] & 0xC0) != 0x80)
            return DECODED_BAD;
        cp = cp << 6 | (s[k] & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return DECODED_BAD;
    *used = need;
    return DECODED_CHARACTER;
}

static Decoded RefDecode(const unsigned char* s, size_t avail, size_t* used)
{
    size_t need;
    if (s[0] < 0x80) {
        *used = 1;
        return DECODED_CHARACTER;
    }
    if ((s[0] & 0xE0) == 0xC0)
        need = 2;
    else if ((s[0] & 0xF0) == 0xE0)
        need = 3;
    else if ((s[0] & 0xF8) == 0xF0)
        need = 4;
    else
        return DECODED_BAD;
    if (avail >= need)
        return RefDecodeWhole(s, need, used);
    for (size_t k = 1; k < avail; k++)
        if ((s[k] & 0xC0) != 0x80)
            return DECODED_BAD;
    const unsigned char fills[] = { 0x80, 0xBF };
    for (unsigned char fill : fills) {
        unsigned char completed[4];
        memcpy(completed, s, avail);
        memset(completed + avail, fill, need - avail);
        size_t ignored;
        if (RefDecodeWhole(completed, need, &ignored) == DECODED_CHARACTER)
            return DECODED_CUT;
    }
    return DECODED_BAD;
}

/* Utf8WholePrefix by the reference. */
static size_t RefWholePrefix(const unsigned char* s, size_t length, size_t* cutTail)
{
    size_t at = 0;
    *cutTail = 0;
    while (at < length) {
        size_t used;
        Decoded d = RefDecode(s + at, length - at, &used);
        if (d == DECODED_CUT)
            *cutTail = length - at;
        if (d != DECODED_CHARACTER)
            break;
        at += used;
    }
    return at;
}

static bool HasEightBit(const unsigned char* s, size_t n)
{
    for (size_t k = 0; k < n; k++)
        if (s[k] >= 0x80)
            return true;
    return false;
}

static void Fail(const char* what, PageCharset charset, bool ansiIsUtf8, NameText shown)
{
    fprintf(stderr, "NameDisplay: %s (charset %d, ANSI code page UTF-8 %d; shown in %d, %zu bytes)\n", what,
            (int)charset, (int)ansiIsUtf8, (int)shown.encoding, shown.length);
    abort();
}

/* NameDisplay's answer for the n bytes of name, held to the rule as the
** program states it, each part a property over the reference decoder: a
** name not shown as UTF-8 is shown whole; a name with no 8-bit byte, or
** from a page that declares another charset, is shown as it is; one from
** a page that declares utf-8 is shown as UTF-8, and windows-1252 as
** Windows-1252; with no charset declared, a name is UTF-8 exactly when
** its bytes are well formed up to a character cut off by a full field's
** end and hold an 8-bit byte before it, or, where the ANSI code page is
** UTF-8, when they are so well formed at all; a name not well formed is
** then Windows-1252 there and as it is elsewhere; and all that is ever
** dropped is such a cut character. */
static void CheckNameDisplay(const unsigned char* name, size_t n, PageCharset charset, bool ansiIsUtf8,
                             NameText shown)
{
    bool full = n == NAME_FIELD - 1;
    bool eightBit = HasEightBit(name, n);
    bool utf8 = shown.encoding == NAME_UTF8;
    size_t used;

    if (shown.length > n || (!utf8 && shown.length != n))
        Fail("a name not shown whole outside UTF-8", charset, ansiIsUtf8, shown);
    if (shown.length < n && (!full || n - shown.length > 3 ||
                             RefDecode(name + shown.length, n - shown.length, &used) != DECODED_CUT))
        Fail("dropped what is not a character cut off by the field's end", charset, ansiIsUtf8, shown);
    if (shown.encoding != NAME_ANSI && (charset == PAGE_CHARSET_OTHER || !eightBit))
        Fail("not as it is for an ASCII name or another declared charset", charset, ansiIsUtf8, shown);
    if (charset == PAGE_CHARSET_UTF8 && eightBit && !utf8)
        Fail("a name of a utf-8 page not shown as UTF-8", charset, ansiIsUtf8, shown);
    if (charset == PAGE_CHARSET_WINDOWS_1252 && eightBit && shown.encoding != NAME_WINDOWS_1252)
        Fail("a name of a windows-1252 page not shown as Windows-1252", charset, ansiIsUtf8, shown);
    for (size_t k = 1; full && utf8 && k <= 3 && k <= n; k++)
        if (RefDecode(name + n - k, k, &used) == DECODED_CUT && shown.length == n)
            Fail("a character cut off by the field's end shown broken", charset, ansiIsUtf8, shown);
    if (charset != PAGE_CHARSET_NONE || !eightBit)
        return;

    size_t cutTail;
    size_t whole = RefWholePrefix(name, n, &cutTail);
    bool wellFormed = whole + cutTail == n && (cutTail == 0 || full);
    bool shownUtf8 = wellFormed && (HasEightBit(name, whole) || ansiIsUtf8);
    if (utf8 != shownUtf8)
        Fail(shownUtf8 ? "well-formed UTF-8 not shown as UTF-8" : "not UTF-8 shown as UTF-8", charset, ansiIsUtf8,
             shown);
    if (utf8 && shown.length != whole)
        Fail("UTF-8 shown other than its whole characters", charset, ansiIsUtf8, shown);
    if (!wellFormed && (shown.encoding == NAME_WINDOWS_1252) != ansiIsUtf8)
        Fail(ansiIsUtf8 ? "a name the UTF-8 code page cannot show not shown as Windows-1252"
                        : "a name not UTF-8 not shown as it is", charset, ansiIsUtf8, shown);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    PageCharset charset = (PageCharset)(data[0] % 4);
    bool ansiIsUtf8 = (data[0] / 4) % 2 == 1;
    const uint8_t* bytes = data + 1;
    size_t length = size - 1;

    size_t cutTail, refCutTail;
    size_t whole = Utf8WholePrefix((const char*)bytes, length, &cutTail);
    if (whole != RefWholePrefix(bytes, length, &refCutTail) || cutTail != refCutTail) {
        fprintf(stderr, "Utf8WholePrefix: %zu + %zu, the reference %zu + %zu\n", whole, cutTail,
                RefWholePrefix(bytes, length, &refCutTail), refCutTail);
        abort();
    }

    char* name = (char*)malloc(NAME_FIELD);
    if (name == NULL)
        abort();
    const void* nul = memchr(bytes, 0, length);
    size_t n = nul != NULL ? (size_t)((const uint8_t*)nul - bytes) : length;
    if (n > NAME_FIELD - 1)
        n = NAME_FIELD - 1;
    memcpy(name, bytes, n);
    name[n] = '\0';

    CheckNameDisplay((const unsigned char*)name, n, charset, ansiIsUtf8,
                     NameDisplay(name, NAME_FIELD, charset, ansiIsUtf8));
    free(name);
    return 0;
}
