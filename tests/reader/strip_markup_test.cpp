/*
** Markup to plain text, in place.
*/
#include "array_size.h"
#include "reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

static std::string Stripped(const std::string& text)
{
    std::vector<char> work(text.begin(), text.end());

    work.push_back('\0');
    StripMarkup(work.data());
    return std::string(work.data());
}

struct StripCase {
    const char* text;
    const char* plain;
};

static void CheckStripCases(const StripCase* cases, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        SCOPED_TRACE(std::string("text '") + cases[i].text + "'");
        EXPECT_EQ(Stripped(cases[i].text), cases[i].plain);
    }
}

TEST(StripMarkup, RemovesTagsAndCollapsesOnlyLiteralBlanks)
{
    static const StripCase cases[] = {
        { "<b>84.50</b>", "84.50" },
        { "", "" },
        { "a  b", "a b" },
        { "a     b", "a b" },
        { "a\t\tb", "a\t\tb" },
        { " a", " a" },
        { "a <b> b", "a  b" },          /* '<' and '>' count as the previous character */
        { "a>b<c", "ab" },              /* stray '>' dropped, unclosed '<' drops the rest */
        { "x;  y", "x; y" },
        { "<td class=\"v\">;</td>", ";" },
        { "<a;b>c", "c" },              /* a ';' in a tag outside an entity is dropped */
        { "\xe9t\xe9  x", "\xe9t\xe9 x" },
    };
    CheckStripCases(cases, ARRAY_SIZE(cases));
}

TEST(StripMarkup, TranslatesFourEntitiesAndDropsTheRest)
{
    static const StripCase cases[] = {
        { "ACME&nbsp;TOOL&nbsp;CO", "ACME TOOL CO" },
        { "&nbsp;&nbsp;", "  " },
        { "a &nbsp; b", "a   b" },
        { "x &amp; y", "x & y" },
        { "&NBSP;", "" },
        { "&&amp;", "&" },
        { "&lt;b&gt;", "<b>" },         /* entity output is text, not markup */
        { "&copy; 2004", " 2004" },
        { "&#160;z", "z" },
        { "AT&T Corp", "AT" },
        { "x&nbsp", "x" },
        { "&averylongname;", "" },
        { "&nbspxx;", "" },             /* unknown, though it fits the cap */
        { "&amp;&amp;", "&&" },
    };
    CheckStripCases(cases, ARRAY_SIZE(cases));
}

TEST(StripMarkup, KeepsAnEntityOpenAcrossTags)
{
    static const StripCase cases[] = {
        { "<a href=q?s=A&t=1>X</a>", "X" },
        { "&nb<&>sp;x", " x" },
        { "&lt<;>q", "<q" },            /* ';' inside a tag closes the entity */
        { "&a<b>cdefghijk;Z", "Z" },
    };
    CheckStripCases(cases, ARRAY_SIZE(cases));
}

TEST(StripMarkup, NeverWritesPastTheText)
{
    /* A long entity and long runs: the output only ever shrinks. */
    std::string text = "&" + std::string(5000, 'e') + ";" + std::string(3000, ' ') + "<" + std::string(2000, 't') + ">z";
    EXPECT_EQ(Stripped(text), " z");
    EXPECT_EQ(Stripped(std::string(10000, 'q')), std::string(10000, 'q'));
}

/* An entity that closes inside a tag leaves the tag open: what follows up
** to its '>' is still dropped, a ';' there too. */
TEST(StripMarkup, KeepsATagOpenAfterAnEntityClosesInIt)
{
    static const StripCase cases[] = {
        { "&amp<;x;>y", "&y" },
        { "a&lt<;c d>e", "a<e" },
        { "&nbsp<;&zz", " " },          /* the tag never closes */
    };
    CheckStripCases(cases, ARRAY_SIZE(cases));
}
