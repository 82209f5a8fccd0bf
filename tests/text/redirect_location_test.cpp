/*
** Where a redirect over HTTPS may lead.  Each URL is written into a buffer
** followed by guard bytes, so that a write past the size given shows as a
** changed guard.
*/
#include "redirect_location.h"
#include "symbol_query.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

const char GUARD = '#';
const size_t GUARD_BYTES = 8;

const char HOST[] = "localhost:8643";
const char QUOTE_URL[] = "https://localhost:8643/q?s=IBM&d=t&o=t";

struct Resolved {
    LocationVerdict verdict;
    std::string     next;
};

/* What ResolveLocation makes of location against base on host, into size
** bytes; fails the test if it wrote past them or left them unterminated. */
Resolved Resolve(const std::string& location, const char* base = QUOTE_URL, const char* host = HOST,
                 size_t size = URL_SIZE)
{
    std::vector<char> next(size + GUARD_BYTES, GUARD);
    Resolved result;
    result.verdict = ResolveLocation(location.c_str(), base, host, next.data(), size);
    for (size_t k = size; k < next.size(); k++)
        EXPECT_EQ(next[k], GUARD) << "written past the URL's " << size << " bytes";
    const char* end = static_cast<const char*>(memchr(next.data(), '\0', size));
    if (end == nullptr) {
        ADD_FAILURE() << "no NUL in the URL's " << size << " bytes";
        return result;
    }
    result.next.assign(next.data(), (size_t)(end - next.data()));
    return result;
}

struct FollowedCase {
    const char* base;
    const char* location;
    const char* next;
};

TEST(ResolveLocation, FollowsHttpsOnTheHostAndPortAndResolvesRelativeOnes)
{
    const char* MOVED_URL = "https://localhost:8643/moved/q?s=IBM";
    const char* BARE_URL = "https://localhost:8643";
    const FollowedCase cases[] = {
        { QUOTE_URL, "https://localhost:8643/moved/q?s=IBM", "https://localhost:8643/moved/q?s=IBM" },
        /* the scheme and the name in any case, the name written as the build names it */
        { QUOTE_URL, "HTTPS://LocalHost:8643/Moved/Q", "https://localhost:8643/Moved/Q" },
        { QUOTE_URL, "https://localhost:08643/a", "https://localhost:8643/a" },
        { QUOTE_URL, "https://localhost:8643", "https://localhost:8643/" },
        { QUOTE_URL, "https://localhost:8643?s=ACME", "https://localhost:8643/?s=ACME" },
        { QUOTE_URL, "https://localhost:8643/a#top", "https://localhost:8643/a" },
        { QUOTE_URL, "//localhost:8643/a", "https://localhost:8643/a" },
        /* relative: on the host, beside the path answered */
        { QUOTE_URL, "/moved/q?s=IBM", "https://localhost:8643/moved/q?s=IBM" },
        { QUOTE_URL, "moved/q?s=IBM", "https://localhost:8643/moved/q?s=IBM" },
        { MOVED_URL, "x?y", "https://localhost:8643/moved/x?y" },
        { MOVED_URL, "../x", "https://localhost:8643/x" },
        { BARE_URL, "x", "https://localhost:8643/x" },
        { QUOTE_URL, "?s=ACME", "https://localhost:8643/q?s=ACME" },
        { QUOTE_URL, "", QUOTE_URL },
        { QUOTE_URL, "#top", QUOTE_URL },
        /* dot segments, and what only looks like them */
        { QUOTE_URL, "/a/b/../c/./d", "https://localhost:8643/a/c/d" },
        { QUOTE_URL, "../../x", "https://localhost:8643/x" },
        { QUOTE_URL, "/a/b/..", "https://localhost:8643/a/" },
        { QUOTE_URL, ".", "https://localhost:8643/" },
        { QUOTE_URL, "/a/.b/..c/", "https://localhost:8643/a/.b/..c/" },
        { QUOTE_URL, "/%2e%2e/x", "https://localhost:8643/%2e%2e/x" },
        { QUOTE_URL, "//localhost:8643//a//../b", "https://localhost:8643//a/b" },
        /* an '@' past the host is the path's or the query's */
        { QUOTE_URL, "/a@b?to=x@y", "https://localhost:8643/a@b?to=x@y" },
        { QUOTE_URL, "/q?next=https://evil/", "https://localhost:8643/q?next=https://evil/" },
    };
    for (const FollowedCase& c : cases) {
        SCOPED_TRACE(std::string(c.location) + " from " + c.base);
        Resolved resolved = Resolve(c.location, c.base);
        EXPECT_EQ(resolved.verdict, LOCATION_FOLLOWED);
        EXPECT_EQ(resolved.next, c.next);
    }
}

TEST(ResolveLocation, TakesNoPortAsPort443)
{
    const FollowedCase cases[] = {
        { "https://quotes.example.com/q", "https://Quotes.Example.COM:443/x", "https://quotes.example.com/x" },
        { "https://quotes.example.com/q", "https://quotes.example.com:/x", "https://quotes.example.com/x" },
        { "https://quotes.example.com/q", "/x", "https://quotes.example.com/x" },
    };
    for (const FollowedCase& c : cases) {
        SCOPED_TRACE(c.location);
        Resolved resolved = Resolve(c.location, c.base, "quotes.example.com");
        EXPECT_EQ(resolved.verdict, LOCATION_FOLLOWED);
        EXPECT_EQ(resolved.next, c.next);
    }
    EXPECT_EQ(Resolve("https://quotes.example.com:8643/x", "https://quotes.example.com/q", "quotes.example.com").verdict,
              LOCATION_OTHER_PORT);
    EXPECT_EQ(Resolve("https://localhost:443/x").verdict, LOCATION_OTHER_PORT);
}

struct RefusedCase {
    const char*     location;
    LocationVerdict verdict;
};

TEST(ResolveLocation, RefusesEveryOtherPlaceAndWhatReadersMaySplitOtherwise)
{
    const RefusedCase cases[] = {
        { "http://localhost:8643/q", LOCATION_NOT_HTTPS },
        { "HTTP://localhost:8643/q", LOCATION_NOT_HTTPS },
        { "ftp://localhost:8643/q", LOCATION_NOT_HTTPS },
        { "javascript:alert(1)", LOCATION_NOT_HTTPS },
        { "httpsx://localhost:8643/q", LOCATION_NOT_HTTPS },
        { "localhost:8643/q", LOCATION_NOT_HTTPS },   /* "localhost:" is a scheme */
        { "https://evil/", LOCATION_OTHER_HOST },
        { "//evil/x", LOCATION_OTHER_HOST },
        { "https://localhost:8643@evil/", LOCATION_OTHER_HOST },
        { "https://user@localhost:8643/", LOCATION_OTHER_HOST },
        { "https://localhost:8643:8643/", LOCATION_OTHER_HOST },
        { "https://localhost.:8643/", LOCATION_OTHER_HOST },
        { "https://localhostx:8643/", LOCATION_OTHER_HOST },
        { "https://127.0.0.1:8643/", LOCATION_OTHER_HOST },
        { "https://localhost%3a8643/", LOCATION_OTHER_HOST },
        { "https://[::1]:8643/", LOCATION_OTHER_HOST },
        { "https:///q", LOCATION_OTHER_HOST },
        { "https://:8643/", LOCATION_OTHER_HOST },
        { "https://localhost/", LOCATION_OTHER_PORT },
        { "https://localhost:/", LOCATION_OTHER_PORT },
        { "https://localhost:8644/", LOCATION_OTHER_PORT },
        { "https://localhost:0008644/", LOCATION_OTHER_PORT },
        { "https://localhost:86x3/", LOCATION_MALFORMED },
        { "https://localhost:8643.evil.example/", LOCATION_MALFORMED },
        { "https://localhost:65536/", LOCATION_MALFORMED },
        { "https://localhost:99999999999999999999/", LOCATION_MALFORMED },
        { "https:/q", LOCATION_MALFORMED },
        { "https:localhost:8643/q", LOCATION_MALFORMED },
        { "https:\\\\evil\\x", LOCATION_MALFORMED },
        { "/\\evil/x", LOCATION_MALFORMED },
        { "https://localhost:8643\\@evil/", LOCATION_MALFORMED },
        { "https://evil\\@localhost:8643/", LOCATION_MALFORMED },
        { " https://localhost:8643/", LOCATION_MALFORMED },
        { "/a b", LOCATION_MALFORMED },
        { "/a\tb", LOCATION_MALFORMED },
        { "/a\r\nHost: evil", LOCATION_MALFORMED },
        { "/caf\xc3\xa9", LOCATION_MALFORMED },
        { "/\x7f", LOCATION_MALFORMED },
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.location);
        Resolved resolved = Resolve(c.location);
        EXPECT_EQ(resolved.verdict, c.verdict);
        EXPECT_EQ(resolved.next, "");
    }
}

TEST(ResolveLocation, RefusesAUrlThatDoesNotFitRatherThanCutIt)
{
    const std::string path = "/" + std::string(200, 'p');
    const std::string url = "https://localhost:8643" + path + "?q";
    EXPECT_EQ(Resolve(path + "?q", QUOTE_URL, HOST, url.size() + 1).next, url);
    const size_t sizes[] = { url.size(), url.size() - 2, sizeof("https://localhost:8643"), 1 };
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        Resolved resolved = Resolve(path + "?q", QUOTE_URL, HOST, size);
        EXPECT_EQ(resolved.verdict, LOCATION_TOO_LONG);
        EXPECT_EQ(resolved.next, "");
    }
    /* longer than fits before its dot segments go, though it would fit after */
    std::string climbs;
    for (size_t k = 0; k < URL_SIZE / 3; k++)
        climbs += "/..";
    EXPECT_EQ(Resolve("/x" + climbs).verdict, LOCATION_TOO_LONG);
    EXPECT_EQ(Resolve("/x" + climbs.substr(0, 30)).next, "https://localhost:8643/");
    EXPECT_EQ(Resolve(std::string(10 * URL_SIZE, 'a')).verdict, LOCATION_TOO_LONG);
}

}  // namespace
