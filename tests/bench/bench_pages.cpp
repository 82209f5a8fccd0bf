/*
** bench_pages.cpp -- the realistic page and the hostile layouts.
**
** The realistic page follows the quote server's layout as the reader
** relies on it: a hidden input named s opens each section, the symbol
** stands as "(EXCHANGE:SYMBOL)", the name follows "<td>&nbsp;<b>", the
** figures are two-cell rows with class attributes, and the section ends
** with the "More on SYMBOL..." link; around that, the headlines and
** navigation that make up most of a real page's bytes.
*/
#include "bench_pages.h"

#include <stdio.h>

// The marker stops right after the opening quote of the value, so AppendSection can add the bare
// symbol and then the closing quote. START_Q spells out the same text with Q filled in; the two
// must change together.
static const char kStart[] = "<input type=\"hidden\" name=\"s\" value=\"";
// Ends both kinds of page. HostilePage counts it as part of the tail, so it falls within the
// requested size.
static const char kClose[] = "</body></html>\n";

/* Headlines per section: with them a section is about 10 KB, as on the
** real page, where the news links outweigh the figures. */
#define HEADLINES_PER_SECTION 64

// Both texts go into the row as raw HTML, so a value may carry tags, and an ampersand must be
// written as an entity, as in "Div &amp; Yield:".
struct Figure {
    const char* label;
    const char* value;
};

// A quote may fill fewer than 12 figures: the rest are zero-initialised, and the first NULL label
// ends the rows in AppendSection.
struct Quote {
    const char* symbol;
    const char* name;
    const char* exchange;
    Figure figures[12];
};

// The entries vary what the reader must parse: fractions, thousands commas, "N/A", a symbol with a
// dot, and "Nov 5", which ReadTradeTime turns into 11/5 16:30 instead of today's date. Keep the
// array size equal to the number of entries, since an unfilled one would have a NULL symbol, which
// must not be appended to a std::string.
static const Quote kQuotes[10] = {
    { "IBM", "ACME TOOL CO", "NYSE",
      { { "Last Trade:", "<big><b>84.23</b></big>" }, { "Trade Time:", "4:01PM" },
        { "Change:", "<img width=\"10\" height=\"14\" border=\"0\" src=\"/i/down.gif\" alt=\"Down\"> "
                     "<b style=\"color:#cc0000;\">0.27 (0.32%)</b>" },
        { "Prev Close:", "84.50" }, { "Open:", "84.40" }, { "Day's Range:", "83.90 - 84.85" },
        { "52wk Range:", "71.85 - 99.10" }, { "Volume:", "5,012,300" }, { "P/E (ttm):", "19.52" },
        { "Div &amp; Yield:", "0.72 (0.85%)" } } },
    { "GLBX", "GLOBEX CORP", "NMS",
      { { "Last Trade:", "<big><b>26.71</b></big>" }, { "Trade Time:", "4:00PM" },
        { "Change:", "<b style=\"color:#008800;\">+0.12 (+0.45%)</b>" }, { "Prev Close:", "26.59" },
        { "Open:", "26.60" }, { "Day's Range:", "26.51 - 26.80" }, { "52wk Range:", "23.82 - 30.20" },
        { "Volume:", "61,388,106" }, { "P/E (ttm):", "34.24" }, { "Div &amp; Yield:", "0.32 (1.20%)" } } },
    { "INIT", "INITECH INC", "NMS",
      { { "Last Trade:", "<big><b>19 3/8</b></big>" }, { "Trade Time:", "3:59PM" },
        { "Change:", "<b>-1/8 (-0.64%)</b>" }, { "Prev Close:", "19 1/2" }, { "Open:", "19 1/2" },
        { "Day's Range:", "19 1/4 - 19 5/8" }, { "52wk Range:", "15 - 24 7/8" }, { "Volume:", "12,904,511" },
        { "P/E (ttm):", "N/A" }, { "Div &amp; Yield:", "N/A (N/A)" } } },
    { "UMBR", "UMBRELLA HOLDINGS", "NYSE",
      { { "Last Trade:", "<big><b>112.05</b></big>" }, { "Trade Time:", "4:02PM" },
        { "Change:", "<b>1.95 (1.77%)</b>" }, { "Prev Close:", "110.10" }, { "Open:", "110.35" },
        { "Day's Range:", "110.20 - 112.40" }, { "52wk Range:", "88.00 - 115.90" }, { "Volume:", "3,441,020" },
        { "P/E (ttm):", "22.81" }, { "Div &amp; Yield:", "1.60 (1.45%)" } } },
    { "HOOL", "HOOLI SYSTEMS", "NMS",
      { { "Last Trade:", "<big><b>1,234.50</b></big>" }, { "Trade Time:", "4:00PM" },
        { "Change:", "<b>-10.25 (-0.82%)</b>" }, { "Prev Close:", "1,244.75" }, { "Open:", "1,240.00" },
        { "Day's Range:", "1,228.10 - 1,246.00" }, { "52wk Range:", "901.30 - 1,301.90" },
        { "Volume:", "1,020,335" }, { "P/E (ttm):", "41.07" }, { "Div &amp; Yield:", "N/A (N/A)" } } },
    { "STRK", "STARK MOTORS", "NYSE",
      { { "Last Trade:", "<big><b>47.88</b></big>" }, { "Trade Time:", "4:01PM" },
        { "Change:", "<b>0.00 (0.00%)</b>" }, { "Prev Close:", "47.88" }, { "Open:", "47.90" },
        { "Day's Range:", "47.31 - 48.12" }, { "52wk Range:", "39.75 - 52.60" }, { "Volume:", "8,775,004" },
        { "P/E (ttm):", "12.66" }, { "Div &amp; Yield:", "0.96 (2.01%)" } } },
    { "WAYN", "WAYNE ENTERPRISES", "NYSE",
      { { "Last Trade:", "<big><b>63.10</b></big>" }, { "Trade Time:", "3:58PM" },
        { "Change:", "<b>0.44 (0.70%)</b>" }, { "Prev Close:", "62.66" }, { "Open:", "62.70" },
        { "Day's Range:", "62.50 - 63.25" }, { "52wk Range:", "55.00 - 70.10" }, { "Volume:", "2,118,900" },
        { "P/E (ttm):", "15.30" }, { "Div &amp; Yield:", "1.10 (1.76%)" } } },
    { "BRK.B", "BERKELEY SUNDRIES B", "NYSE",
      { { "Last Trade:", "<big><b>2,950.00</b></big>" }, { "Trade Time:", "4:00PM" },
        { "Change:", "<b>15.00 (0.51%)</b>" }, { "Prev Close:", "2,935.00" }, { "Open:", "2,940.00" },
        { "Day's Range:", "2,930.00 - 2,955.00" }, { "52wk Range:", "2,600.00 - 3,010.00" },
        { "Volume:", "2,150" }, { "P/E (ttm):", "18.90" }, { "Div &amp; Yield:", "N/A (N/A)" } } },
    { "^TWI", "TICKWELL INDUSTRIAL INDEX", "IDX",
      { { "Index Value:", "<big><b>10,453.92</b></big>" }, { "Trade Time:", "Nov 5" },
        { "Change:", "<b>-12.32 (-0.12%)</b>" }, { "Prev Close:", "10,466.24" }, { "Open:", "10,466.24" },
        { "Day's Range:", "10,421.15 - 10,480.90" }, { "52wk Range:", "9,708.40 - 10,753.63" },
        { "Volume:", "N/A" } } },
    { "ACMFX", "ACME 500 INDEX FUND", "Mutual Fund",
      { { "Net Asset Value:", "<big><b>105.38</b></big>" }, { "Trade Time:", "Nov 5" },
        { "Change:", "<b>0.41 (0.39%)</b>" }, { "Prev Close:", "104.97" },
        { "52wk Range:", "93.02 - 108.71" }, { "Div &amp; Yield:", "1.93 (1.83%)" } } },
};

static void AppendSection(std::string& page, const Quote& q)
{
    // Reused for each formatted piece. snprintf cuts a longer piece without notice, which would
    // lose its closing tags, so a long new name or value needs a larger buffer.
    char line[512];

    // Closes the table that the page head or the section before left open, so sections can follow
    // each other in any number.
    page += "<tr><td colspan=\"2\"><hr size=\"1\"></td></tr>\n</table>\n<form action=\"/q\" method=\"get\">";
    page += kStart;
    page += q.symbol;
    // The second hidden input is named d, not s, so it does not look like another section start.
    page += "\"><input type=\"hidden\" name=\"d\" value=\"t\"></form>\n"
            "<table class=\"quote\" width=\"100%\" cellpadding=\"2\" cellspacing=\"0\" border=\"0\">\n";
    // "(NYSE:IBM)" holds ":IBM)", the first symbol pattern. The name's cell is a plain "<td>",
    // which FindCellTag passes over, so this row has one cell tag and SplitRowCells would not take
    // it for a label row.
    snprintf(line, sizeof line,
             "<tr><td>&nbsp;<b>%s</b> (%s:%s)</td><td align=\"right\"><a href=\"/q?s=%s&amp;d=c\">"
             "Chart</a></td></tr>\n</table>\n",
             q.name, q.exchange, q.symbol, q.symbol);
    page += line;
    page += "<table class=\"figures\" width=\"100%\" cellpadding=\"2\" cellspacing=\"1\" border=\"0\">\n";
    for (const Figure& f : q.figures) {
        if (f.label == NULL)
            break;
        // Two lower-case "<td " tags per row are what SplitRowCells asks for; a value holding a
        // further one would make the count three and the row would be refused.
        snprintf(line, sizeof line, "<tr><td class=\"lbl\">%s</td><td class=\"val\">%s</td></tr>\n",
                 f.label, f.value);
        page += line;
    }
    page += "</table>\n<ul class=\"news\">\n";
    for (int i = 0; i < HEADLINES_PER_SECTION; i++) {
        // Headlines hold no ':' and no "..", so they add bulk without giving the symbol search
        // anything to try; the dot in ".html" is dropped after a look at the next byte.
        snprintf(line, sizeof line,
                 "<li><a href=\"/n/%s/%d.html\">%s reports quarter, widens outlook for the year</a> "
                 "<small>(Wire, %d min ago)</small></li>\n",
                 q.symbol, i, q.name, 10 + i);
        page += line;
    }
    // The first two dots complete ">More on IBM..", the third symbol pattern. From the dots on,
    // the text equals SECTION_END, including </a> before </b>, so keep that order. The table
    // opened here is closed by the next section or by the page's tail.
    snprintf(line, sizeof line, "</ul>\n<a href=\"/q/h?s=%s\"><b>More on %s...</a></b>\n<table width=\"100%%\">\n",
             q.symbol, q.symbol);
    page += line;
}

BenchPage RealisticPage()
{
    BenchPage page;

    page.text = "<html><head><title>Quotes</title></head><body>\n"
                "<table width=\"100%\"><tr><td><a href=\"/\">Home</a> - <a href=\"/q\">Quotes</a> - "
                "<a href=\"/n\">News</a></td></tr>\n<table width=\"100%\">\n";
    for (const Quote& q : kQuotes) {
        AppendSection(page.text, q);
        // The separator goes only between symbols, giving "IBM+GLBX+INIT" in page order, the form
        // FillSlots splits.
        if (!page.symbols.empty())
            page.symbols += '+';
        page.symbols += q.symbol;
    }
    page.text += "</table>\n<p><small>Quotes delayed 20 minutes.</small></p>\n";
    page.text += kClose;
    return page;
}

/* Each hostile page: a head, one unit repeated, blanks up to the size, a tail. */
struct HostileLayout {
    const char* name;
    const char* head;
    const char* unit;
    const char* tail;
    const char* symbols;
};

// Besides the start marker it holds ":Q)", so the section names the symbol Q; START_Q alone
// matches none of the three patterns.
#define SECTION_HEAD "<input type=\"hidden\" name=\"s\" value=\"Q\">:Q)<td>&nbsp;<b>Q</b>"
#define SECTION_END  "...</a></b>"
#define START_Q      "<input type=\"hidden\" name=\"s\" value=\"Q\">"
#define SMALL_SECTION SECTION_HEAD "<tr><td a>Last Trade:</td><td b>1</td></tr>" SECTION_END

static const HostileLayout kLayouts[HOSTILE_CASE_COUNT] = {
    { "starts_without_end", "<html><body>", START_Q, "", "Q" },
    { "overlap_unmatched", "<html><body>", START_Q, SECTION_END, "A+B+C+D+E+F+G+H+J+K" },
    { "overlap_matched", "<html><body>", START_Q,
      ":Q)<td>&nbsp;<b>Q</b><tr><td a>Last Trade:<td b>1" SECTION_END, "Q+Q+Q+Q+Q+Q+Q+Q+Q+Q" },
    { "rows_without_end", SECTION_HEAD, "<tr><td a>Open:</td><td b>1</td>", SECTION_END, "Q" },
    { "bare_rows_without_end", SECTION_HEAD, "<tr>", "<td a>Open:</td><td b>1</td>" SECTION_END, "Q" },
    /* Each row's first cell tag is its own '<TD ' (not counted in exact
    ** case), the two exact ones stand at the end: every row is a label row
    ** "Open:" whose value runs on through all the later rows. */
    { "tail_label_rows", SECTION_HEAD, "<tr><TD >Open:", "<td a>1<td b>2" SECTION_END, "Q" },
    /* The costliest read known, over sections as long as the page: four
    ** starts at its head share the end at its foot. */
    { "shared_label_rows", "<html><body>" START_Q START_Q START_Q START_Q, "<tr><TD >Open:",
      ":Q)<td>&nbsp;<b>Q</b><td a>1<td b>2" SECTION_END, "Q+Q+Q+Q+Q+Q+Q+Q+Q+Q" },
    { "many_rows", SECTION_HEAD, "<tr><td a>Open:</td><td b>1</td></tr>", SECTION_END, "Q" },
    { "many_cells", SECTION_HEAD "<tr>", "<td a>x</td>", "</tr>" SECTION_END, "Q" },
    { "many_sections", "<html><body>", SMALL_SECTION, "", "Q" },
    { "plain_text", SMALL_SECTION, "Quotes delayed twenty minutes, figures as reported. ", "", "Q" },
    /* Every byte a place where some symbol pattern could stand: '.' before
    ** '.' (">More on A.." and the others), ':' before a requested symbol. */
    { "dense_anchors", SECTION_HEAD, "..:A", SECTION_END, "A+B+C+D+E+F+G+H+J+K" },
};

// c must be below HOSTILE_CASE_COUNT, as it is not checked. The name is a string literal, so the
// caller does not free it.
const char* HostileName(HostileCase c)
{
    return kLayouts[c].name;
}

// The page is exactly size bytes unless head and tail alone are longer; then it is just those two.
// For starts_without_end at size 1000, the head is 12 bytes, the unit 40 and the tail 15: 24 units
// make 972, 13 blanks make 985, and the tail makes 1000.
BenchPage HostilePage(HostileCase c, size_t size)
{
    const HostileLayout& l = kLayouts[c];
    std::string tail = std::string(l.tail) + kClose;
    std::string unit = l.unit;
    BenchPage page;

    page.text = l.head;
    // Adds whole units only, leaving room for the tail. An empty unit would never end this loop.
    while (page.text.size() + unit.size() + tail.size() <= size)
        page.text += unit;
    // The test also keeps the unsigned subtraction below from wrapping when head and tail already
    // exceed size.
    if (page.text.size() + tail.size() < size)
        page.text.append(size - page.text.size() - tail.size(), ' ');
    page.text += tail;
    page.symbols = l.symbols;
    return page;
}
