/*
** trace_catcher.cpp -- the program's debug-output lines caught in the
** test's own process.  See trace_catcher.h.
*/
#include "trace_catcher.h"

#include <windows.h>

#include "request_trace.h"

#ifndef DBG_PRINTEXCEPTION_C
#define DBG_PRINTEXCEPTION_C ((DWORD)0x40010006L)
#endif

static PVOID g_handler = NULL;
static std::vector<std::string> g_lines;

/* ExceptionInformation[0] is the text's length with its NUL, [1] the
** text.  The exception is left to the system's own handling. */
static LONG CALLBACK CatchDebugString(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
        std::string line((const char*)record->ExceptionInformation[1]);
        if (TakeTraceLine(&line))
            g_lines.push_back(line);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

/* The program's lines begin with TRACE_PREFIX; GoogleTest sends its
** failure messages to the debug output too, and those are not kept. */
bool TakeTraceLine(std::string* line)
{
    if (!line->empty() && line->back() == '\n')
        line->pop_back();
    return line->compare(0, sizeof(TRACE_PREFIX) - 1, TRACE_PREFIX) == 0;
}

void StartCatchingTrace(void)
{
    g_lines.clear();
    if (g_handler == NULL)
        g_handler = AddVectoredExceptionHandler(1, CatchDebugString);
}

void StopCatchingTrace(void)
{
    if (g_handler != NULL)
        RemoveVectoredExceptionHandler(g_handler);
    g_handler = NULL;
}

std::vector<std::string> CaughtTrace(void)
{
    return g_lines;
}

std::string TracedUrl(const std::vector<std::string>& lines)
{
    static const std::string first = std::string(TRACE_PREFIX) + TRACE_URL_FIRST;
    static const std::string more = std::string(TRACE_PREFIX) + TRACE_URL_MORE;
    std::string url;
    for (const std::string& line : lines) {
        if (line.compare(0, more.size(), more) == 0)
            url += line.substr(more.size());
        else if (line.compare(0, first.size(), first) == 0)
            url = line.substr(first.size());
    }
    return url;
}
