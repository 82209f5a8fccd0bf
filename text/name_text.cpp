/*
** name_text.cpp -- telling a UTF-8 name from one in the ANSI code page or
** in Windows-1252.
**
** The reader keeps a name's bytes as the page sent them; only the list
** decides how to show them.  Well-formed UTF-8 is the form that
** MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS) accepts.  A name in
** the ANSI code page rarely reads as such: "PR\xC9" (Windows-1252 for PRE
** with an acute E) ends in a lead byte with nothing after it.
**
** Exports: NameDisplay, Utf8WholePrefix.
*/
#include "name_text.h"

#include <string.h>

#include "array_size.h"

/* The lead bytes of well-formed multi-byte characters, in ranges: each
** with its character's length and the range its second byte lies in
** (every later byte's is 80-BF), narrowed after E0 and F0 (no overlong
** form), ED (no surrogate) and F4 (nothing past U+10FFFF). */
struct LeadRange {
    unsigned char first, last;   /* the lead bytes */
    unsigned char need;          /* the character's bytes */
    unsigned char low, high;     /* the second byte's range */
};
static const LeadRange LEAD_RANGES[] = {
    { 0xC2, 0xDF, 2, 0x80, 0xBF },
    { 0xE0, 0xE0, 3, 0xA0, 0xBF },
    { 0xE1, 0xEC, 3, 0x80, 0xBF },
    { 0xED, 0xED, 3, 0x80, 0x9F },
    { 0xEE, 0xEF, 3, 0x80, 0xBF },
    { 0xF0, 0xF0, 4, 0x90, 0xBF },
    { 0xF1, 0xF3, 4, 0x80, 0xBF },
    { 0xF4, 0xF4, 4, 0x80, 0x8F },
};

/* The well-formed character at p, which has avail bytes (at least 1):
** returns its length, or 0 when the bytes there are none; *cut is set
** when they would be one but the avail bytes end first. */
static size_t CharacterAt(const unsigned char* p, size_t avail, bool* cut)
{
    *cut = false;
    if (p[0] < 0x80)
        return 1;
    const LeadRange* range = NULL;
    for (size_t r = 0; r < ARRAY_SIZE(LEAD_RANGES) && range == NULL; r++)
        if (p[0] >= LEAD_RANGES[r].first && p[0] <= LEAD_RANGES[r].last)
            range = &LEAD_RANGES[r];
    if (range == NULL)
        return 0;
    size_t need = range->need;
    unsigned char low = range->low, high = range->high;
    for (size_t k = 1; k < need; k++) {
        if (k == avail) {
            *cut = true;
            return 0;
        }
        if (p[k] < low || p[k] > high)
            return 0;
        low = 0x80;
        high = 0xBF;
    }
    return need;
}

/* Accepts any length bytes at text (NULs included). */
size_t Utf8WholePrefix(const char* text, size_t length, size_t* cutTail)
{
    const unsigned char* bytes = (const unsigned char*)text;
    size_t whole = 0;
    *cutTail = 0;
    while (whole < length) {
        bool cut;
        size_t n = CharacterAt(bytes + whole, length - whole, &cut);
        if (n == 0) {
            if (cut)
                *cutTail = length - whole;
            break;
        }
        whole += n;
    }
    return whole;
}

/* The bytes at the end of text[0, length) that begin a well-formed
** character and are cut off by the end (0 to 3), whatever comes before. */
static size_t CutCharacterAtEnd(const char* text, size_t length)
{
    for (size_t k = 1; k <= 3 && k <= length; k++) {
        bool cut;
        if (CharacterAt((const unsigned char*)text + length - k, k, &cut) == 0 && cut)
            return k;
    }
    return 0;
}

/* Does text[0, length) hold a byte of 0x80 or more? */
static bool HasEightBitByte(const char* text, size_t length)
{
    for (size_t k = 0; k < length; k++)
        if ((unsigned char)text[k] >= 0x80)
            return true;
    return false;
}

/* Accepts a name terminated within fieldSize bytes and any charset. */
NameText NameDisplay(const char* name, size_t fieldSize, PageCharset charset, bool ansiIsUtf8)
{
    const char* nul = (const char*)memchr(name, '\0', fieldSize);
    size_t length = nul != NULL ? (size_t)(nul - name) : fieldSize - 1;
    bool fillsField = length == fieldSize - 1;
    NameText asIs = { NAME_ANSI, length };
    NameText windows1252 = { NAME_WINDOWS_1252, length };

    if (!HasEightBitByte(name, length) || charset == PAGE_CHARSET_OTHER)
        return asIs;
    if (charset == PAGE_CHARSET_WINDOWS_1252)
        return windows1252;
    if (charset == PAGE_CHARSET_UTF8) {
        NameText utf8 = { NAME_UTF8, length - (fillsField ? CutCharacterAtEnd(name, length) : 0) };
        return utf8;
    }
    size_t cutTail;
    size_t whole = Utf8WholePrefix(name, length, &cutTail);
    bool wellFormed = whole + cutTail == length && (cutTail == 0 || fillsField);
    if (!wellFormed)
        return ansiIsUtf8 ? windows1252 : asIs;
    /* Where the ANSI code page is UTF-8, as it is would be UTF-8 too, but
    ** with a cut character shown broken. */
    if (!HasEightBitByte(name, whole) && !ansiIsUtf8)
        return asIs;
    NameText utf8 = { NAME_UTF8, whole };
    return utf8;
}
