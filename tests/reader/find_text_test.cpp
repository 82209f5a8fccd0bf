/*
** Searches over a text of known end: the same answers as strstr and
** FindNoCase wherever the pattern stands in the text, and no byte read
** past the text's NUL.
*/
#include "reader.h"
#include "reader_text.h"

#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>

/* A text in a heap block of exactly its size, so that AddressSanitizer
** reports any read past its NUL. */
static std::vector<char> ExactText(const std::string& text)
{
    return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

struct KnownEndCase {
    const char* text;
    const char* pattern;
    bool ignoreCase;
    long offset;                /* -1: not found */
};

TEST(FindKnownEnd, FindsTheFirstWholeOccurrence)
{
    static const KnownEndCase cases[] = {
        { "<td><TR><tr>", "<tr>", true, 4 },
        { "<td><TR>", "<tr>", false, -1 },          /* exact: "<TR>" is not "<tr>" */
        { "<td><TR><tr>", "<tr>", false, 8 },
        { "<<tr>", "<tr>", true, 1 },
        { "....</a></b>", "...</a></b>", false, 1 },
        { "...</a></b", "...</a></b>", false, -1 },  /* cut short at the end */
        { "..", "...", false, -1 },
        { "", "<tr>", true, -1 },
        { "x</Tr>", "</tr>", true, 1 },
    };
    for (const KnownEndCase& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "', pattern '" + c.pattern + "'");
        std::vector<char> text = ExactText(c.text);
        const char* end = text.data() + strlen(c.text);
        const char* found = c.ignoreCase ? FindTextNoCase(text.data(), end, c.pattern, strlen(c.pattern))
                                         : FindExactText(text.data(), end, c.pattern);
        EXPECT_EQ(found, c.offset < 0 ? nullptr : text.data() + c.offset);
    }
}

/* The pattern at every place of texts of every length below 200, the rest
** of each text filler: the search must agree with strstr or FindNoCase. */
static void CheckEveryPlace(const char* pattern, const char* filler, bool ignoreCase)
{
    size_t len = strlen(pattern);

    for (size_t size = 0; size < 200; size++) {
        for (size_t at = 0; at <= size; at++) {
            std::string s;
            while (s.size() < size)
                s += filler;
            s.resize(size);
            /* The pattern at `at`, cut short where the text ends. */
            s.replace(at, std::string::npos, std::string(pattern).substr(0, size - at));
            if (ignoreCase && at % 2 == 1)
                for (size_t i = at; i < s.size(); i++)
                    s[i] = (char)toupper((unsigned char)s[i]);
            SCOPED_TRACE(pattern + std::string(" in '") + s + "'");

            std::vector<char> text = ExactText(s);
            const char* end = text.data() + s.size();
            const char* want = ignoreCase ? FindNoCase(text.data(), pattern) : strstr(text.data(), pattern);
            const char* got = ignoreCase ? FindTextNoCase(text.data(), end, pattern, len)
                                         : FindExactText(text.data(), end, pattern);
            ASSERT_EQ(got, want);
        }
    }
}

/* Among near misses, which begin as the pattern does and so give
** candidates that fail late, and among bytes that are no part of the
** pattern, so that most places hold no candidate. */
TEST(FindKnownEnd, AgreesWithTheWholeTextSearchesAtEveryPlace)
{
    static const struct { const char* pattern; const char* nearMiss; bool ignoreCase; } kinds[] = {
        { "<tr>", "<Td ", true },
        { "</tr>", "</TD>", true },
        { "...</a></b>", "..</a>", false },
        { "<input type=", "<in", false },
    };
    for (const auto& k : kinds) {
        CheckEveryPlace(k.pattern, k.nearMiss, k.ignoreCase);
        CheckEveryPlace(k.pattern, "x", k.ignoreCase);
    }
}

TEST(FindKnownEnd, FindEitherTellsWhichPatternCameFirst)
{
    static const struct { const char* text; long offset; bool isFirst; } cases[] = {
        { "ab<input ...</a></b>", 2, false },
        { "ab...</a></b><input ", 2, true },
        { "...</a></b", -1, false },
        { "", -1, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<char> text = ExactText(c.text);
        bool isFirst = !c.isFirst;
        const char* found = FindEitherText(text.data(), text.data() + strlen(c.text), "...</a></b>", "<input ",
                                           &isFirst);
        EXPECT_EQ(found, c.offset < 0 ? nullptr : text.data() + c.offset);
        if (found != nullptr) {
            EXPECT_EQ(isFirst, c.isFirst);
        }
    }

    /* Far into the text, thousands of bytes from its start. */
    std::string page(5000, 'x');
    page += "<input ";
    page += std::string(3000, '.');
    page += "..</a></b>";
    std::vector<char> text = ExactText(page);
    const char* end = text.data() + page.size();
    bool isFirst = true;
    EXPECT_EQ(FindEitherText(text.data(), end, "...</a></b>", "<input ", &isFirst), text.data() + 5000);
    EXPECT_FALSE(isFirst);
    EXPECT_EQ(FindEitherText(text.data() + 5001, end, "...</a></b>", "<input ", &isFirst),
              text.data() + page.size() - 11);
    EXPECT_TRUE(isFirst);
}
