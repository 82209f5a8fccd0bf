/*
** request_trace.cpp -- the maintainer's trace of each quote request.
**
** Every line starts with TRACE_PREFIX, and stays short: Wine's +debugstr
** channel shows about 300 characters of one.
**
** Exports: TraceLine, TraceFailure, TraceSystemFailure, TraceUrl,
**          TraceInPieces.
*/
#include "request_trace.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "array_size.h"

/* The prefix, at most 200 characters of text, "\n" and the NUL. */
enum { TRACE_TEXT_MAX = 200, TRACE_LINE_SIZE = sizeof(TRACE_PREFIX) - 1 + TRACE_TEXT_MAX + 2 };

/* A piece leaves room for its label and "..." within the 200 characters. */
static const size_t PIECE_MAX = 180;
static_assert(TRACE_LABEL_MAX + sizeof(TRACE_PIECE_MORE) - 1 + PIECE_MAX <= TRACE_TEXT_MAX, "a label, \"...\" and a piece in one line");

/* A system message is cut to this, which leaves the error line short. */
enum { MEANING_SIZE = 120 };

/* Accepts a printf format and its arguments. */
void TraceLine(const char* format, ...)
{
    char text[TRACE_TEXT_MAX + 1];
    va_list args;
    va_start(args, format);
    vsnprintf(text, ARRAY_SIZE(text), format, args);
    va_end(args);

    char line[TRACE_LINE_SIZE];
    snprintf(line, ARRAY_SIZE(line), "%s%s\n", TRACE_PREFIX, text);
    OutputDebugStringA(line);
}

/* The system's text for a WinINet (or system) error, without its line
** end; empty when it has none. */
static void ErrorMeaning(DWORD error, char* meaning, size_t size)
{
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM |
                                  FORMAT_MESSAGE_IGNORE_INSERTS,
                                  GetModuleHandleA("wininet.dll"), error, 0, meaning, (DWORD)size, NULL);
    if (length >= size)
        length = 0;
    while (length > 0 && strchr("\r\n .", meaning[length - 1]) != NULL)
        length--;
    meaning[length] = '\0';
}

/* "what: kind N (meaning)", or without the meaning when there is none. */
static void TraceError(const char* what, const char* kind, DWORD error)
{
    char meaning[MEANING_SIZE];
    ErrorMeaning(error, meaning, ARRAY_SIZE(meaning));
    if (meaning[0] != '\0')
        TraceLine("%s: %s %lu (%s)", what, kind, (unsigned long)error, meaning);
    else
        TraceLine("%s: %s %lu", what, kind, (unsigned long)error);
}

/* Accepts any NUL-terminated what. */
void TraceFailure(const char* what, DWORD error)
{
    TraceError(what, "WinINet error", error);
}

/* Accepts any NUL-terminated what. */
void TraceSystemFailure(const char* what, DWORD error)
{
    TraceError(what, "error", error);
}

/* Accepts any NUL-terminated label and text: the label and the text's
** first PIECE_MAX characters, then the label, "..." and each next
** PIECE_MAX. */
void TraceInPieces(const char* label, const char* text)
{
    size_t length = strlen(text);
    size_t start = 0;
    do {
        size_t piece = length - start < PIECE_MAX ? length - start : PIECE_MAX;
        TraceLine("%s%s%.*s", label, start == 0 ? "" : TRACE_PIECE_MORE, (int)piece, text + start);
        start += piece;
    } while (start < length);
}

/* Accepts any NUL-terminated url: TRACE_URL_FIRST and its first
** PIECE_MAX characters, then TRACE_URL_MORE and each next PIECE_MAX. */
void TraceUrl(const char* url)
{
    TraceInPieces(TRACE_URL_FIRST, url);
}
