/*
** redirect_location.h -- where a redirect may lead a request made over
** HTTPS: its Location resolved against the URL it answered, and followed
** only when it names https on the quote server's own host and port.
** Plain text handling with no Windows header, built and tested anywhere.
*/
#ifndef TICKWELL_REDIRECT_LOCATION_H
#define TICKWELL_REDIRECT_LOCATION_H

#include <stddef.h>

/* What a Location leads to. */
enum LocationVerdict {
    LOCATION_FOLLOWED,    /* https on the host and port: the URL is written */
    LOCATION_NOT_HTTPS,   /* another scheme, plain http among them */
    LOCATION_OTHER_HOST,  /* another host, a user name before the host, or none */
    LOCATION_OTHER_PORT,  /* the host, on another port */
    LOCATION_MALFORMED,   /* a byte that is not printable ASCII, a '\', a port that
                          ** is not a number up to 65535, or "https:" not
                          ** followed by "//" */
    LOCATION_TOO_LONG,    /* the URL it leads to does not fit, its dot segments
                          ** not yet removed */
};

/* Resolves location (any NUL-terminated text, a Location as a server
** sent it) against base, an "https://" URL on host, where host is the
** quote server's "name" or "name:port" (no port is 443).  A relative
** location stays on host; an absolute one is followed only when it names
** https and host (the name in any ASCII letter case, the port written or
** not when it is 443).  When followed, writes into next (size bytes, at
** least 1) the URL to ask: "https://", host as given, then the path
** (dot segments removed; "/" for none) and query it leads to, without
** the fragment.  Returns the verdict; for every other verdict next is
** left empty. */
LocationVerdict ResolveLocation(const char* location, const char* base, const char* host, char* next,
                                size_t size);

#endif
