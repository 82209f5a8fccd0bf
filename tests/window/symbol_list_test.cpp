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

}  // namespace
