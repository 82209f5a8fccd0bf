/*
** fuzz_location.cpp -- ResolveLocation on any Location a server may send.
**
** The input's first byte picks the host and the URL answered (one of a
** few, with a port written or not) and the size of a smaller block; the
** rest is the Location.  Written into heap blocks of exactly the size
** given (so that AddressSanitizer catches a byte written past it), a URL
** followed must be https on the host and nowhere else: "https://", the
** host, then a path of printable ASCII with no '\', no fragment and no
** dot segment left; resolved once more it must lead to itself.  Every
** other verdict leaves the block empty, and a relative Location of plain
** bytes is never refused but for its length.  Into the smaller block the
** same Location leads to the same URL, or is refused as too long.
*/
#include "redirect_location.h"
#include "array_size.h"
#include "fuzz_input.h"
#include "symbol_query.h"   /* URL_SIZE, the download's URL buffer */

#include <stdio.h>

struct Place {
    const char* host;
    const char* base;
};

static const Place PLACES[] = {
    { "localhost:8643", "https://localhost:8643/q?s=IBM&d=t&o=t" },
    { "localhost:8643", "https://localhost:8643/moved/q?s=IBM" },
    { "quotes.example.com", "https://quotes.example.com/q?s=IBM&d=t&o=t" },
    { "Quotes.Example.com:443", "https://Quotes.Example.com:443" },
};

static void Fail(const char* what, const char* location)
{
    fprintf(stderr, "ResolveLocation: %s for \"%s\"\n", what, location);
    abort();
}

/* The verdict, into a heap block of exactly size bytes, copied out to
** next (URL_SIZE bytes). */
static LocationVerdict Resolve(const char* location, const Place& place, size_t size, char* next)
{
    char* block = (char*)malloc(size);
    if (block == NULL)
        abort();
    LocationVerdict verdict = ResolveLocation(location, place.base, place.host, block, size);
    if (memchr(block, '\0', size) == NULL)
        Fail("the block is not terminated", location);
    snprintf(next, URL_SIZE, "%s", block);
    free(block);
    return verdict;
}

/* 1 when the path and query after the host hold a byte a plain URL does
** not, a fragment, or a "." or ".." segment. */
static int PathIsUnclean(const char* rest)
{
    for (const char* p = rest; *p != '\0'; p++)
        if ((unsigned char)*p <= 0x20 || (unsigned char)*p >= 0x7F || *p == '\\' || *p == '#')
            return 1;
    size_t pathLength = strcspn(rest, "?");
    for (size_t k = 0; k < pathLength; k++) {
        if (rest[k] != '/')
            continue;
        size_t segment = strcspn(rest + k + 1, "/?");
        if ((segment == 1 && rest[k + 1] == '.') || (segment == 2 && rest[k + 1] == '.' && rest[k + 2] == '.'))
            return 1;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const Place& place = PLACES[data[0] % ARRAY_SIZE(PLACES)];
    size_t small = 1 + data[0] * (URL_SIZE - 1) / 255;
    char* location = CopyInputText(data + 1, size - 1);

    char next[URL_SIZE];
    LocationVerdict verdict = Resolve(location, place, URL_SIZE, next);
    size_t hostLength = strlen(place.host);
    if (verdict != LOCATION_FOLLOWED) {
        if (next[0] != '\0')
            Fail("a refused Location left a URL", location);
    } else if (strncmp(next, "https://", 8) != 0 || strncmp(next + 8, place.host, hostLength) != 0 ||
               next[8 + hostLength] != '/') {
        Fail("a URL followed is not https on the host", location);
    } else if (PathIsUnclean(next + 8 + hostLength)) {
        Fail("a URL followed has a byte, a fragment or a dot segment it should not", location);
    } else {
        char again[URL_SIZE];
        if (Resolve(next, place, URL_SIZE, again) != LOCATION_FOLLOWED || strcmp(again, next) != 0)
            Fail("a URL followed does not lead to itself", location);
    }

    int plain = 1;
    for (const char* p = location; *p != '\0'; p++)
        plain = plain && (unsigned char)*p > 0x20 && (unsigned char)*p < 0x7F && *p != '\\';
    int relative = strncmp(location, "//", 2) != 0 && strcspn(location, ":") >= strcspn(location, "/?#");
    if (plain && relative && verdict != LOCATION_FOLLOWED && verdict != LOCATION_TOO_LONG)
        Fail("a relative Location was refused", location);

    char cut[URL_SIZE];
    LocationVerdict smaller = Resolve(location, place, small, cut);
    if (smaller == LOCATION_FOLLOWED ? (verdict != LOCATION_FOLLOWED || strcmp(cut, next) != 0)
                                     : (smaller != verdict && smaller != LOCATION_TOO_LONG))
        Fail("a smaller block changed where the Location leads", location);
    if (verdict == LOCATION_FOLLOWED && strlen(next) >= small && smaller != LOCATION_TOO_LONG)
        Fail("a URL that does not fit was not refused", location);

    free(location);
    return 0;
}
