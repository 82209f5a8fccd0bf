/*
** The symbols box's text to the symbol list the request carries.  Every
** list is written into a buffer followed by guard bytes, so that a write
** past the size given shows as a changed guard.
*/
#include "symbol_list.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

const char GUARD = '#';
const size_t GUARD_BYTES = 8;

/* The list JoinSymbols writes for typed into a list of size bytes; fails
** the test if it wrote past them or left the list unterminated. */
std::string Join(const std::string& typed, size_t size)
{
    std::vector<char> list(size + GUARD_BYTES, GUARD);
    JoinSymbols(typed.c_str(), list.data(), size);
    for (size_t k = size; k < list.size(); k++)
        EXPECT_EQ(list[k], GUARD) << "written past the list's " << size << " bytes";
    const char* end = static_cast<const char*>(memchr(list.data(), '\0', size));
    if (end == nullptr) {
        ADD_FAILURE() << "no NUL in the list's " << size << " bytes";
        return std::string();
    }
    return std::string(list.data(), (size_t)(end - list.data()));
}

struct JoinCase {
    std::string typed;
    std::string list;
};

/* Each typed text joins into a list no larger than typed itself (its length
** and the NUL), which is what the dialog relies on. */
TEST(JoinSymbols, JoinsThePiecesBetweenSeparators)
{
    const JoinCase cases[] = {
        { "IBM JAVLX", "IBM+JAVLX" },
        { "ibm, abc,,  t", "ibm+abc+t" },
        { " , ", "" },
        { "", "" },
        { "IBM", "IBM" },
        { "IBM\tJAVLX", "IBM+JAVLX" },
        { "\t IBM \t,\t T\t", "IBM+T" },             /* runs of all three, at both ends */
        { ",,IBM,,", "IBM" },
        { "iBm JaVlx", "iBm+JaVlx" },                 /* letter case as typed */
        { "A&B #C%D", "A&B+#C%D" },                   /* URL characters as typed */
        { "IBM;T.X\nY\rZ+Q", "IBM;T.X\nY\rZ+Q" },     /* no other separator */
        { "\xC4\xD6 \xE9", "\xC4\xD6+\xE9" },         /* 8-bit characters kept */
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        EXPECT_EQ(Join(c.typed, c.typed.size() + 1), c.list);
    }
}

/* The most the dialog reads from the box fits a list as long as typed, even
** with one separator between every two letters, where each '+' takes the
** place of a single separator and the list is exactly as long as typed. */
TEST(JoinSymbols, ATypedTextOf149CharactersFits)
{
    const size_t typedMax = 149;
    std::string letters(typedMax, 'Q');
    EXPECT_EQ(Join(letters, typedMax + 1), letters);

    std::string alternating;   /* "A,B,C,..." */
    std::string joined;
    for (size_t k = 0; k < typedMax; k++) {
        char c = k % 2 == 0 ? (char)('A' + k / 2 % 26) : ',';
        alternating += c;
        joined += c == ',' ? '+' : c;
    }
    EXPECT_EQ(Join(alternating, typedMax + 1), joined);

    std::string spaced = "  " + std::string(typedMax - 4, 'Z') + "  ";
    EXPECT_EQ(Join(spaced, typedMax + 1), std::string(typedMax - 4, 'Z'));
}

/* A list smaller than the result holds the result's first size - 1
** characters and the NUL, whatever the size; nothing goes past it. */
TEST(JoinSymbols, ASmallListHoldsAPrefixOfTheResult)
{
    const JoinCase cases[] = {
        { "IBM JAVLX", "IBM+JAVLX" },
        { " ,ibm, abc,,  t\t", "ibm+abc+t" },
    };
    for (const JoinCase& c : cases) {
        for (size_t size = 1; size <= c.list.size() + 1; size++) {
            SCOPED_TRACE("typed '" + c.typed + "', size " + std::to_string(size));
            EXPECT_EQ(Join(c.typed, size), c.list.substr(0, size - 1));
        }
    }
}

TEST(CountSymbols, CountsThePiecesBetweenRunsOfPlus)
{
    const struct {
        const char* list;
        size_t      count;
    } cases[] = {
        { "IBM+JAVLX", 2 }, { "", 0 }, { "+", 0 }, { "++", 0 }, { "IBM", 1 },
        { "+IBM++T+", 2 }, { "A+B+C+D+E+F+G+H+I+J+K+L", 12 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(CountSymbols(c.list), c.count);
    }
}

/* The lead bytes of code page 932, as the system gives them. */
const unsigned char DOUBLE_BYTE_LEADS[] = { 0x81, 0x9F, 0xE0, 0xFC, 0, 0 };

struct CutCase {
    std::string text;
    size_t      maxBytes;
    std::string kept;
};

/* The box's text cut to what the command reads: in a single-byte code
** page the first maxBytes bytes, in a double-byte one never half a
** character. */
TEST(CutToWholeCharacters, KeepsWholeCharactersWithinTheLimit)
{
    const std::string kanji = "\x88\x9F";          /* one character, two bytes */
    const std::string text160 = "IBM " + std::string(156, 'X');
    const CutCase singleByte[] = {
        { text160, 149, text160.substr(0, 149) },
        { "IBM", 149, "IBM" },
        { "", 149, "" },
        { "\x88\x9F\x88", 2, "\x88\x9F" },        /* no lead bytes: bytes */
        { "\x88\x9F\x88", 1, "\x88" },
    };
    for (const CutCase& c : singleByte) {
        SCOPED_TRACE("single-byte, " + std::to_string(c.maxBytes));
        std::string text = c.text;
        EXPECT_EQ(CutToWholeCharacters(&text[0], c.maxBytes, NULL, 0), c.kept.size());
        EXPECT_STREQ(text.c_str(), c.kept.c_str());
    }

    std::string kanji73;
    for (int k = 0; k < 73; k++)
        kanji73 += kanji;
    const std::string kanji74 = kanji73 + kanji, kanji75 = kanji74 + kanji;
    const CutCase doubleByte[] = {
        { "A" + kanji75, 149, "A" + kanji74 },      /* 1 + 148 bytes */
        { "AB" + kanji75, 149, "AB" + kanji73 },    /* the 74th would straddle byte 149 */
        { kanji + "A", 2, kanji },
        { kanji + "A", 1, "" },
        { "A\x88", 2, "A\x88" },                              /* a lead byte at the end stands alone */
        { "\xE0\x40\xFC\x40\xA0", 4, "\xE0\x40\xFC\x40" },  /* both ranges; 0xA0 is single */
        { "\xA0\xA0\xA0", 2, "\xA0\xA0" },
    };
    for (const CutCase& c : doubleByte) {
        SCOPED_TRACE("double-byte, " + std::to_string(c.maxBytes) + ", " + std::to_string(c.text.size()) + " bytes");
        std::string text = c.text;
        EXPECT_EQ(CutToWholeCharacters(&text[0], c.maxBytes, DOUBLE_BYTE_LEADS, sizeof(DOUBLE_BYTE_LEADS)),
                  c.kept.size());
        EXPECT_STREQ(text.c_str(), c.kept.c_str());
    }

    /* Ranges that fill their array end there, without a pair of zeros. */
    const unsigned char full[] = { 0x81, 0x9F };
    std::string text = kanji + "A";
    EXPECT_EQ(CutToWholeCharacters(&text[0], 1, full, sizeof(full)), 0u);
}

/* Where the ANSI code page is UTF-8: 148 letters and an E acute (two
** bytes) are read as the letters alone, never with half the E. */
TEST(CutToWholeUtf8, KeepsWholeCharactersWithinTheLimit)
{
    const std::string e2 = "\xC3\x89", euro = "\xE2\x82\xAC", grin = "\xF0\x9F\x98\x80";
    const std::string letters148(148, 'A'), letters147(147, 'A'), letters146(146, 'A');
    const CutCase cases[] = {
        { letters148 + e2, 149, letters148 },
        { letters147 + e2, 149, letters147 + e2 },           /* ends on the limit */
        { letters147 + e2 + "B", 149, letters147 + e2 },
        { letters147 + euro, 149, letters147 },
        { letters146 + euro, 149, letters146 + euro },
        { letters146 + grin, 149, letters146 },
        { letters146 + "B" + grin, 149, letters146 + "B" },
        { "IBM " + e2, 149, "IBM " + e2 },                   /* shorter than the limit: whole */
        { "", 149, "" },
        { e2, 1, "" },
        { grin + grin, 5, grin },
        { std::string(160, 'X'), 149, std::string(149, 'X') },
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.text.size()) + " bytes, cut at " + std::to_string(c.maxBytes));
        std::string text = c.text;
        EXPECT_EQ(CutToWholeUtf8(&text[0], c.maxBytes), c.kept.size());
        EXPECT_STREQ(text.c_str(), c.kept.c_str());
    }
}

}  // namespace
