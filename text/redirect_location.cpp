/*
** redirect_location.cpp -- a redirect's Location resolved against the URL
** it answered, as RFC 3986 resolves a reference, and held to the quote
** server's own host and port.
**
** The URL followed is written from the host the build names and the path
** and query the Location leads to, never from the Location's own host
** text: whatever a URL reader makes of the Location, the request goes to
** that host.  A Location that URL readers may split in different places is
** not followed at all: one holding a byte outside printable ASCII or a '\'
** (which browsers' readers take for '/', so that "https://evil\@host/"
** names evil there), or a user name before the host (so that
** "https://host:8643@evil/", whose host is evil, is never taken for host).
**
** Exports: ResolveLocation.
*/
#include "redirect_location.h"

#include <string.h>

static const char HTTPS_SCHEME[] = "https";
static const char HTTPS_PREFIX[] = "https://";
static const char AUTHORITY_MARK[] = "//";

/* The port https means when none is written, and the largest there is. */
enum { HTTPS_PORT = 443, PORT_MAX = 65535 };

/* 1 for a byte a followed Location may hold: printable ASCII but '\'. */
static int IsPlainUrlByte(unsigned char c)
{
    return c > 0x20 && c < 0x7F && c != '\\';
}

/* c, an ASCII capital made small; every other byte as it is. */
static unsigned char FoldAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? (unsigned char)(c - 'A' + 'a') : c;
}

static int IsAsciiLetter(unsigned char c)
{
    return FoldAscii(c) >= 'a' && FoldAscii(c) <= 'z';
}

static int IsAsciiDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

/* 1 when the n bytes at a and at b are the same, ASCII case folded. */
static int SameNoCase(const char* a, const char* b, size_t n)
{
    for (size_t k = 0; k < n; k++)
        if (FoldAscii((unsigned char)a[k]) != FoldAscii((unsigned char)b[k]))
            return 0;
    return 1;
}

/* The length of the scheme that text starts with (a letter, then letters,
** digits, '+', '-' or '.', ended by ':'); 0 when it starts with none, and
** so is a reference relative to the URL answered. */
static size_t SchemeLength(const char* text)
{
    if (!IsAsciiLetter((unsigned char)text[0]))
        return 0;
    size_t n = 1;
    while (IsAsciiLetter((unsigned char)text[n]) || IsAsciiDigit((unsigned char)text[n]) ||
           (text[n] != '\0' && strchr("+-.", text[n]) != NULL))
        n++;
    return text[n] == ':' ? n : 0;
}

/* A server's place: its name, and its port (-1 when what stands there is
** not a port). */
struct ServerPlace {
    const char* name;
    size_t      nameLength;
    long        port;
};

/* The place an authority of length bytes names: the name up to its last
** ':' and the port after it, a number up to 65535 (leading zeros allowed);
** 443 when no port is written or the ':' has nothing after it. */
static ServerPlace PlaceOf(const char* authority, size_t length)
{
    ServerPlace place = { authority, length, HTTPS_PORT };
    size_t k = length;
    while (k > 0 && authority[k - 1] != ':')
        k--;
    if (k == 0)
        return place;
    place.nameLength = k - 1;
    if (k == length)
        return place;
    long port = 0;
    for (; k < length && port <= PORT_MAX; k++)
        port = IsAsciiDigit((unsigned char)authority[k]) ? port * 10 + (authority[k] - '0') : PORT_MAX + 1;
    place.port = port <= PORT_MAX ? port : -1;
    return place;
}

/* The verdict on a Location's authority (length bytes) against host. */
static LocationVerdict VerdictOnAuthority(const char* authority, size_t length, const char* host)
{
    if (memchr(authority, '@', length) != NULL)   /* a user name, whatever host follows */
        return LOCATION_OTHER_HOST;
    ServerPlace named = PlaceOf(authority, length);
    ServerPlace asked = PlaceOf(host, strlen(host));
    if (named.nameLength != asked.nameLength || !SameNoCase(named.name, asked.name, named.nameLength))
        return LOCATION_OTHER_HOST;
    if (named.port < 0)
        return LOCATION_MALFORMED;
    return named.port == asked.port ? LOCATION_FOLLOWED : LOCATION_OTHER_PORT;
}

/* The URL being written: its buffer and size, the bytes written, and
** whether any did not fit. */
struct UrlWriter {
    char*  text;
    size_t size;
    size_t length;
    int    overflowed;
};

/* Appends n bytes, NUL-terminated, when they fit with the NUL; once any
** do not, nothing more is written. */
static void Append(UrlWriter* url, const char* bytes, size_t n)
{
    if (url->overflowed || n >= url->size - url->length) {
        url->overflowed = 1;
        return;
    }
    memcpy(url->text + url->length, bytes, n);
    url->length += n;
    url->text[url->length] = '\0';
}

/* Removes the "." and ".." segments of path (length bytes, the first a
** '/') in place, as RFC 3986 does: "/a/b/../c/./d" becomes "/a/c/d", and
** ".." above the root stays there.  Returns the new length, never more. */
static size_t RemoveDotSegments(char* path, size_t length)
{
    size_t read = 0;
    size_t written = 0;
    while (read < length) {   /* path[read] is the '/' before a segment */
        size_t start = read + 1;
        size_t end = start;
        while (end < length && path[end] != '/')
            end++;
        int dot = end - start == 1 && path[start] == '.';
        int dots = end - start == 2 && path[start] == '.' && path[start + 1] == '.';
        if (dots) {            /* the segment written last goes, with its '/' */
            while (written > 0 && path[written - 1] != '/')
                written--;
            if (written > 0)
                written--;
        }
        if (!dot && !dots) {
            memmove(path + written, path + read, end - read);
            written += end - read;
        } else if (end == length) {   /* "/a/." and "/a/b/.." end in "/a/" */
            path[written++] = '/';
        }
        read = end;
    }
    return written;
}

/* Accepts any NUL-terminated location; base must start "https://". */
LocationVerdict ResolveLocation(const char* location, const char* base, const char* host, char* next,
                                size_t size)
{
    next[0] = '\0';
    for (const char* p = location; *p != '\0'; p++)
        if (!IsPlainUrlByte((unsigned char)*p))
            return LOCATION_MALFORMED;

    /* The scheme, which must be https, and the authority, which must be
    ** host; a reference with neither stays on host. */
    const char* reference = location;
    size_t schemeLength = SchemeLength(location);
    if (schemeLength > 0) {
        if (schemeLength != sizeof(HTTPS_SCHEME) - 1 || !SameNoCase(location, HTTPS_SCHEME, schemeLength))
            return LOCATION_NOT_HTTPS;
        reference += schemeLength + 1;
        if (strncmp(reference, AUTHORITY_MARK, sizeof(AUTHORITY_MARK) - 1) != 0)
            return LOCATION_MALFORMED;   /* "https:x" is a path to some readers, a host to others */
    }
    int ownPath = 0;
    if (strncmp(reference, AUTHORITY_MARK, sizeof(AUTHORITY_MARK) - 1) == 0) {
        const char* authority = reference + sizeof(AUTHORITY_MARK) - 1;
        size_t length = strcspn(authority, "/?#");
        LocationVerdict verdict = VerdictOnAuthority(authority, length, host);
        if (verdict != LOCATION_FOLLOWED)
            return verdict;
        reference = authority + length;
        ownPath = 1;
    }

    /* The reference's path and query, and the base's; no fragment. */
    size_t pathLength = strcspn(reference, "?#");
    const char* query = reference + pathLength;
    size_t queryLength = strcspn(query, "#");
    const char* basePath = base + sizeof(HTTPS_PREFIX) - 1;
    basePath += strcspn(basePath, "/?#");
    size_t basePathLength = strcspn(basePath, "?#");

    UrlWriter url = { next, size, 0, 0 };
    Append(&url, HTTPS_PREFIX, sizeof(HTTPS_PREFIX) - 1);
    Append(&url, host, strlen(host));
    size_t pathStart = url.length;
    if (ownPath || reference[0] == '/') {
        Append(&url, reference, pathLength);
    } else if (pathLength == 0) {    /* "?q", "#f" or nothing: the base's path */
        Append(&url, basePath, basePathLength);
        if (queryLength == 0) {
            query = basePath + basePathLength;
            queryLength = strcspn(query, "#");
        }
    } else {                         /* beside the base's last segment */
        size_t folder = basePathLength;
        while (folder > 0 && basePath[folder - 1] != '/')
            folder--;
        Append(&url, folder > 0 ? basePath : "/", folder > 0 ? folder : 1);
        Append(&url, reference, pathLength);
    }
    if (url.length == pathStart)
        Append(&url, "/", 1);
    if (!url.overflowed) {
        url.length = pathStart + RemoveDotSegments(next + pathStart, url.length - pathStart);
        next[url.length] = '\0';
    }
    Append(&url, query, queryLength);
    if (url.overflowed) {
        next[0] = '\0';
        return LOCATION_TOO_LONG;
    }
    return LOCATION_FOLLOWED;
}
