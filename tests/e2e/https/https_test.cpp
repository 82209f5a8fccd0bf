/*
** https_test.cpp -- Get Quotes with the download compiled as a build that
** asks over HTTPS compiles it, against the sample server speaking TLS
** with throwaway certificates, in a Wine prefix whose local machine Root
** store has been given the throwaway CA (e2e.https.trust).  A trusted server gives the same rows as plain HTTP
** does; every channel that is not a checked TLS one to the named host
** gives no rows, the three log lines as always, and a trace line saying
** why.  Each CTest entry runs one entry of the table below against a
** server started for it (with_server.py --tls).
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
    /* The requests the server saw: none where the handshake failed, so
    ** that not even the symbols went out unchecked. */
    size_t requests;
};

const char NOT_MADE[] = "tickwell: request not made: WinINet error ";
const char DROPPED[] = "tickwell: page dropped: it came from http://";

/* The errors: 12045 ERROR_INTERNET_INVALID_CA, as Windows names a CA it
** does not trust, where Wine 8 says 12057 (ERROR_INTERNET_SEC_CERT_REV_FAILED);
** 12037 ERROR_INTERNET_SEC_CERT_DATE_INVALID; 12038
** ERROR_INTERNET_SEC_CERT_CN_INVALID; 12157 ERROR_INTERNET_SECURITY_CHANNEL_ERROR,
** no TLS handshake at all. */
const Channel CHANNELS[] = {
    { "trusted", "trusted", "normal", "", {}, 1 },
    { "untrusted", "untrusted", "normal", NOT_MADE, { 12045, 12057 }, 0 },
    { "expired", "expired", "normal", NOT_MADE, { 12037 }, 0 },
    { "otherhost", "otherhost", "normal", NOT_MADE, { 12038 }, 0 },
    { "plain", "none", "normal", NOT_MADE, { 12157 }, 0 },
    /* A 302 from the trusted server to the same path over plain http, where
    ** the server serves the whole page: Wine 8's WinINet follows it, so
    ** the server sees the request twice.  (Windows' WinINet refuses the
    ** redirect itself, with 12040, ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR.) */
    { "downgrade", "trusted", "tohttp", DROPPED, {}, 2 },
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
    std::string request = RequestLine("/q?s=IBM+JAVLX&d=t&o=t");
    EXPECT_EQ(NewRequests(), std::vector<std::string>(channel.requests, request));
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(TracedUrl(trace), url);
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
