/*
** request_trace.h -- the maintainer's trace of each quote request: short
** lines through OutputDebugStringA, which a debugger or a debug-output
** viewer shows and the user never sees.  Failures stay silent in the
** window; only the trace says which one happened.  (Two kinds of failure
** that no request sees are traced here too: WinMain's dialog that could
** not be made, and the quote list's copy that could not be made.)
*/
#ifndef TICKWELL_REQUEST_TRACE_H
#define TICKWELL_REQUEST_TRACE_H

#include <windows.h>

/* What every line starts with, so that it can be picked out of a debug
** viewer's other output; what a long text's further pieces carry after
** their label; and the labels of the URL's first piece and of each
** further one. */
static const char TRACE_PREFIX[] = "tickwell: ";
#define TRACE_PIECE_MORE "..."
#define TRACE_URL_LABEL "GET "
static const char TRACE_URL_FIRST[] = TRACE_URL_LABEL;
static const char TRACE_URL_MORE[] = TRACE_URL_LABEL TRACE_PIECE_MORE;

/* One line, TRACE_PREFIX and the formatted text cut to 200 characters. */
void TraceLine(const char* format, ...);

/* "what: WinINet error N (meaning)", the meaning where the system has
** one; error is GetLastError() as read right after the call that failed. */
void TraceFailure(const char* what, DWORD error);

/* "what: error N (meaning)", for an error of the system outside WinINet
** (the dialog or the clipboard's copy that could not be made). */
void TraceSystemFailure(const char* what, DWORD error);

/* The URL as sent, in pieces that keep every line short. */
void TraceUrl(const char* url);

/* label (at most TRACE_LABEL_MAX characters) and text, in pieces as the
** URL's: a long text is traced whole, never cut. */
enum { TRACE_LABEL_MAX = 17 };
void TraceInPieces(const char* label, const char* text);

#endif
