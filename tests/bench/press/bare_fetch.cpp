/*
** bare_fetch.cpp -- the bench's floor for a Get Quotes command: the
** download's WinINet calls (InternetOpenA, the two time-outs,
** InternetOpenUrlA with the same flags, InternetReadFile in 8191-byte
** reads) into a buffer that doubles, and nothing done with the bytes.
**
** Exports: BareFetch.
*/
#include "bare_fetch.h"

#include <windows.h>
#include <wininet.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef QUOTE_HOST
#error "QUOTE_HOST must be defined by the build, as for the program"
#endif

/* The program's URL: 20 fixed characters, the host, at most 149 of symbols. */
enum { URL_SIZE = 300 };
static const size_t READ_CHUNK = 8191;          /* as the download asks for */
static const size_t FIRST_CAPACITY = 16 * 1024;  /* two reads and more, then doubled */
static const DWORD NET_TIMEOUT_MS = 20000;
static const DWORD REQUEST_FLAGS =
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES;

/* Reads the whole body of hRequest into a doubling heap block; returns its
** length, the block freed. */
static size_t ReadAll(HINTERNET hRequest)
{
    char* body = NULL;
    size_t length = 0, capacity = 0;
    for (;;) {
        if (capacity - length < READ_CHUNK) {
            size_t grown = capacity ? capacity * 2 : FIRST_CAPACITY;
            char* block = (char*)realloc(body, grown);
            if (block == NULL)
                break;
            body = block;
            capacity = grown;
        }
        DWORD n = 0;
        if (!InternetReadFile(hRequest, body + length, READ_CHUNK, &n) || n == 0)
            break;
        length += n;
    }
    free(body);
    return length;
}

size_t BareFetch(const char* symbolList)
{
    char url[URL_SIZE];
    snprintf(url, sizeof(url), "http://%s/q?s=%s&d=t&o=t", QUOTE_HOST, symbolList);

    HINTERNET hInternet = InternetOpenA("Pagewisp/1.0", INTERNET_OPEN_TYPE_PRECONFIG, NULL, NULL, 0);
    if (hInternet == NULL)
        return 0;
    DWORD timeout = NET_TIMEOUT_MS;
    InternetSetOptionA(hInternet, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof(timeout));
    InternetSetOptionA(hInternet, INTERNET_OPTION_SEND_TIMEOUT, &timeout, sizeof(timeout));

    size_t length = 0;
    HINTERNET hRequest = InternetOpenUrlA(hInternet, url, NULL, 0, REQUEST_FLAGS, 0);
    if (hRequest != NULL) {
        length = ReadAll(hRequest);
        InternetCloseHandle(hRequest);
    }
    InternetCloseHandle(hInternet);
    return length;
}
