/*
** redirects.cpp -- the request of a build that asks over HTTPS, its
** redirects followed by the download itself.
**
** WinINet checks the certificate of each server it reaches, but left to
** follow redirects it reaches whichever server a Location names: Wine 8's
** follows one from https to plain http without a word, and then one back
** to https on any host with a valid certificate.  So the request is made
** with INTERNET_FLAG_NO_AUTO_REDIRECT (REQUEST_FLAGS), which returns the
** redirect itself and sends nothing further, and each Location is
** followed only where redirect_location.h allows: https on QUOTE_HOST's
** own host and port.  Anything else drops the page before a byte is sent
** to the other place; so does a Location that does not fit the URL
** buffer, and a redirect past the REDIRECTS_MAX followed.  The final URL's
** scheme is then checked as the last word (final_url.h).
**
** Exports: OpenFollowingRedirects.
** Imports: ResolveLocation, EndedOverHttps, the trace; URL_SIZE and
**          REQUEST_FLAGS from download.h.
*/
#include "redirects.h"

#include <stdio.h>
#include <string.h>

#include "array_size.h"
#include "download.h"
#include "final_url.h"
#include "redirect_location.h"
#include "request_trace.h"

#ifndef QUOTE_HOST
#error "QUOTE_HOST (\"host\" or \"host:port\") must be defined by the build"
#endif

/* 1 for the statuses that send the client to their Location: moved
** permanently, found, see other, temporary and permanent redirects. */
static int IsRedirect(DWORD status)
{
    return status == HTTP_STATUS_MOVED || status == HTTP_STATUS_REDIRECT || status == HTTP_STATUS_REDIRECT_METHOD ||
           status == HTTP_STATUS_REDIRECT_KEEP_VERB || status == HTTP_STATUS_PERMANENT_REDIRECT;
}

/* The HTTP status of an open request; 0 when it cannot be read. */
static DWORD StatusOf(HINTERNET hRequest)
{
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!HttpQueryInfoA(hRequest, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, NULL))
        return 0;
    return status;
}

/* What the trace says of a Location that is not followed, after "redirect
** N". */
static const char* RefusalOf(LocationVerdict verdict)
{
    switch (verdict) {
    case LOCATION_NOT_HTTPS:  return "is not to https";
    case LOCATION_OTHER_HOST: return "is to another host";
    case LOCATION_OTHER_PORT: return "is to another port";
    case LOCATION_MALFORMED:  return "is not to a plain URL";
    case LOCATION_TOO_LONG:   return "is to a URL too long to ask";
    case LOCATION_FOLLOWED:   break;
    }
    return "is not followed";
}

/* Reads the Location of the redirect hRequest (number hop) whole into
** location (URL_SIZE bytes).  Returns 1 when read; 0 when it is missing,
** cannot be read or does not fit, traced: a Location is never cut. */
static int ReadLocation(HINTERNET hRequest, int hop, char* location)
{
    DWORD size = URL_SIZE;
    if (HttpQueryInfoA(hRequest, HTTP_QUERY_LOCATION, location, &size, NULL) && size < URL_SIZE) {
        location[size] = '\0';
        return 1;
    }
    DWORD error = GetLastError();
    if (error == ERROR_INSUFFICIENT_BUFFER || size >= URL_SIZE)
        TraceLine("page dropped: redirect %d's Location does not fit in %d characters", hop, URL_SIZE - 1);
    else
        TraceFailure("page dropped: a redirect's Location could not be read", error);
    return 0;
}

/* The URL that redirect number hop of the request for asked leads to,
** into next (URL_SIZE bytes).  Returns 1 when it is to be asked (traced
** "redirect N: URL"); 0 when the page is dropped, traced with the
** refused Location. */
static int FollowedUrl(HINTERNET hRequest, int hop, const char* asked, char* next)
{
    char location[URL_SIZE];
    if (!ReadLocation(hRequest, hop, location))
        return 0;
    LocationVerdict verdict = ResolveLocation(location, asked, QUOTE_HOST, next, URL_SIZE);
    if (verdict == LOCATION_FOLLOWED && hop <= REDIRECTS_MAX) {
        char label[TRACE_LABEL_MAX + 1];
        snprintf(label, ARRAY_SIZE(label), "redirect %d: ", hop);
        TraceInPieces(label, next);
        return 1;
    }
    if (verdict == LOCATION_FOLLOWED)
        TraceLine("page dropped: redirect %d is one more than the %d followed", hop, (int)REDIRECTS_MAX);
    else
        TraceLine("page dropped: redirect %d %s", hop, RefusalOf(verdict));
    TraceInPieces("refused Location ", location);
    return 0;
}

HINTERNET OpenFollowingRedirects(HINTERNET session, const char* url)
{
    char asked[URL_SIZE];
    snprintf(asked, ARRAY_SIZE(asked), "%s", url);
    for (int hop = 1;; hop++) {
        HINTERNET hRequest = InternetOpenUrlA(session, asked, NULL, 0, REQUEST_FLAGS, 0);
        if (hRequest == NULL) {
            TraceFailure("request not made", GetLastError());
            return NULL;
        }
        if (!IsRedirect(StatusOf(hRequest))) {
            if (EndedOverHttps(hRequest))   /* traced when not */
                return hRequest;
            InternetCloseHandle(hRequest);
            return NULL;
        }
        char next[URL_SIZE];
        int followed = FollowedUrl(hRequest, hop, asked, next);
        InternetCloseHandle(hRequest);
        if (!followed)
            return NULL;
        memcpy(asked, next, sizeof(asked));
    }
}
