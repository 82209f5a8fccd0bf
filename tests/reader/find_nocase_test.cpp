/*
** ASCII case-insensitive search.
*/
#include "reader.h"

#include <gtest/gtest.h>
#include <string>

// The offset counts bytes from the start of the text: 3 for ":ibm)" in "abc:IBM)def", past "abc".
struct FindCase {
    const char* text;
    const char* pattern;
    long offset;                /* -1: not found */
};

TEST(FindNoCase, FindsTheFirstOccurrenceIgnoringAsciiCase)
{
    static const FindCase cases[] = {
        { "abc:IBM)def", ":ibm)", 3 },
        { "ABC:ibm)", ":IBM)", 3 },
        { "<TR><tr>", "<tr>", 0 },
        { "x</Tr>y</tr>", "</TR>", 1 },
        { "more on ibm..", ">More on IBM..", -1 },
        { "abc", "abcd", -1 },
        { "", "a", -1 },
        { "abc", "", 0 },       /* an empty pattern is at the start */
        { "", "", 0 },
        { "IB:IBM)", ":IB)", -1 },
        /* only A-Z/a-z fold: bytes above 0x7f, and '[' against '{', do not */
        { "caf\xc9", "caf\xe9", -1 },
        { "caf\xe9", "CAF\xe9", 0 },
        { "a[b", "A{B", -1 },
        { "@`", "@`", 0 },
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "', pattern '" + c.pattern + "'");
        const char* found = FindNoCase(c.text, c.pattern);
        // Comparing addresses, not characters, pins down which occurrence was found: "<tr>" in
        // "<TR><tr>" must give offset 0, not 4.
        if (c.offset < 0)
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_EQ(found, c.text + c.offset);
    }
}

TEST(FindNoCase, ReturnsAPositionInTheCallersTextOfALongPage)
{
    // The filler takes indexes 0 to 99999, so the tag begins at 100000.
    std::string page(100000, 'x');
    page += "<Input Type=";

    // Both c_str() calls give the same address because the page is not changed between them; a
    // pointer into a case-folded copy would fail here.
    EXPECT_EQ(FindNoCase(page.c_str(), "<input type="), page.c_str() + 100000);
}
