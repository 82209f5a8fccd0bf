/*
** One section to one record: the name, the label rows, the sign of the
** change, the hand-over to the quote list.
*/
#include "page_files.h"
#include "quote_sink.h"
#include "reader.h"
#include "record_checks.h"

#include <gtest/gtest.h>
#include <math.h>
#include <stdint.h>
#include <string.h>
#include <string>
#include <time.h>

class QuoteBlock : public RowsTest {
protected:
    /* Read one section for the symbol IBM; returns the number of rows. */
    size_t ReadSection(const std::string& section)
    {
        std::vector<char> text = WritableText(section);
        QuoteRecord record;

        InitQuote(&record);
        strcpy(record.symbol, "IBM");
        ReadQuoteBlock(text.data(), &record);
        return ReceivedRows().size();
    }
};

/* The record of IBM with the values a test then sets. */
static QuoteRecord IbmRecord(const char* name)
{
    QuoteRecord want = UnsetRecord();

    want.status = 0;
    strcpy(want.symbol, "IBM");
    strcpy(want.name, name);
    return want;
}

struct LabelRow {
    const char* label;
    const char* value;
};

/* A section with the name ACME TOOL CO and the given label rows. */
static std::string SectionWithRows(const LabelRow* rows, size_t count)
{
    std::string section = "<table><tr><td>&nbsp;<b>ACME TOOL CO</b> (NYSE:IBM)</td></tr>\n";

    for (size_t i = 0; i < count; i++)
        section += std::string("<tr><td class=\"label\">") + rows[i].label +
                   "</td><td class=\"value\"><b>" + rows[i].value + "</b></td></tr>\n";
    return section + "</table>";
}

TEST_F(QuoteBlock, ReadsEveryLabelOfAFullSection)
{
    ASSERT_EQ(ReadSection(LoadPage("block_stock.html")), 1u);
    QuoteRecord want = IbmRecord("ACME TOOL CO");
    strcpy(want.date, "11/5");
    strcpy(want.time, "16:30");
    want.last = 84.23f;
    want.change = -(double)0.27f;   /* below the previous close */
    want.open = 84.0f;
    want.dayHigh = 84.85f;
    want.dayLow = 83.9f;
    want.volume = 5012300;
    want.prevClose = 84.5f;
    want.yearHigh = 99.1f;
    want.yearLow = 71.85f;
    want.dividend = 0.72f;
    want.peRatio = 19.47f;
    want.yield = 0.85f;
    ExpectSameRecord(ReceivedRows()[0], want);
}

TEST_F(QuoteBlock, CutsTheSectionAtEveryRowEnd)
{
    std::string section = LoadPage("block_stock.html");
    std::vector<char> text = WritableText(section);
    QuoteRecord record;

    InitQuote(&record);
    ReadQuoteBlock(text.data(), &record);
    EXPECT_EQ(std::string(text.data()), section.substr(0, section.find("</tr>")));
    size_t rowEnds = 0;
    for (size_t at = section.find("</tr>"); at != std::string::npos; at = section.find("</tr>", at + 1)) {
        EXPECT_EQ(text[at], '\0');
        EXPECT_EQ(text[at + 1], '/');
        rowEnds++;
    }
    EXPECT_EQ(rowEnds, 12u);
}

TEST_F(QuoteBlock, DropsASectionWithoutTheNameMarker)
{
    std::string section = LoadPage("block_no_name.html");
    std::vector<char> text = WritableText(section);
    QuoteRecord record;

    InitQuote(&record);
    ReadQuoteBlock(text.data(), &record);
    EXPECT_TRUE(ReceivedRows().empty());
    EXPECT_EQ(std::string(text.data()), section);   /* not cut either */
}

TEST_F(QuoteBlock, AddsANameOnlyRowWithTheUnsetPrice)
{
    ASSERT_EQ(ReadSection(LoadPage("block_name_only.html")), 1u);
    ExpectSameRecord(ReceivedRows()[0], IbmRecord("ACME TOOL CO"));
}

TEST_F(QuoteBlock, ReadsOnlyRowsOfTwoCellsWithAttributesAndExactLabels)
{
    ASSERT_EQ(ReadSection(LoadPage("block_row_forms.html")), 1u);
    QuoteRecord want = IbmRecord("ACME TOOL CO");
    want.change = 1.5f;         /* a row before the name counts; no reference: not negated */
    want.last = 84.23f;         /* 'LAST TRADE:' matches, the '<TD ' row does not */
    want.dayHigh = 84.85f;      /* kept from the first Day's Range */
    want.dayLow = 83.95f;       /* replaced by the second */
    want.yearLow = 0.0;
    want.dividend = 0.0;
    want.yield = 0.0;
    want.peRatio = 0.0;
    ExpectSameRecord(ReceivedRows()[0], want);
}

TEST_F(QuoteBlock, RunsAnUnclosedRowToTheEndOfTheSection)
{
    ASSERT_EQ(ReadSection(LoadPage("block_unclosed_rows.html")), 1u);
    QuoteRecord want = IbmRecord("ACME TOOL CO");
    want.open = 84.0f;
    want.prevClose = 84.5f;     /* the last row alone has two cells to the end */
    want.change = 16384.0;      /* unread price below the reference: -16384 negated */
    ExpectSameRecord(ReceivedRows()[0], want);
}

struct SignCase {
    const char* name;
    LabelRow rows[4];
    size_t rowCount;
    double last;
    double change;
};

TEST_F(QuoteBlock, SignsTheChangeAgainstThePreviousCloseOrTheOpen)
{
    static const double unset = QUOTE_UNSET;
    static const SignCase cases[] = {
        { "below the previous close",
          { { "Change:", "0.27 (0.32%)" }, { "Prev Close:", "84.50" }, { "Last Trade:", "84.23" } }, 3,
          84.23f, -(double)0.27f },
        { "equal is not below",
          { { "Change:", "0.27 (0.32%)" }, { "Prev Close:", "84.50" }, { "Last Trade:", "84.50" } }, 3,
          84.5f, 0.27f },
        { "no previous close: below the open",
          { { "Change:", "0.27" }, { "Open:", "84.00" }, { "Last Trade:", "83.00" } }, 3,
          83.0f, -(double)0.27f },
        { "neither: compared with -16384",
          { { "Change:", "0.27" }, { "Last Trade:", "83.00" } }, 2,
          83.0f, 0.27f },
        { "no change row: -16384 negated",
          { { "Prev Close:", "84.50" }, { "Last Trade:", "84.23" } }, 2,
          84.23f, 16384.0 },
        { "no price row: -16384 is below",
          { { "Prev Close:", "84.50" }, { "Change:", "0.27" } }, 2,
          unset, -(double)0.27f },
        { "previous close N/A is 0, the open is not consulted",
          { { "Prev Close:", "N/A" }, { "Open:", "90.00" }, { "Change:", "0.27" }, { "Last Trade:", "84.23" } }, 4,
          84.23f, 0.27f },
        { "a signed change is negated too",
          { { "Change:", "-0.27" }, { "Prev Close:", "84.50" }, { "Last Trade:", "84.23" } }, 3,
          84.23f, 0.27f },
    };
    for (const SignCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReceivedRows().clear();
        ASSERT_EQ(ReadSection(SectionWithRows(c.rows, c.rowCount)), 1u);
        EXPECT_EQ(DoubleBits(ReceivedRows()[0].last), DoubleBits(c.last));
        EXPECT_EQ(DoubleBits(ReceivedRows()[0].change), DoubleBits(c.change));
    }
}

struct VolumeCase {
    const char* value;
    int32_t volume;
};

/* Volumes beyond 32 bits saturate at the field's ends. */
TEST_F(QuoteBlock, TruncatesTheVolumeInto32Bits)
{
    static const std::string nines(60, '9');
    static const std::string huge = nines + ".5", hugeNegative = "-" + nines + ".5";
    static const VolumeCase cases[] = {
        { "5,012,300", 5012300 },
        { "12.7", 12 },
        { "-12.7", -12 },
        { "N/A", 0 },
        { "2,147,483,520", 2147483520 },        /* the largest float below 2^31 */
        { "2,147,483,647", INT32_MAX },         /* reads 2^31 as a float */
        { "99999999999", INT32_MAX },
        { "-99999999999", INT32_MIN },
        { huge.c_str(), INT32_MAX },            /* reads as infinity */
        { hugeNegative.c_str(), INT32_MIN },
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(std::string("volume '") + c.value + "'");
        ReceivedRows().clear();
        LabelRow row = { "Volume:", c.value };
        ASSERT_EQ(ReadSection(SectionWithRows(&row, 1)), 1u);
        EXPECT_EQ(ReceivedRows()[0].volume, c.volume);
    }
}

struct SplitValueCase {
    LabelRow row;
    double low, high;           /* dayLow/dayHigh or dividend/yield */
};

TEST_F(QuoteBlock, SplitsRangesAndDividendWithYield)
{
    static const double unset = QUOTE_UNSET;
    static const SplitValueCase ranges[] = {
        { { "Day's Range:", "83.90 - 84.85" }, 83.9f, 84.85f },
        { { "Day's Range:", "N/A" }, 0.0, unset },
        { { "Day's Range:", "-84.85" }, 0.0, 84.85f },
        { { "Day's Range:", "83.90 - 84.85 - 86" }, 83.9f, -84.85f },
    };
    static const SplitValueCase dividends[] = {
        { { "Div &amp; Yield:", "0.72 (0.85%)" }, 0.72f, 0.85f },
        { { "Div &amp; Yield:", "N/A (N/A)" }, 0.0, 0.0 },
        { { "Div &amp; Yield:", "0.72" }, 0.72f, unset },
        { { "Div &amp; Yield:", "0.72 0.85%)" }, 0.72f, unset },
        { { "Div &amp; Yield:", "0.72 (0.85%" }, 0.72f, unset },
        { { "Div &amp; Yield:", "0.72 (0.85%) (3.1%)" }, 0.72f, 0.85f },
    };
    for (const SplitValueCase& c : ranges) {
        SCOPED_TRACE(std::string("range '") + c.row.value + "'");
        ReceivedRows().clear();
        ASSERT_EQ(ReadSection(SectionWithRows(&c.row, 1)), 1u);
        EXPECT_EQ(DoubleBits(ReceivedRows()[0].dayLow), DoubleBits(c.low));
        EXPECT_EQ(DoubleBits(ReceivedRows()[0].dayHigh), DoubleBits(c.high));
    }
    for (const SplitValueCase& c : dividends) {
        SCOPED_TRACE(std::string("dividend '") + c.row.value + "'");
        ReceivedRows().clear();
        ASSERT_EQ(ReadSection(SectionWithRows(&c.row, 1)), 1u);
        EXPECT_EQ(DoubleBits(ReceivedRows()[0].dividend), DoubleBits(c.low));
        EXPECT_EQ(DoubleBits(ReceivedRows()[0].yield), DoubleBits(c.high));
    }
}

TEST_F(QuoteBlock, SendsEveryPriceLabelToLastAndTheLastRowWins)
{
    static const LabelRow rows[] = {
        { "Last Trade:", "1.00" }, { "Index Value:", "10,453.92" }, { "Net Asset Value:", "12.34" },
        { "index value:", "7" },
    };
    for (size_t count = 1; count <= 4; count++) {
        SCOPED_TRACE(rows[count - 1].label);
        ReceivedRows().clear();
        ASSERT_EQ(ReadSection(SectionWithRows(rows, count)), 1u);
        static const double lasts[] = { 1.0f, 10453.92f, 12.34f, 7.0f };
        EXPECT_EQ(ReceivedRows()[0].last, lasts[count - 1]);
    }
}

TEST_F(QuoteBlock, KeepsHostileValuesInsideTheirFields)
{
    ASSERT_EQ(ReadSection(LoadPage("block_hostile.html")), 1u);
    const QuoteRecord& got = ReceivedRows()[0];
    QuoteRecord want = IbmRecord("THE VERY LONG NAME OF A HOLDI");   /* cut to 29 */
    strcpy(want.date, got.date);    /* today; checked by the trade time tests */
    strcpy(want.time, "2147483635:2");
    want.last = HUGE_VAL;
    want.volume = INT32_MIN;
    want.open = 2147483648.0f;      /* every group saturated */
    want.peRatio = 1.0f;            /* groups past the tenth ignored */
    want.prevClose = 1.5f;          /* the long entity is dropped */
    ExpectSameRecord(got, want);    /* the 271-digit range is skipped: too long */
    EXPECT_EQ(strlen(got.name), sizeof got.name - 1);
}

/* Rows after the first one without a "</tr>" all run to the end of the
** section: each is a label row when exactly two exact-case cell tags lie at
** or after its own first cell tag, its label up to the next cell tag in any
** case, its value the rest of the section. */
TEST_F(QuoteBlock, DecidesEveryUnclosedRowByTheTextToTheEnd)
{
    static const struct {
        const char* rows;
        double open, prevClose, change;
    } cases[] = {
        /* bare rows share the label row after them */
        { "<tr><tr><tr><td a>Open:</td><td b>1</td>", 1.0f, QUOTE_UNSET, 16384.0 },
        /* the first row sees four exact tags, the second two */
        { "<tr><td a>Open:</td><td b>1</td><tr><td a>Prev Close:</td><td b>2</td>", QUOTE_UNSET, 2.0f, 16384.0 },
        /* the label ends at a '<TD ', which is not counted */
        { "<tr><td a>Open:<TD b>1<td c>x", 1.0f, QUOTE_UNSET, 16384.0 },
        /* a last bare row has no cell tag at all */
        { "<tr><td a>Open:</td><td b>1</td><tr>", 1.0f, QUOTE_UNSET, 16384.0 },
        /* one exact tag, or three: no label row */
        { "<tr><td a>Open:<TD b>1", QUOTE_UNSET, QUOTE_UNSET, QUOTE_UNSET },
        { "<tr><td a>Open:</td><td b>1</td><td c>2</td>", QUOTE_UNSET, QUOTE_UNSET, QUOTE_UNSET },
        /* the second row has one exact tag of its own, and a '<TD ' */
        { "<tr><td a>Prev Close:</td><td b>2</td><tr><td c>Open:<TD d>5", QUOTE_UNSET, QUOTE_UNSET, QUOTE_UNSET },
        /* two label rows whose first tags are '<TD ': each value runs on
        ** through the later row ("Change:12"), the second row's label
        ** ends at the first exact tag */
        { "<tr><TD a>Open:<tr><TD b>Change:<td c>1<td d>2", 12.0f, QUOTE_UNSET, -12.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        ReceivedRows().clear();
        std::string section = "<table><tr><td>&nbsp;<b>ACME TOOL CO</b> (NYSE:IBM)</td></tr>\n";
        ASSERT_EQ(ReadSection(section + c.rows), 1u);
        QuoteRecord want = IbmRecord("ACME TOOL CO");
        want.open = c.open;
        want.prevClose = c.prevClose;
        want.change = c.change;
        ExpectSameRecord(ReceivedRows()[0], want);
    }

    /* A value that does not fit its 200 bytes is not read, here as well. */
    ReceivedRows().clear();
    std::string section = "<table><tr><td>&nbsp;<b>ACME TOOL CO</b> (NYSE:IBM)</td></tr>\n";
    ASSERT_EQ(ReadSection(section + "<tr><td a>Open:<td b>" + std::string(300, '7')), 1u);
    ExpectSameRecord(ReceivedRows()[0], IbmRecord("ACME TOOL CO"));
}
