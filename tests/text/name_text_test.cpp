/*
** Which encoding a quote's name is shown in: the page's declared charset,
** and the name's own bytes and the system's code page when none is
** declared.  Names are given as the page's bytes; a name of 29 bytes
** fills the record's 30-byte field.
*/
#include "name_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const size_t NAME_FIELD = 30;

struct NameCase {
    std::string  name;
    PageCharset  charset;
    NameEncoding encoding;
    size_t       length;   /* bytes shown */
};

const NameEncoding ANSI = NAME_ANSI, UTF8 = NAME_UTF8, CP1252 = NAME_WINDOWS_1252;

/* Each case's name shown as the case says, in a system whose ANSI code
** page is UTF-8 or is not. */
void ExpectShown(const NameCase& c, bool ansiIsUtf8)
{
    SCOPED_TRACE("name of " + std::to_string(c.name.size()) + " bytes '" + c.name + "', charset " +
                 std::to_string((int)c.charset) + (ansiIsUtf8 ? ", ANSI code page UTF-8" : ""));
    NameText shown = NameDisplay(c.name.c_str(), NAME_FIELD, c.charset, ansiIsUtf8);
    EXPECT_EQ(shown.encoding, c.encoding);
    EXPECT_EQ(shown.length, c.length);
}

const std::string ASCII28(28, 'N');

TEST(NameDisplay, ChoosesUtf8OnlyWhereTheNameOrThePageSaysSo)
{
    const std::string nestle1252 = "BRASSERIE DU PR\xC9";       /* ends in a lead byte */
    const std::string lemanUtf8 = "L\xC3\x89MAN ALPINE S.A.";
    const std::string lookalike = "CAF\xC9\xAE SHOPS";           /* Windows-1252 that reads as UTF-8 */
    const std::string plain = "IRONBRIDGE BUSINESS MACH";
    const NameCase cases[] = {
        { plain, PAGE_CHARSET_NONE, ANSI, plain.size() },
        { plain, PAGE_CHARSET_UTF8, ANSI, plain.size() },          /* ASCII: as it is */
        { "", PAGE_CHARSET_UTF8, ANSI, 0 },
        { lemanUtf8, PAGE_CHARSET_NONE, UTF8, lemanUtf8.size() },
        { lemanUtf8, PAGE_CHARSET_UTF8, UTF8, lemanUtf8.size() },
        { lemanUtf8, PAGE_CHARSET_OTHER, ANSI, lemanUtf8.size() },
        { nestle1252, PAGE_CHARSET_NONE, ANSI, nestle1252.size() },
        { nestle1252, PAGE_CHARSET_OTHER, ANSI, nestle1252.size() },
        { nestle1252, PAGE_CHARSET_UTF8, UTF8, nestle1252.size() },  /* the page says so */
        { lookalike, PAGE_CHARSET_NONE, UTF8, lookalike.size() },
        { lookalike, PAGE_CHARSET_OTHER, ANSI, lookalike.size() },
        { lookalike, PAGE_CHARSET_WINDOWS_1252, CP1252, lookalike.size() },
        { nestle1252, PAGE_CHARSET_WINDOWS_1252, CP1252, nestle1252.size() },
        { lemanUtf8, PAGE_CHARSET_WINDOWS_1252, CP1252, lemanUtf8.size() },   /* the page says so */
        { plain, PAGE_CHARSET_WINDOWS_1252, ANSI, plain.size() },
        { "\xF0\x9F\x98\x80 GRIN", PAGE_CHARSET_NONE, UTF8, 9 },      /* four bytes, U+1F600 */
        { "MAX \xF4\x8F\xBF\xBF", PAGE_CHARSET_NONE, UTF8, 8 },       /* U+10FFFF */
        { "\xEF\xBF\xBF", PAGE_CHARSET_NONE, UTF8, 3 },               /* U+FFFF */
        { "A\xC3\x89\xFF", PAGE_CHARSET_NONE, ANSI, 4 },             /* not UTF-8 after all */
        { "A\xC3\x89\xFF", PAGE_CHARSET_UTF8, UTF8, 4 },
        { "\x89" "ABC", PAGE_CHARSET_NONE, ANSI, 4 },                /* a lone continuation */
        { "\xC0\xAF", PAGE_CHARSET_NONE, ANSI, 2 },                  /* overlong '/' */
        { "\xC1\xBF", PAGE_CHARSET_NONE, ANSI, 2 },
        { "\xE0\x9F\xBF", PAGE_CHARSET_NONE, ANSI, 3 },              /* overlong U+07FF */
        { "\xF0\x8F\xBF\xBF", PAGE_CHARSET_NONE, ANSI, 4 },          /* overlong U+FFFF */
        { "\xED\xA0\x80", PAGE_CHARSET_NONE, ANSI, 3 },              /* surrogate U+D800 */
        { "\xED\x9F\xBF", PAGE_CHARSET_NONE, UTF8, 3 },               /* U+D7FF */
        { "\xF4\x90\x80\x80", PAGE_CHARSET_NONE, ANSI, 4 },          /* past U+10FFFF */
        { "\xF5\x80\x80\x80", PAGE_CHARSET_NONE, ANSI, 4 },
        { "\xC3", PAGE_CHARSET_NONE, ANSI, 1 },                      /* cut, but not by the field */
    };
    for (const NameCase& c : cases)
        ExpectShown(c, false);
}

/* A name of 29 bytes filled its field and may have been cut inside a
** character: that character is dropped, not shown broken, when the rest
** is UTF-8; and only at the field's end. */
TEST(NameDisplay, ACharacterCutByTheFieldIsDropped)
{
    const std::string e2 = "\xC3\x89";
    const std::string euro = "\xE2\x82\xAC";
    const NameCase cases[] = {
        { e2 + std::string(26, 'S') + "\xC3", PAGE_CHARSET_NONE, UTF8, 28 },
        { e2 + std::string(26, 'S') + "\xC3", PAGE_CHARSET_UTF8, UTF8, 28 },
        { e2 + std::string(26, 'S') + "\xC3", PAGE_CHARSET_OTHER, ANSI, 29 },
        { e2 + std::string(25, 'S') + "\xC3", PAGE_CHARSET_NONE, ANSI, 28 },   /* 28 bytes: not cut */
        { euro + std::string(24, 'S') + "\xE2\x82", PAGE_CHARSET_NONE, UTF8, 27 },
        { e2 + std::string(24, 'S') + "\xF0\x9F\x98", PAGE_CHARSET_NONE, UTF8, 26 },
        { e2 + std::string(25, 'S') + "\xE0\x80", PAGE_CHARSET_NONE, ANSI, 29 },  /* E0 80 starts nothing */
        { e2 + std::string(25, 'S') + "\xED\xA0", PAGE_CHARSET_NONE, ANSI, 29 },  /* a surrogate's start */
        { e2 + std::string(26, 'S') + "\x89", PAGE_CHARSET_NONE, ANSI, 29 },
        { e2 + std::string(27, 'S'), PAGE_CHARSET_NONE, UTF8, 29 },              /* whole */
        /* Only the cut character held 8 bits: with no charset nothing says
        ** UTF-8, so the name shows as it is; a UTF-8 page loses the byte. */
        { ASCII28 + "\xC3", PAGE_CHARSET_NONE, ANSI, 29 },
        { ASCII28 + "\xC3", PAGE_CHARSET_UTF8, UTF8, 28 },
        { "\xFF" + std::string(26, 'S') + "\xE2\x82", PAGE_CHARSET_UTF8, UTF8, 27 },
    };
    for (const NameCase& c : cases)
        ExpectShown(c, false);
}

/* Where the ANSI code page is UTF-8, a name it would show broken is read
** as Windows-1252 instead; a declared charset decides as it does anywhere. */
TEST(NameDisplay, UnderAUtf8CodePageNoNameIsShownBroken)
{
    const std::string nestle1252 = "BRASSERIE DU PR\xC9";
    const std::string lemanUtf8 = "L\xC3\x89MAN ALPINE S.A.";
    const std::string lookalike = "CAF\xC9\xAE SHOPS";
    const std::string plain = "IRONBRIDGE BUSINESS MACH";
    const std::string e2 = "\xC3\x89";
    const NameCase cases[] = {
        { plain, PAGE_CHARSET_NONE, ANSI, plain.size() },
        { lemanUtf8, PAGE_CHARSET_NONE, UTF8, lemanUtf8.size() },
        { nestle1252, PAGE_CHARSET_NONE, CP1252, nestle1252.size() },
        { "\x89" "ABC", PAGE_CHARSET_NONE, CP1252, 4 },
        { "\xC0\xAF", PAGE_CHARSET_NONE, CP1252, 2 },
        { "\xC3", PAGE_CHARSET_NONE, CP1252, 1 },                     /* cut, but not by the field */
        { lookalike, PAGE_CHARSET_NONE, UTF8, lookalike.size() },    /* reads as UTF-8: nothing tells */
        { e2 + std::string(26, 'S') + "\xC3", PAGE_CHARSET_NONE, UTF8, 28 },
        { e2 + std::string(25, 'S') + "\xC3", PAGE_CHARSET_NONE, CP1252, 28 },
        /* Only the cut character held 8 bits: as it is would show it broken. */
        { ASCII28 + "\xC3", PAGE_CHARSET_NONE, UTF8, 28 },
        { nestle1252, PAGE_CHARSET_WINDOWS_1252, CP1252, nestle1252.size() },
        { lemanUtf8, PAGE_CHARSET_UTF8, UTF8, lemanUtf8.size() },
        { nestle1252, PAGE_CHARSET_UTF8, UTF8, nestle1252.size() },
        { nestle1252, PAGE_CHARSET_OTHER, ANSI, nestle1252.size() },  /* the system's, as declared */
    };
    for (const NameCase& c : cases)
        ExpectShown(c, true);
}

TEST(Utf8WholePrefix, StopsAtTheFirstByteThatIsNoWholeCharacter)
{
    const struct {
        std::string text;
        size_t      whole;
        size_t      cutTail;
    } cases[] = {
        { "", 0, 0 },
        { std::string("A\0B", 3), 3, 0 },           /* a NUL is a character like any */
        { "A\xC3\x89" "B", 4, 0 },
        { "A\xC3", 1, 1 },
        { "A\xF0\x9F\x98", 1, 3 },
        { "A\xC3X", 1, 0 },                          /* broken, not cut */
        { "A\xE0\x80", 1, 0 },
        { "\xF4\x8F", 0, 2 },
        { "\xF4\x90", 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.text.size()) + " bytes");
        size_t cutTail = 99;
        EXPECT_EQ(Utf8WholePrefix(c.text.data(), c.text.size(), &cutTail), c.whole);
        EXPECT_EQ(cutTail, c.cutTail);
    }
}

}  // namespace
