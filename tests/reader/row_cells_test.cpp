/*
** Table rows to their label and value texts.
*/
#include "reader.h"

#include <gtest/gtest.h>
#include <string.h>
#include <string>

struct RowCase {
    std::string row;
    bool split;
    const char* label;
    const char* value;
};

/* Each row split into 200-byte texts that start out as "junk": a row that
** is not a label row must leave them empty all the same. */
template <size_t N>
static void CheckRowCases(const RowCase (&cases)[N])
{
    for (const RowCase& c : cases) {
        SCOPED_TRACE("row '" + c.row + "'");
        char label[200] = "junk", value[200] = "junk";
        EXPECT_EQ(SplitRowCells(c.row.c_str(), label, sizeof label, value, sizeof value), c.split);
        EXPECT_STREQ(label, c.label);
        EXPECT_STREQ(value, c.value);
    }
}

TEST(SplitRowCells, SplitsARowOfExactlyTwoCellsWithAttributes)
{
    static const RowCase cases[] = {
        { "<tr><td class=\"l\">Last Trade:</td><td class=\"v\"><big><b>84.23</b></big></td>", true, "Last Trade:", "84.23" },
        { "<td a>Day's Range:</td><td b>83.90 - 84.85</td>", true, "Day's Range:", "83.90 - 84.85" },
        { "<td a> Open: </td><td b>84.00</td>", true, " Open: ", "84.00" },
        { "<td a>Div &amp; Yield:</td><td b>0.72&nbsp;(0.85%)</td>", true, "Div & Yield:", "0.72 (0.85%)" },
        /* a '<td>' cell is not counted; its text joins the cell around it */
        { "<td a>Open:<td>x</td><td b>84.00</td><td>y</td>", true, "Open:x", "84.00y" },
        { "<TD a>Open:</TD><td b>84.00</td><td c>z</td>", true, "Open:", "84.00z" },
        { "<td a>Open:</td><td b></td>", true, "Open:", "" },
        /* not label rows */
        { "<tr><td>Open:</td><td>84.00</td></tr>", false, "", "" },
        { "<td a>Open:</td>", false, "", "" },
        { "<td a>Open:</td><td b>84.00</td><td c>x</td>", false, "", "" },
        { "<TD a>Open:</TD><td b>84.00</td>", false, "", "" },
        { "<td a>Open:</td><TD b>84.00</TD>", false, "", "" },
        { "", false, "", "" },
    };
    CheckRowCases(cases);
}

TEST(SplitRowCells, FailsWhenATextDoesNotFitAndKeepsWhatWasWritten)
{
    char label[8], value[8];

    EXPECT_TRUE(SplitRowCells("<td a>Open:</td><td b>1234567</td>", label, sizeof label, value, sizeof value));
    EXPECT_STREQ(value, "1234567");

    EXPECT_FALSE(SplitRowCells("<td a>Open:</td><td b>12345678</td>", label, sizeof label, value, sizeof value));
    EXPECT_STREQ(label, "Open:");
    EXPECT_STREQ(value, "");

    EXPECT_FALSE(SplitRowCells("<td a>Prev Close:</td><td b>1</td>", label, sizeof label, value, sizeof value));
    EXPECT_STREQ(label, "");
    EXPECT_STREQ(value, "");
}

TEST(SplitRowCells, CutsACellAt499CharactersOfMarkup)
{
    char label[200], value[200];
    /* a cell tag of 500 characters: the cut at 499 leaves it open */
    std::string row = "<td " + std::string(495, 'a') + ">Open:</td><td b>84.00</td>";
    EXPECT_TRUE(SplitRowCells(row.c_str(), label, sizeof label, value, sizeof value));
    EXPECT_STREQ(label, "");    /* the cut leaves the tag open */

    row = "<td a>Open:</td><td b>" + std::string(495, ' ') + std::string(100, '7') + "</td>";
    EXPECT_TRUE(SplitRowCells(row.c_str(), label, sizeof label, value, sizeof value));
    EXPECT_STREQ(value, " ");   /* the blanks collapse, the digits are past the cut */

    row = "<td a>Open:</td><td b>" + std::string(300, '7') + "</td>";
    EXPECT_FALSE(SplitRowCells(row.c_str(), label, sizeof label, value, sizeof value));
    EXPECT_STREQ(value, "");
}

/* After the second cell tag only exact "<td " tags are counted: one in any
** other case leaves a two-cell row a label row, and its text joins the value. */
TEST(SplitRowCells, CountsOnlyExactCaseTagsAfterTheSecond)
{
    static const RowCase cases[] = {
        { "<td a>Open:</td><td b>84.00</td><TD c>z</td>", true, "Open:", "84.00z" },
        { "<td a>Open:</td><td b>84.00</td><tD c>z</td>", true, "Open:", "84.00z" },
        { "<td a>Open:</td><td b>84.00</td><Td c>z</td>", true, "Open:", "84.00z" },
        { "<td a>Open:</td><td b>84.00</td><TD c>z<td d>w", false, "", "" },
    };
    CheckRowCases(cases);
}
