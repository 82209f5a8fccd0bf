/*
** download.cpp -- the internet session and the download of one quote page.
**
** Each Get Quotes command opens a fresh WinINet session, fetches the quote
** page for its symbol list in one GET, collects the body into one growing
** NUL-terminated text (g_pageText), hands that text to the page reader and
** frees it, then closes the session.  Everything is synchronous on the
** dialog's thread, and nothing but the three log lines is ever reported
** to the user: a request that fails in any way simply yields no rows.
** What happened goes to the maintainer's trace (request_trace.h).
**
** A build that asks over HTTPS follows redirects only to https on
** QUOTE_HOST and reads a page only from the https URL the request ended
** at (redirects.h); WinINet has checked the certificate.
**
** The symbol list goes into the URL percent-encoded where a byte would
** change or break the request; the page scan gets it as typed.  The
** page's declared charset is kept in g_pageCharset while the page is
** scanned, for the quote list to show the names by.
**
** Exports: g_hInternet, g_pageText, g_pageLength,
**          OpenWebSession, FetchQuotePage, CloseWebSession, OpenQuoteSession,
**          QuoteUrl (the request's constants are in download.h).
** Imports: AddLogLine (the activity log), ScanQuotePage and
**          IsPageIncomplete (the reader), EncodeSymbolList (the query),
**          CountSymbols (the symbol list), CharsetOfContentType and
**          g_pageCharset (the page's charset);
**          OpenFollowingRedirects in an HTTPS build.
*/
#include "download.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "activity_log.h"
#include "array_size.h"
#include "page_charset.h"
#ifdef QUOTE_HTTPS
#include "redirects.h"
#endif
#include "reader.h"
#include "request_trace.h"
#include "symbol_list.h"
#include "symbol_query.h"

#ifndef QUOTE_HOST
#error "QUOTE_HOST (\"host\" or \"host:port\") must be defined by the build"
#endif

HINTERNET g_hInternet = NULL;
char*     g_pageText = NULL;
int32_t   g_pageLength = 0;

static_assert(sizeof(QUOTE_HOST) - 1 <= HOST_MAX, "QUOTE_HOST does not fit in the request URL");
static_assert(PAGE_LIMIT <= PAGE_SCAN_BUDGET, "a page whose sections do not overlap is scanned whole");

/* A Content-Type header that names a charset is far shorter than this;
** a longer one counts as declaring none. */
enum { CONTENT_TYPE_SIZE = 256 };

/* The page text always holds its length, not counting the NUL, plus at
** least this much room. */
enum { PAGE_SPARE = 10 };

/* The most the page text is ever given: a page cut at PAGE_LIMIT and its
** spare room, which holds the NUL. */
static const size_t PAGE_CAPACITY_MAX = (size_t)PAGE_LIMIT + PAGE_SPARE;

/* Bytes allocated for g_pageText; 0 whenever it is NULL. */
static size_t g_pageCapacity = 0;

/* Frees the page text, if one is held, and leaves none. */
static void DropPageText(void)
{
    free(g_pageText);
    g_pageText = NULL;
    g_pageLength = 0;
    g_pageCapacity = 0;
}

/* The capacity for a page text that must hold needed bytes: the present
** one doubled, so that a page of any length is copied only a few times in
** all, but at least needed and never more than PAGE_CAPACITY_MAX (needed
** itself never passes it).  The first block is just what needed says. */
static size_t GrownCapacity(size_t needed)
{
    if (g_pageCapacity == 0)
        return needed;
    size_t doubled = g_pageCapacity * 2;
    if (doubled > PAGE_CAPACITY_MAX)
        doubled = PAGE_CAPACITY_MAX;
    return doubled > needed ? doubled : needed;
}

/* Appends n bytes of chunk (NUL-terminated at n) to the page text, growing
** its block when the page, the NUL and the spare room would not fit.
** Returns 1 when appended, 0 when the block could not be grown; the text
** held so far is then kept unchanged. */
static int AppendToPage(const char* chunk, size_t n)
{
    size_t newLength = (size_t)g_pageLength + n;
    size_t needed = newLength + PAGE_SPARE;
    if (needed > g_pageCapacity) {
        size_t capacity = GrownCapacity(needed);
        char* grown = (char*)realloc(g_pageText, capacity);
        if (grown == NULL)
            return 0;
        g_pageText = grown;
        g_pageCapacity = capacity;
    }
    memcpy(g_pageText + g_pageLength, chunk, n);
    g_pageText[newLength] = '\0';
    g_pageLength = (int32_t)newLength;
    return 1;
}

/* Reads the body of an open request into the page text until a read fails,
** a read returns nothing, the text cannot be grown, or the page reaches
** PAGE_LIMIT.  What arrived before any of these stops is kept: the reader
** decides from the text itself whether the page is complete.  Each stop
** but the normal end is traced. */
static void ReadPageBody(HINTERNET hRequest)
{
    char chunk[READ_CHUNK + 1];
    for (;;) {
        DWORD n = 0;
        if (!InternetReadFile(hRequest, chunk, sizeof(chunk) - 1, &n)) {
            TraceFailure("read failed", GetLastError());
            return;
        }
        if (n == 0)
            return;
        if (n > sizeof(chunk) - 1) {   /* more than was asked for: trust nothing */
            TraceLine("read returned %lu bytes, more than asked for", (unsigned long)n);
            return;
        }
        size_t room = (size_t)PAGE_LIMIT - (size_t)g_pageLength;
        size_t take = n < room ? n : room;
        chunk[take] = '\0';
        if (take > 0 && !AppendToPage(chunk, take)) {
            TraceLine("page text could not be grown past %ld bytes", (long)g_pageLength);
            return;
        }
        if (take < n) {                /* the page would pass the limit */
            TraceLine("page cut at its %d MiB limit", PAGE_LIMIT / (1024 * 1024));
            return;
        }
    }
}

/* Traces the HTTP status when it is not 200, and the Content-Type when
** there is one; keeps the charset that names for the page's scan. */
static void ReadResponseHead(HINTERNET hRequest)
{
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (HttpQueryInfoA(hRequest, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, NULL) &&
        status != HTTP_STATUS_OK)
        TraceLine("HTTP status %lu", (unsigned long)status);

    char contentType[CONTENT_TYPE_SIZE];
    size = sizeof(contentType);
    if (HttpQueryInfoA(hRequest, HTTP_QUERY_CONTENT_TYPE, contentType, &size, NULL)) {
        contentType[sizeof(contentType) - 1] = '\0';
        TraceLine("Content-Type %s", contentType);
        g_pageCharset = CharsetOfContentType(contentType);
    }
}

/* Opens a session and sets its receive and send time-outs, which every
** request made on it inherits, and its connect time-out, so that a host
** that does not answer holds the blocked window no longer than a silent
** one; their results are not looked at.  (Wine 8's WinINet ignores the
** receive and send time-outs on the session; setting them on the request
** that InternetOpenUrlA returns does not help there either, since it
** applies them to the socket only when a request is sent.) */
HINTERNET OpenQuoteSession(void)
{
    static const DWORD TIMEOUT_OPTIONS[] = {
        INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_CONNECT_TIMEOUT,
    };
    HINTERNET session = InternetOpenA(USER_AGENT, INTERNET_OPEN_TYPE_PRECONFIG, NULL, NULL, 0);
    for (size_t k = 0; session != NULL && k < ARRAY_SIZE(TIMEOUT_OPTIONS); k++) {
        DWORD timeout = NET_TIMEOUT_MS;
        InternetSetOptionA(session, TIMEOUT_OPTIONS[k], &timeout, sizeof(timeout));
    }
    return session;
}

/* Opens the command's session, tracing a failure.  Returns 1 always. */
int OpenWebSession(void)
{
    g_hInternet = OpenQuoteSession();
    if (g_hInternet == NULL)
        TraceFailure("no internet session", GetLastError());
    return 1;
}

/* Traces what the page scan will make of the page: how many bytes came,
** and whether it lacks both closing marks (the scan then reads nothing),
** as an empty body does too. */
static void TracePage(void)
{
    TraceLine("%ld bytes received", (long)g_pageLength);
    if (g_pageText == NULL || IsPageIncomplete(g_pageText))
        TraceLine("page not whole (no closing mark): no rows read");
}

/* How many of the list's symbols the page scan looks for: the first ten. */
static void TraceSymbolCount(const char* symbolList)
{
    size_t count = CountSymbols(symbolList);
    size_t looked = count < (size_t)SYMBOLS_LOOKED_FOR_MAX ? count : (size_t)SYMBOLS_LOOKED_FOR_MAX;
    TraceLine("symbols looked for: %u of %u", (unsigned)looked, (unsigned)count);
}

void QuoteUrl(const char* symbolList, char* url, size_t size)
{
    char query[QUERY_SIZE];
    EncodeSymbolList(symbolList, query, sizeof(query));
    snprintf(url, size, QUOTE_URL_FORMAT, QUOTE_HOST, query);
}

/* The request for url, NULL when none was made or its answer is not
** believed (traced either way): over HTTPS with its redirects followed
** only on QUOTE_HOST, otherwise as WinINet follows them. */
static HINTERNET OpenQuoteRequest(const char* url)
{
#ifdef QUOTE_HTTPS
    return OpenFollowingRedirects(g_hInternet, url);
#else
    HINTERNET hRequest = InternetOpenUrlA(g_hInternet, url, NULL, 0, REQUEST_FLAGS, 0);
    if (hRequest == NULL)
        TraceFailure("request not made", GetLastError());
    return hRequest;
#endif
}

/* Logs the request, downloads the quote page for the '+'-joined symbolList
** (sent as QuoteUrl writes it) and hands it to the page reader.
** symbolList is consumed: the scan may split it in place, and the caller
** does not use it afterwards.  The page text is freed before returning. */
void FetchQuotePage(char* symbolList)
{
    char url[URL_SIZE];
    QuoteUrl(symbolList, url, sizeof(url));

    AddLogLine("Sending request");
    AddLogLine(url);
    TraceUrl(url);
    TraceSymbolCount(symbolList);

    if (g_pageText != NULL)
        DropPageText();

    HINTERNET hRequest = OpenQuoteRequest(url);
    if (hRequest != NULL) {
        ReadResponseHead(hRequest);
        ReadPageBody(hRequest);
        InternetCloseHandle(hRequest);
        TracePage();
    }

    if (g_pageText != NULL) {
        if (ScanQuotePage(g_pageText, symbolList))
            TraceLine("page scan stopped at its %d MiB budget: later sections not read",
                      PAGE_SCAN_BUDGET / (1024 * 1024));
        DropPageText();
    }
    g_pageCharset = PAGE_CHARSET_NONE;
}

/* Closes the session if one is open; logs "Closing network" in every case. */
void CloseWebSession(void)
{
    if (g_hInternet != NULL) {
        InternetCloseHandle(g_hInternet);
        g_hInternet = NULL;
    }
    AddLogLine("Closing network");
}
