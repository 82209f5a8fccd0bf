/*
** A whole page to rows: completeness, sections, symbol matching, and what
** the block reader's in-place cutting leaves for later symbols.
*/
#include "page_files.h"
#include "quote_sink.h"
#include "reader.h"
#include "record_checks.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <time.h>

class PageScan : public RowsTest {
protected:
    /* Scan a page for a symbol list; returns the number of rows, and keeps
    ** whether the scan stopped at its budget in stopped. */
    size_t Scan(const std::string& page, const std::string& symbolList)
    {
        std::vector<char> list = WritableText(symbolList);

        stopped = ScanQuotePage(page.c_str(), list.data());
        return ReceivedRows().size();
    }

    bool stopped = false;
};

#define START_MARKER "<input type=\"hidden\" name=\"s\" value=\""

static QuoteRecord NamedRecord(const char* symbol, const char* name)
{
    QuoteRecord want = UnsetRecord();

    want.status = 0;
    strcpy(want.symbol, symbol);
    strcpy(want.name, name);
    return want;
}

struct CompletenessCase {
    const char* page;
    int incomplete;
};

TEST(IsPageIncomplete, NeedsAClosingHtmlOrBodyTagInAnyCase)
{
    static const CompletenessCase cases[] = {
        { "<html><body>x</body></html>", 0 },
        { "x</html>", 0 },
        { "x</BODY>", 0 },
        { "x</HtMl>y", 0 },
        { "<html><body>x", 1 },
        { "</html", 1 },
        { "< /html>", 1 },
        { "", 1 },
    };
    for (const CompletenessCase& c : cases) {
        SCOPED_TRACE(std::string("page '") + c.page + "'");
        EXPECT_EQ(IsPageIncomplete(c.page), c.incomplete);
    }
    EXPECT_EQ(IsPageIncomplete(nullptr), 1);
    const std::string page = "x</BODY>";
    std::string copy = page;
    IsPageIncomplete(copy.c_str());
    EXPECT_EQ(copy, page);
}

TEST_F(PageScan, ReadsTheOneSectionOfAWholePage)
{
    ASSERT_EQ(Scan(LoadPage("page_one_section.html"), "IBM"), 1u);
    QuoteRecord want = NamedRecord("IBM", "ACME TOOL CO");
    want.last = 84.5f;
    ExpectSameRecord(ReceivedRows()[0], want);
}

TEST_F(PageScan, RejectsAPageCutShort)
{
    EXPECT_EQ(Scan(LoadPage("page_one_section_cut.html"), "IBM"), 0u);
}

TEST_F(PageScan, RejectsAPageWithoutSections)
{
    EXPECT_EQ(Scan("<html><td>&nbsp;<b>ACME</b>(EX:IBM)<tr><td a>Last Trade:</td><td b>1.5</td></tr>"
                   "...</a></b></html>", "IBM"), 0u);
}

TEST_F(PageScan, ReadsSectionsInPageOrderByAnyOfThreePatterns)
{
    std::string before = TodayText();
    ASSERT_EQ(Scan(LoadPage("page_three_sections.html"), "^XMI+ABC+IBM"), 3u);
    std::string after = TodayText();

    QuoteRecord ibm = NamedRecord("IBM", "ACME TOOL CO");      /* ':IBM)' */
    strcpy(ibm.date, "11/5");
    strcpy(ibm.time, "16:30");
    ibm.last = 84.23f;
    ibm.change = -(double)0.27f;
    ibm.prevClose = 84.5f;
    ibm.volume = 5012300;
    ExpectSameRecord(ReceivedRows()[0], ibm);

    QuoteRecord fund = NamedRecord("ABC", "ABC GROWTH FUND");  /* ':ABC.' in ':ABC.D)' */
    strcpy(fund.date, "11/4");
    strcpy(fund.time, "16:30");
    fund.last = 12.34f;
    ExpectSameRecord(ReceivedRows()[1], fund);

    QuoteRecord index = NamedRecord("^XMI", "EXAMPLE MARKET INDEX");  /* '>More on ^XMI..' */
    const char* date = ReceivedRows()[2].date;
    EXPECT_TRUE(date == before || date == after) << date;
    strcpy(index.date, date);
    strcpy(index.time, "16:01");
    index.last = 10453.92f;        /* the thousands separator before the point */
    index.change = 31.04f;
    index.prevClose = 10422.88f;
    ExpectSameRecord(ReceivedRows()[2], index);
}

TEST_F(PageScan, MatchesSymbolsIgnoringCaseAndKeepsTheRequestedSpelling)
{
    ASSERT_EQ(Scan(LoadPage("page_one_section.html"), "ibm"), 1u);
    EXPECT_STREQ(ReceivedRows()[0].symbol, "ibm");
    EXPECT_STREQ(ReceivedRows()[0].name, "ACME TOOL CO");
}

struct ListCase {
    const char* symbolList;
    size_t rows;
};

TEST_F(PageScan, SplitsTheSymbolListAtPlusSigns)
{
    static const ListCase cases[] = {
        { "", 0 },
        { "+++", 0 },
        { "++IBM++", 1 },
        { "AAA+IBM+BBB", 1 },
        { "IB", 0 },            /* ':IB)' is not in ':IBM)' */
        { "S1+S2+S3+S4+S5+S6+S7+S8+S9+IBM", 1 },
        { "S1+S2+S3+S4+S5+S6+S7+S8+S9+S10+IBM", 0 },   /* only ten are looked for */
    };
    std::string page = LoadPage("page_one_section.html");
    for (const ListCase& c : cases) {
        SCOPED_TRACE(std::string("list '") + c.symbolList + "'");
        ReceivedRows().clear();
        EXPECT_EQ(Scan(page, c.symbolList), c.rows);
    }
}

TEST_F(PageScan, LooksForALongSymbolByItsFirst14Characters)
{
    std::string page = LoadPage("page_long_symbol.html");
    QuoteRecord want = NamedRecord("ABCDEFGHI", "LONG SYMBOL TRUST");   /* cut to 9 */
    want.last = 3.0f;

    ASSERT_EQ(Scan(page, "ABCDEFGHIJKLMNOPQRST"), 1u);
    ExpectSameRecord(ReceivedRows()[0], want);

    ReceivedRows().clear();
    ASSERT_EQ(Scan(page, "ABCDEFGHIJKLMN" + std::string(186, 'Q')), 1u);
    ExpectSameRecord(ReceivedRows()[0], want);

    ReceivedRows().clear();
    EXPECT_EQ(Scan(page, "ABCDEFGHIJKLM"), 0u);
    EXPECT_EQ(Scan(page, std::string(200, 'Z') + "+" + std::string(5000, '+')), 0u);
}

TEST_F(PageScan, ReadsTheSameSymbolAgainAgainstTheCutSection)
{
    /* The second read sees the section up to its first row end, the name
    ** row, and so does every later one. */
    ASSERT_EQ(Scan(LoadPage("page_three_sections.html"), "IBM+IBM+ibm"), 3u);
    EXPECT_EQ(ReceivedRows()[0].last, (double)84.23f);
    ExpectSameRecord(ReceivedRows()[1], NamedRecord("IBM", "ACME TOOL CO"));
    ExpectSameRecord(ReceivedRows()[2], NamedRecord("ibm", "ACME TOOL CO"));

    /* Here the first row end comes before the name: no second row, nor any later. */
    ReceivedRows().clear();
    ASSERT_EQ(Scan(LoadPage("page_first_row_name.html"), "IBM+IBM+IBM"), 1u);
    QuoteRecord want = NamedRecord("IBM", "ACME TOOL CO");
    want.last = 84.23f;        /* the row before the name counts */
    want.open = 84.0f;
    ExpectSameRecord(ReceivedRows()[0], want);

    /* A section without row ends is read whole each time. */
    ReceivedRows().clear();
    ASSERT_EQ(Scan(START_MARKER "Q\">:Q)<td>&nbsp;<b>N CO</b><tr><td a>Last Trade:<td b>2...</a></b></html>",
                   "Q+Q+Q"), 3u);
    want = NamedRecord("Q", "N CO");
    want.last = 2.0f;
    for (const QuoteRecord& row : ReceivedRows())
        ExpectSameRecord(row, want);
}

TEST_F(PageScan, ReadsASectionOncePerSymbolItMentions)
{
    ASSERT_EQ(Scan(LoadPage("page_shared_section.html"), "AAA+BBB+CCC+DDD"), 3u);
    QuoteRecord aaa = NamedRecord("AAA", "TWIN HOLDINGS");
    aaa.last = 12.5f;
    aaa.volume = 1000;
    ExpectSameRecord(ReceivedRows()[0], aaa);
    /* BBB is named before the first row end: a row with the name only */
    ExpectSameRecord(ReceivedRows()[1], NamedRecord("BBB", "TWIN HOLDINGS"));
    QuoteRecord ccc = NamedRecord("CCC", "CCC CORP");
    ccc.last = 7.25f;
    ExpectSameRecord(ReceivedRows()[2], ccc);
    /* DDD is named only past the first row end, which CCC's read cut off */

    ReceivedRows().clear();
    ASSERT_EQ(Scan(LoadPage("page_shared_section.html"), "DDD"), 1u);
    QuoteRecord ddd = NamedRecord("DDD", "CCC CORP");
    ddd.last = 7.25f;
    ExpectSameRecord(ReceivedRows()[0], ddd);
}

TEST_F(PageScan, StopsAtTheFirstStartMarkerWithoutAnEndMarker)
{
    ASSERT_EQ(Scan(LoadPage("page_no_end_marker.html"), "IBM+AAA+BBB"), 1u);
    EXPECT_STREQ(ReceivedRows()[0].symbol, "IBM");
}

TEST_F(PageScan, LetsASectionRunPastTheNextStartMarker)
{
    std::string page = LoadPage("page_overlapping.html");

    /* AAA's section has no end of its own: it runs to BBB's end */
    ASSERT_EQ(Scan(page, "AAA"), 1u);
    QuoteRecord want = NamedRecord("AAA", "BBB CORP");
    want.last = 2.0f;
    ExpectSameRecord(ReceivedRows()[0], want);

    ReceivedRows().clear();
    ASSERT_EQ(Scan(page, "BBB"), 2u);
    strcpy(want.symbol, "BBB");
    ExpectSameRecord(ReceivedRows()[0], want);
    ExpectSameRecord(ReceivedRows()[1], want);
}

/* A start marker with neither an end marker nor another start after it
** opens no section, after sections that did end. */
TEST_F(PageScan, ReadsNothingFromALastStartWithoutAnEnd)
{
    const std::string ended = START_MARKER "AAA\">(X:AAA)<td>&nbsp;<b>A CO</b>...</a></b>";
    const std::string open = START_MARKER "IBM\">(X:IBM)<td>&nbsp;<b>I CO</b></body></html>";

    EXPECT_EQ(Scan(open, "IBM"), 0u);
    ASSERT_EQ(Scan(ended + open, "AAA+IBM"), 1u);
    EXPECT_STREQ(ReceivedRows()[0].symbol, "AAA");
}

/* A pattern must lie wholly in the section: the third dot of the end
** marker is not the section's, in a section of its own or in one that
** begins inside another. */
TEST_F(PageScan, MatchesOnlyPatternsThatEndInsideTheSection)
{
    const std::string name = "<td>&nbsp;<b>N CO</b>";
    static const struct {
        const char* starts;     /* start markers' values, ">" closing each */
        const char* tail;
        const char* symbols;
        size_t rows;
    } cases[] = {
        { "AB", ">More on AB...</a></b>", "AB", 1 },
        { "AB", ">More on AB...</a></b>", "AB.", 0 },
        { "A", "(X:A...</a></b>", "A.", 1 },
        { "A", "(X:A...</a></b>", "A..", 0 },
        { "AB+AB", ">More on AB...</a></b>", "AB", 2 },
        { "AB+AB", ">More on AB...</a></b>", "AB.", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.starts) + " " + c.tail + " for " + c.symbols);
        std::string page;
        std::string starts = c.starts;
        for (size_t at = 0; at != std::string::npos;) {
            size_t plus = starts.find('+', at);
            page += START_MARKER + starts.substr(at, plus == std::string::npos ? plus : plus - at) + "\">";
            at = plus == std::string::npos ? plus : plus + 1;
        }
        ReceivedRows().clear();
        EXPECT_EQ(Scan(page + name + c.tail + "</html>", c.symbols), c.rows);
    }
}

/* Sections that share one end: a pattern found for an earlier section no
** longer counts for a section that starts after it, which is searched
** again from its own start. */
TEST_F(PageScan, LooksAgainForAPatternLeftBehindBySectionsThatShareAnEnd)
{
    const std::string first = START_MARKER "AB\">" START_MARKER "AB\">(X:AB)" START_MARKER "AB\">";
    const std::string end = "<td>&nbsp;<b>N CO</b>...</a></b></html>";

    EXPECT_EQ(Scan(first + end, "AB"), 2u);
    ReceivedRows().clear();
    EXPECT_EQ(Scan(first + "(X:AB)" + end, "AB"), 3u);
}

/* A section of a page around the scan's budget: its length, from its start
** marker up to the first two dots of its end marker; its name; whether the
** symbol Q is in it; and whether it holds the next section, whose end it
** then shares. */
struct BudgetSection {
    size_t      length;
    const char* name;
    bool        matched;
    bool        holdsNext;
};

static std::string BudgetPage(const std::vector<BudgetSection>& sections)
{
    std::string page = "<html><body>";

    for (size_t i = 0; i < sections.size(); i++) {
        const BudgetSection& s = sections[i];
        std::string head = std::string(START_MARKER "Q\">") + (s.matched ? ":Q)" : ":X)") +
                           "<td>&nbsp;<b>" + s.name + "</b>";
        size_t rest = s.holdsNext ? sections[i + 1].length : 2;   /* the dots it keeps */

        page += head + std::string(s.length - head.size() - rest, ' ');
        if (!s.holdsNext)
            page += "...</a></b>";
    }
    return page + "</html>";
}

/* Every page whose matched sections add up to no more than the budget gives
** all its rows; at the first matched section that would pass it the scan
** stops, keeps the rows it has added, and says so. */
TEST_F(PageScan, StopsAtTheMatchedSectionThatWouldPassItsBudget)
{
    const size_t quarter = PAGE_SCAN_BUDGET / 4;
    static const bool Q = true, X = false;
    const struct {
        const char* what;
        std::vector<BudgetSection> sections;
        const char* symbols;
        std::vector<std::string> names;
        bool stopped;
    } cases[] = {
        { "four sections that fill it", { { quarter, "S0", Q, false }, { quarter, "S1", Q, false },
          { quarter, "S2", Q, false }, { quarter, "S3", Q, false } }, "Q", { "S0", "S1", "S2", "S3" }, false },
        { "one byte under it", { { quarter, "S0", Q, false }, { quarter, "S1", Q, false },
          { quarter, "S2", Q, false }, { quarter - 1, "S3", Q, false } }, "Q", { "S0", "S1", "S2", "S3" }, false },
        { "one byte over it", { { quarter, "S0", Q, false }, { quarter, "S1", Q, false },
          { quarter, "S2", Q, false }, { quarter + 1, "S3", Q, false } }, "Q", { "S0", "S1", "S2" }, true },
        { "an unmatched section counts for nothing", { { 2 * quarter, "S0", Q, false },
          { 4 * quarter, "U", X, false }, { 2 * quarter, "S2", Q, false } }, "Q", { "S0", "S2" }, false },
        { "no section after the stop, though it would fit", { { 4 * quarter - 200, "S0", Q, false },
          { 201, "S1", Q, false }, { 100, "S2", Q, false } }, "Q", { "S0" }, true },
        { "a section read for two symbols counts once", { { 2 * quarter, "S0", Q, false },
          { 2 * quarter, "S1", Q, false } }, "Q+Q", { "S0", "S0", "S1", "S1" }, false },
        { "sections sharing an end, within it", { { 3 * quarter, "S0", Q, true },
          { quarter, "S1", Q, false } }, "Q", { "S0", "S1" }, false },
        { "sections sharing an end, past it", { { 3 * quarter + 1, "S0", Q, true },
          { quarter, "S1", Q, false } }, "Q", { "S0" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReceivedRows().clear();
        ASSERT_EQ(Scan(BudgetPage(c.sections), c.symbols), c.names.size());
        for (size_t r = 0; r < c.names.size(); r++) {
            EXPECT_STREQ(ReceivedRows()[r].symbol, "Q");
            EXPECT_EQ(ReceivedRows()[r].name, c.names[r]) << "row " << r;
        }
        EXPECT_EQ(stopped, c.stopped);
    }
}
