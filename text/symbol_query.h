/*
** symbol_query.h -- the symbol list written into the request URL's s
** value, so that the server receives exactly the bytes that were typed.
** Plain text handling with no Windows header, built and tested anywhere.
*/
#ifndef TICKWELL_SYMBOL_QUERY_H
#define TICKWELL_SYMBOL_QUERY_H

#include <stddef.h>

/* A byte of the list takes at most this many in the query ("%XX"). */
enum { QUERY_BYTES_PER_SYMBOL_BYTE = 3 };

/* The request URL's buffer, which a redirect's Location must fit too;
** download.h shows how it parts between the host and the query. */
enum { URL_SIZE = 598 };

/* Writes list into query (size bytes, at least 1), each byte that would
** change or break the request as "%XX" and every other one as it is.
** Returns the number of list bytes written: all of them whenever query
** holds QUERY_BYTES_PER_SYMBOL_BYTE * strlen(list) + 1 bytes. */
size_t EncodeSymbolList(const char* list, char* query, size_t size);

#endif
