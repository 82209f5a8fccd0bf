/*
** final_url.cpp -- the scheme of the URL a request ended at.
**
** WinINet checks the certificate of every https server on the way, but a
** redirect may lead from https to plain http: Windows' WinINet refuses
** that unless told otherwise, Wine 8's follows it without a word.  So the
** download asks the request itself where it ended instead of trusting
** either, and fails closed whenever the answer is missing.
**
** Exports: EndedOverHttps.
*/
#include "final_url.h"

#include <string.h>

#include "array_size.h"
#include "request_trace.h"

static const char HTTPS_PREFIX[] = "https://";

/* The longest URL WinINet handles, and its NUL. */
enum { FINAL_URL_SIZE = INTERNET_MAX_URL_LENGTH + 1 };

int EndedOverHttps(HINTERNET hRequest)
{
    char url[FINAL_URL_SIZE];
    DWORD size = ARRAY_SIZE(url);
    if (!InternetQueryOptionA(hRequest, INTERNET_OPTION_URL, url, &size)) {
        TraceFailure("page dropped: the URL it came from could not be read", GetLastError());
        return 0;
    }
    if (size >= ARRAY_SIZE(url)) {   /* no room left for the NUL: not the whole URL */
        TraceLine("page dropped: the URL it came from does not fit in %u characters",
                  (unsigned)(ARRAY_SIZE(url) - 1));
        return 0;
    }
    url[size] = '\0';
    if (strncmp(url, HTTPS_PREFIX, ARRAY_SIZE(HTTPS_PREFIX) - 1) != 0) {
        TraceLine("page dropped: it came from %s, not over https", url);
        return 0;
    }
    return 1;
}
