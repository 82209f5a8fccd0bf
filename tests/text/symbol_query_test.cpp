/*
** The symbol list as the request URL's s value.  Every query is written
** into a buffer followed by guard bytes, so that a write past the size
** given shows as a changed guard.
*/
#include "symbol_list.h"
#include "symbol_query.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

const char GUARD = '#';
const size_t GUARD_BYTES = 8;

struct Encoded {
    std::string query;
    size_t      taken;   /* list bytes written */
};

/* The query EncodeSymbolList writes for list into size bytes; fails the
** test if it wrote past them or left the query unterminated. */
Encoded Encode(const std::string& list, size_t size)
{
    std::vector<char> query(size + GUARD_BYTES, GUARD);
    Encoded result;
    result.taken = EncodeSymbolList(list.c_str(), query.data(), size);
    for (size_t k = size; k < query.size(); k++)
        EXPECT_EQ(query[k], GUARD) << "written past the query's " << size << " bytes";
    const char* end = static_cast<const char*>(memchr(query.data(), '\0', size));
    if (end == nullptr) {
        ADD_FAILURE() << "no NUL in the query's " << size << " bytes";
        return result;
    }
    result.query.assign(query.data(), (size_t)(end - query.data()));
    return result;
}

/* The query for list in a buffer of the size the header promises. */
std::string Query(const std::string& list)
{
    Encoded encoded = Encode(list, QUERY_BYTES_PER_SYMBOL_BYTE * list.size() + 1);
    EXPECT_EQ(encoded.taken, list.size()) << "the whole list";
    return encoded.query;
}

struct QueryCase {
    std::string list;
    std::string query;
};

TEST(EncodeSymbolList, EscapesOnlyWhatWouldChangeOrBreakTheRequest)
{
    const QueryCase cases[] = {
        { "IBM+JAVLX", "IBM+JAVLX" },                 /* plain lists as today */
        { "ibm+T+x9", "ibm+T+x9" },
        { "", "" },
        { "+", "+" },                                 /* '+' still separates */
        { "M&T+IBM", "M%26T+IBM" },
        { "IBM#JAVLX", "IBM%23JAVLX" },
        { "IBM%20ACME", "IBM%2520ACME" },
        { "A;B", "A%3BB" },
        { "^TWI+BRK.A+BRK/B", "^TWI+BRK.A+BRK/B" },
        { "\"<>\\`{|}", "%22%3C%3E%5C%60%7B%7C%7D" },
        { "\x01\x1F\x7F", "%01%1F%7F" },
        { "\x80\xC4\xE9\xFF", "%80%C4%E9%FF" },       /* bytes as typed, not converted */
        { "\xC4X+Y\xC9", "%C4X+Y%C9" },
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE("list '" + c.list + "'");
        EXPECT_EQ(Query(c.list), c.query);
    }
}

/* Every byte from 1 to 255 in turn: the printable ones that a query value
** carries as they are come out as they are, in order, every other byte as
** its escape. */
TEST(EncodeSymbolList, EveryByteEitherAsItIsOrEscaped)
{
    std::string all;
    for (int byte = 1; byte <= 255; byte++)
        all += (char)byte;
    std::string query = Query(all);

    std::string asIs;
    size_t escapes = 0;
    for (size_t k = 0; k < query.size(); k++) {
        if (query[k] == '%') {
            escapes++;
            k += 2;
        } else {
            asIs += query[k];
        }
    }
    EXPECT_EQ(asIs, "!$'()*+,-./0123456789:=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_"
                    "abcdefghijklmnopqrstuvwxyz~");
    EXPECT_EQ(escapes, 255 - asIs.size());
    EXPECT_NE(query.find("%1F%20!"), std::string::npos) << "the blank escaped, '!' not";
}

/* The longest list the dialog sends, every byte escaped, takes three times
** its length and the NUL, and fills the URL's share exactly. */
TEST(EncodeSymbolList, ALongestListOfEscapesFits)
{
    const std::string ampersands(SYMBOL_LIST_MAX, '&');
    Encoded encoded = Encode(ampersands, 3 * 149 + 1);
    EXPECT_EQ(encoded.taken, 149u);
    EXPECT_EQ(encoded.query.size(), 447u);
    EXPECT_EQ(encoded.query.substr(0, 6), "%26%26");

    std::string high;
    for (int k = 0; k < 149; k++)
        high += (char)(0x80 + k % 128);
    EXPECT_EQ(Encode(high, 3 * 149 + 1).query.size(), 447u);
}

/* A query smaller than the whole holds whole escapes only. */
TEST(EncodeSymbolList, ASmallQueryHoldsWholeEscapes)
{
    const struct {
        size_t      size;
        const char* query;
        size_t      taken;
    } cases[] = {
        { 1, "", 0 }, { 2, "A", 1 }, { 4, "A", 1 }, { 5, "A%26", 2 }, { 6, "A%26B", 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        Encoded encoded = Encode("A&B", c.size);
        EXPECT_EQ(encoded.query, c.query);
        EXPECT_EQ(encoded.taken, c.taken);
    }
}

}  // namespace
