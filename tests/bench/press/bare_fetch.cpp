/*
** bare_fetch.cpp -- the bench's floor for a Get Quotes command: the
** download's WinINet calls (its session, InternetOpenUrlA on its URL with
** the same flags, InternetReadFile in 8191-byte reads) into a buffer that
** doubles, and nothing done with the bytes.  The session and the URL are
** the download's own (OpenQuoteSession, QuoteUrl), and so are the flags
** and the read size (download.h).
**
** Exports: BareFetch, FetchPage.
*/
#include "bare_fetch.h"

#include <windows.h>
#include <wininet.h>

#include <stdlib.h>
#include <string.h>

#include "download.h"

static const size_t FIRST_CAPACITY = 16 * 1024;  /* two reads and more, then doubled */

/* Reads the body of hRequest (all of it, or, when limit is not 0, until
** the read that reaches limit bytes) into a doubling heap block; returns
** the block, NUL-terminated, and its length in *length (NULL when no
** block). */
static char* ReadAll(HINTERNET hRequest, size_t limit, size_t* length)
{
    char* body = NULL;
    size_t capacity = 0;
    *length = 0;
    for (;;) {
        if (capacity - *length < READ_CHUNK + 1) {
            size_t grown = capacity ? capacity * 2 : FIRST_CAPACITY;
            char* block = (char*)realloc(body, grown);
            if (block == NULL)
                break;
            body = block;
            capacity = grown;
        }
        DWORD n = 0;
        if (!InternetReadFile(hRequest, body + *length, READ_CHUNK, &n) || n == 0)
            break;
        *length += n;
        if (limit != 0 && *length >= limit)
            break;
    }
    if (body != NULL)
        body[*length] = '\0';
    return body;
}

char* FetchPage(const char* symbolList, size_t limit, size_t* length)
{
    char url[URL_SIZE];
    QuoteUrl(symbolList, url, sizeof(url));
    *length = 0;

    HINTERNET hInternet = OpenQuoteSession();
    if (hInternet == NULL)
        return NULL;

    char* page = NULL;
    HINTERNET hRequest = InternetOpenUrlA(hInternet, url, NULL, 0, REQUEST_FLAGS, 0);
    if (hRequest != NULL) {
        page = ReadAll(hRequest, limit, length);
        InternetCloseHandle(hRequest);
    }
    InternetCloseHandle(hInternet);
    return page;
}

size_t BareFetch(const char* symbolList, size_t limit)
{
    size_t length = 0;
    free(FetchPage(symbolList, limit, &length));
    return length;
}
