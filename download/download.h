/*
** download.h -- the internet session and the download of one quote page,
** which is handed to the page reader; and the session and the request the
** download makes, which the end-to-end benchmark's bare fetch makes too.
*/
#ifndef TICKWELL_DOWNLOAD_H
#define TICKWELL_DOWNLOAD_H

#include <windows.h>
#include <wininet.h>
#include <stdint.h>

#include "symbol_list.h"
#include "symbol_query.h"

/* The request: the URL (the scheme, QUOTE_HOST, then the encoded symbol
** list), the agent, the session's receive and send time-outs (each wait
** for data) and its connect time-out (each attempt to connect), and the
** flags: reload from the server, keep nothing in the cache, send no
** cookies.  A build with QUOTE_HTTPS asks over TLS, the server's
** certificate checked by WinINet against the system's roots, and has
** WinINet follow no redirect: the download follows them itself, only to
** QUOTE_HOST (redirects.h). */
#ifdef QUOTE_HTTPS
#define QUOTE_SCHEME "https://"
#define REDIRECT_FLAGS INTERNET_FLAG_NO_AUTO_REDIRECT
#else
#define QUOTE_SCHEME "http://"
#define REDIRECT_FLAGS 0
#endif
#define QUOTE_URL_FORMAT QUOTE_SCHEME "%s/q?s=%s&d=t&o=t"
static const char  USER_AGENT[] = "Pagewisp/1.0";
static const DWORD NET_TIMEOUT_MS = 20000;
static const DWORD REQUEST_FLAGS =
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES | REDIRECT_FLAGS;

/* The URL buffer, URL_SIZE (symbol_query.h) = 598 bytes: "http://" +
** host + "/q?s=" + symbols + "&d=t&o=t" has 20 fixed characters, and the
** symbol list of at most 149 bytes (the dialog reads no more) takes at
** most three for each byte ("%XX"), which leaves the host
** 598 - 1 - 20 - 3 x 149 = 130 (download.cpp refuses a longer
** QUOTE_HOST).  The scheme "https://" takes one more, which the host
** gives up: 129. */
enum { URL_FIXED = sizeof(QUOTE_SCHEME "/q?s=&d=t&o=t") - 1 };
enum { HOST_MAX = URL_SIZE - 1 - URL_FIXED - QUERY_BYTES_PER_SYMBOL_BYTE * SYMBOL_LIST_MAX };

/* The symbol list as the s value: each of its bytes in at most three. */
enum { QUERY_SIZE = QUERY_BYTES_PER_SYMBOL_BYTE * SYMBOL_LIST_MAX + 1 };

/* One read asks for 8191 bytes, so the chunk and its NUL fill 8192. */
enum { READ_CHUNK = 8191 };

/* A real quote page, even for thirty symbols, stays well under a megabyte;
** a server that sends more is not sending a quote page.  4 MiB also keeps
** every size below comfortably inside g_pageLength's 32 bits. */
enum { PAGE_LIMIT = 4 * 1024 * 1024 };

extern HINTERNET g_hInternet;   /* open session, NULL outside a command */
extern char*     g_pageText;    /* the page being downloaded, or NULL */
extern int32_t   g_pageLength;  /* bytes in g_pageText, not counting the NUL */

int  OpenWebSession(void);
void FetchQuotePage(char* symbolList);
void CloseWebSession(void);

/* A session as the download opens one, its time-outs set; NULL when none
** could be opened (GetLastError says why). */
HINTERNET OpenQuoteSession(void);

/* The request URL for the '+'-joined symbolList, into url (URL_SIZE
** bytes): all of a list of at most SYMBOL_LIST_MAX bytes, and of a longer
** one as many bytes as their escapes fit. */
void QuoteUrl(const char* symbolList, char* url, size_t size);

#endif
