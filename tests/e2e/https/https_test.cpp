/*
** https_test.cpp -- Get Quotes with the download compiled as a build that
** asks over HTTPS compiles it, against the sample server speaking TLS
** with throwaway certificates, in a Wine prefix whose local machine Root
** store has been given the throwaway CA (e2e.https.trust).  A trusted server gives the same rows as plain HTTP
** does, also when it moves the page to another path on itself, up to five
** times; every channel that is not a checked TLS one to the named host,
** at every hop, gives no rows, the three log lines as always, and a trace
** line saying why, and no request reaches the other place.  Each CTest
** entry runs one entry of the table below against a server started for
** it (with_server.py --tls), which also listens as the second server a
** redirect may lead to (--other-port) and logs what it is asked there.
*/
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_test_fixture.h"
#include "trace_catcher.h"

namespace {

struct Channel {
    const char* name;
    const char* certificate;   /* the server's (with_server.py --tls), "none" for plain HTTP */
    const char* modes;
    /* What the trace says between the request and "rows added": a line
    ** starting so, and for a refused request the WinINet errors that may
    ** follow it; nothing for a trusted channel. */
    const char* traceLine;
    std::vector<unsigned> errors;
    /* For a redirect not followed, the start of the Location the trace
    ** names as refused; "" for none. */
    const char* refused;
    /* The paths of the requests the server saw, in order, each on the
    ** named host and none elsewhere: none where the handshake failed, so
    ** that not even the symbols went out unchecked.  The trace names
    ** each after the first as a redirect followed. */
    std::vector<std::string> paths;
};

const char NOT_MADE[] = "tickwell: request not made: WinINet error ";
const char NOT_HTTPS[] = "tickwell: page dropped: redirect 1 is not to https";
const char OTHER_PORT[] = "tickwell: page dropped: redirect 1 is to another port";
const char ONE_MORE[] = "tickwell: page dropped: redirect 6 is one more than the 5 followed";

/* The page asked for, and where the moved modes send its request. */
#define QUOTE_PATH "/q?s=IBM+JAVLX&d=t&o=t"
#define MOVED_PATH "/moved/q?s=IBM+JAVLX&d=t&o=t"
#define FIVE_MOVES "moved,moved,moved,moved,moved,"

/* The errors: 12045 ERROR_INTERNET_INVALID_CA, as Windows names a CA it
** does not trust, where Wine 8 says 12057 (ERROR_INTERNET_SEC_CERT_REV_FAILED);
** 12037 ERROR_INTERNET_SEC_CERT_DATE_INVALID; 12038
** ERROR_INTERNET_SEC_CERT_CN_INVALID; 12157 ERROR_INTERNET_SECURITY_CHANNEL_ERROR,
** no TLS handshake at all. */
const Channel CHANNELS[] = {
    { "trusted", "trusted", "normal", "", {}, "", { QUOTE_PATH } },
    { "untrusted", "untrusted", "normal", NOT_MADE, { 12045, 12057 }, "", {} },
    { "expired", "expired", "normal", NOT_MADE, { 12037 }, "", {} },
    { "otherhost", "otherhost", "normal", NOT_MADE, { 12038 }, "", {} },
    { "plain", "none", "normal", NOT_MADE, { 12157 }, "", {} },
    /* A 302 to the same path over plain http, where the server would serve
    ** the page, and one that would lead on from there to https on the
    ** second server; and a 302 straight there, where a valid certificate
    ** for the name would answer. */
    { "downgrade", "trusted", "tohttp,normal", NOT_HTTPS, {}, "http://localhost:", { QUOTE_PATH } },
    { "plainother", "trusted", "tohttp,toother,normal", NOT_HTTPS, {}, "http://localhost:", { QUOTE_PATH } },
    { "otherport", "trusted", "toother,normal", OTHER_PORT, {}, "https://" E2E_OTHER_HOST QUOTE_PATH,
      { QUOTE_PATH } },
    /* The page moved on the named host, by a whole URL and a relative one,
    ** five times in a row, and six. */
    { "moved", "trusted", "moved,normal", "", {}, "", { QUOTE_PATH, MOVED_PATH } },
    { "movedrel", "trusted", "movedrel,normal", "", {}, "", { QUOTE_PATH, MOVED_PATH } },
    { "fivehops", "trusted", FIVE_MOVES "normal", "", {}, "",
      { QUOTE_PATH, MOVED_PATH, MOVED_PATH, MOVED_PATH, MOVED_PATH, MOVED_PATH } },
    { "sixhops", "trusted", FIVE_MOVES "moved,normal", ONE_MORE, {}, "https://" E2E_QUOTE_HOST MOVED_PATH,
      { QUOTE_PATH, MOVED_PATH, MOVED_PATH, MOVED_PATH, MOVED_PATH, MOVED_PATH } },
};

std::string ServerCertificate(void)
{
    const char* name = getenv("TICKWELL_E2E_TLS");
    return name ? name : "";
}

/* The lines of trace that start with prefix. */
std::vector<std::string> LinesStarting(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    return found;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += "  " + line + "\n";
    return all;
}

class SecureChannel : public DialogTest, public testing::WithParamInterface<Channel> {
protected:
    std::string ExpectedServerMode() const override { return GetParam().modes; }
    void SetUp() override
    {
        ASSERT_EQ(ServerCertificate(), GetParam().certificate) << "run through CTest, which starts the server";
        DialogTest::SetUp();
        StartCatchingTrace();
    }
    void TearDown() override
    {
        StopCatchingTrace();
        DialogTest::TearDown();
    }
};

TEST_P(SecureChannel, GetQuotesBelievesOnlyACheckedChannel)
{
    const Channel& channel = GetParam();
    PressGetQuotes(dialog);
    std::vector<std::string> trace = CaughtTrace();
    const std::string url = "https://" E2E_QUOTE_HOST "/q?s=IBM+JAVLX&d=t&o=t";

    EXPECT_EQ(LogLines(dialog), RequestLog("IBM+JAVLX"));
    std::vector<std::string> requests, followed;
    for (size_t k = 0; k < channel.paths.size(); k++) {
        requests.push_back(RequestLine(channel.paths[k]));
        if (k > 0)
            followed.push_back("tickwell: redirect " + std::to_string(k) + ": https://" E2E_QUOTE_HOST +
                               channel.paths[k]);
    }
    EXPECT_EQ(NewRequests(), requests);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(TracedUrl(trace), url);
    EXPECT_EQ(LinesStarting(trace, "tickwell: redirect "), followed) << Joined(trace);
    std::vector<std::string> refused = LinesStarting(trace, "tickwell: refused Location ");
    if (channel.refused[0] == '\0') {
        EXPECT_TRUE(refused.empty()) << Joined(trace);
    } else {
        ASSERT_EQ(refused.size(), 1u) << Joined(trace);
        EXPECT_EQ(refused[0].rfind(std::string("tickwell: refused Location ") + channel.refused, 0), 0u)
            << refused[0];
    }
    if (channel.traceLine[0] == '\0') {
        EXPECT_EQ(Rows(), DefaultSymbolRows());
        EXPECT_EQ(trace.back(), "tickwell: rows added: 2") << Joined(trace);
        EXPECT_TRUE(LinesStarting(trace, "tickwell: page dropped").empty()) << Joined(trace);
        return;
    }
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(trace.back(), "tickwell: rows added: 0") << Joined(trace);
    std::vector<std::string> said = LinesStarting(trace, channel.traceLine);
    ASSERT_EQ(said.size(), 1u) << "no line '" << channel.traceLine << "...'; the trace:\n" << Joined(trace);
    if (!channel.errors.empty()) {
        unsigned error = (unsigned)strtoul(said[0].c_str() + strlen(channel.traceLine), NULL, 10);
        EXPECT_NE(std::find(channel.errors.begin(), channel.errors.end(), error), channel.errors.end())
            << said[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Channel, SecureChannel, testing::ValuesIn(CHANNELS),
                         [](const testing::TestParamInfo<Channel>& info) { return std::string(info.param.name); });

}  // namespace
