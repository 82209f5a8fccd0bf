/*
** Which encoding a quote's name is shown in: the page's declared charset,
** and the name's own bytes when none is declared.  Names are given as the
** page's bytes; a name of 29 bytes fills the record's 30-byte field.
*/
#include "name_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const size_t NAME_FIELD = 30;

struct NameCase {
    std::string name;
    PageCharset charset;
    bool        utf8;
    size_t      length;   /* bytes shown */
};

const std::string ASCII28(28, 'N');

TEST(NameDisplay, ChoosesUtf8OnlyWhereTheNameOrThePageSaysSo)
{
    const std::string nestle1252 = "BRASSERIE DU PR\xC9";       /* ends in a lead byte */
    const std::string lemanUtf8 = "L\xC3\x89MAN ALPINE S.A.";
    const std::string lookalike = "CAF\xC9\xAE SHOPS";           /* Windows-1252 that reads as UTF-8 */
    const std::string plain = "IRONBRIDGE BUSINESS MACH";
    const NameCase cases[] = {
        { plain, PAGE_CHARSET_NONE, false, plain.size() },
        { plain, PAGE_CHARSET_UTF8, false, plain.size() },          /* ASCII: as today */
        { "", PAGE_CHARSET_UTF8, false, 0 },
        { lemanUtf8, PAGE_CHARSET_NONE, true, lemanUtf8.size() },
        { lemanUtf8, PAGE_CHARSET_UTF8, true, lemanUtf8.size() },
        { lemanUtf8, PAGE_CHARSET_OTHER, false, lemanUtf8.size() },
        { nestle1252, PAGE_CHARSET_NONE, false, nestle1252.size() },
        { nestle1252, PAGE_CHARSET_OTHER, false, nestle1252.size() },
        { nestle1252, PAGE_CHARSET_UTF8, true, nestle1252.size() },  /* the page says so */
        { lookalike, PAGE_CHARSET_NONE, true, lookalike.size() },
        { lookalike, PAGE_CHARSET_OTHER, false, lookalike.size() },
        { "\xF0\x9F\x98\x80 GRIN", PAGE_CHARSET_NONE, true, 9 },      /* four bytes, U+1F600 */
        { "MAX \xF4\x8F\xBF\xBF", PAGE_CHARSET_NONE, true, 8 },       /* U+10FFFF */
        { "\xEF\xBF\xBF", PAGE_CHARSET_NONE, true, 3 },               /* U+FFFF */
        { "A\xC3\x89\xFF", PAGE_CHARSET_NONE, false, 4 },             /* not UTF-8 after all */
        { "A\xC3\x89\xFF", PAGE_CHARSET_UTF8, true, 4 },
        { "\x89" "ABC", PAGE_CHARSET_NONE, false, 4 },                /* a lone continuation */
        { "\xC0\xAF", PAGE_CHARSET_NONE, false, 2 },                  /* overlong '/' */
        { "\xC1\xBF", PAGE_CHARSET_NONE, false, 2 },
        { "\xE0\x9F\xBF", PAGE_CHARSET_NONE, false, 3 },              /* overlong U+07FF */
        { "\xF0\x8F\xBF\xBF", PAGE_CHARSET_NONE, false, 4 },          /* overlong U+FFFF */
        { "\xED\xA0\x80", PAGE_CHARSET_NONE, false, 3 },              /* surrogate U+D800 */
        { "\xED\x9F\xBF", PAGE_CHARSET_NONE, true, 3 },               /* U+D7FF */
        { "\xF4\x90\x80\x80", PAGE_CHARSET_NONE, false, 4 },          /* past U+10FFFF */
        { "\xF5\x80\x80\x80", PAGE_CHARSET_NONE, false, 4 },
        { "\xC3", PAGE_CHARSET_NONE, false, 1 },                      /* cut, but not by the field */
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE("name '" + c.name + "', charset " + std::to_string((int)c.charset));
        NameText shown = NameDisplay(c.name.c_str(), NAME_FIELD, c.charset);
        EXPECT_EQ(shown.utf8, c.utf8);
        EXPECT_EQ(shown.length, c.length);
    }
}

/* A name of 29 bytes filled its field and may have been cut inside a
** character: that character is dropped, not shown broken, when the rest
** is UTF-8; and only at the field's end. */
TEST(NameDisplay, ACharacterCutByTheFieldIsDropped)
{
    const std::string e2 = "\xC3\x89";
    const std::string euro = "\xE2\x82\xAC";
    const NameCase cases[] = {
        { e2 + std::string(26, 'S') + "\xC3", PAGE_CHARSET_NONE, true, 28 },
        { e2 + std::string(26, 'S') + "\xC3", PAGE_CHARSET_UTF8, true, 28 },
        { e2 + std::string(26, 'S') + "\xC3", PAGE_CHARSET_OTHER, false, 29 },
        { e2 + std::string(25, 'S') + "\xC3", PAGE_CHARSET_NONE, false, 28 },   /* 28 bytes: not cut */
        { euro + std::string(24, 'S') + "\xE2\x82", PAGE_CHARSET_NONE, true, 27 },
        { e2 + std::string(24, 'S') + "\xF0\x9F\x98", PAGE_CHARSET_NONE, true, 26 },
        { e2 + std::string(25, 'S') + "\xE0\x80", PAGE_CHARSET_NONE, false, 29 },  /* E0 80 starts nothing */
        { e2 + std::string(25, 'S') + "\xED\xA0", PAGE_CHARSET_NONE, false, 29 },  /* a surrogate's start */
        { e2 + std::string(26, 'S') + "\x89", PAGE_CHARSET_NONE, false, 29 },
        { e2 + std::string(27, 'S'), PAGE_CHARSET_NONE, true, 29 },              /* whole */
        /* Only the cut character held 8 bits: with no charset nothing says
        ** UTF-8, so the name shows as it is; a UTF-8 page loses the byte. */
        { ASCII28 + "\xC3", PAGE_CHARSET_NONE, false, 29 },
        { ASCII28 + "\xC3", PAGE_CHARSET_UTF8, true, 28 },
        { "\xFF" + std::string(26, 'S') + "\xE2\x82", PAGE_CHARSET_UTF8, true, 27 },
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE("name of " + std::to_string(c.name.size()) + " bytes, charset " + std::to_string((int)c.charset));
        NameText shown = NameDisplay(c.name.c_str(), NAME_FIELD, c.charset);
        EXPECT_EQ(shown.utf8, c.utf8);
        EXPECT_EQ(shown.length, c.length);
    }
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
