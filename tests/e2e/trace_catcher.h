/*
** trace_catcher.h -- the program's debug-output lines caught in the test's
** own process: OutputDebugStringA raises DBG_PRINTEXCEPTION_C, which a
** vectored exception handler sees before the system's own handling (with
** no debugger attached, the line then goes nowhere, or to Wine's
** +debugstr channel).
**
** Exports:
**   StartCatchingTrace   begin collecting, forgetting earlier lines
**   StopCatchingTrace    stop collecting
**   CaughtTrace          the program's lines so far (those that begin
**                        "tickwell: "), each without its "\n"
**   TracedUrl            the URL of the lines' "GET" pieces, joined
**   TakeTraceLine        a debug-output line, kept if it is the program's
*/
#ifndef TICKWELL_E2E_TRACE_CATCHER_H
#define TICKWELL_E2E_TRACE_CATCHER_H

#include <string>
#include <vector>

void StartCatchingTrace(void);
void StopCatchingTrace(void);
std::vector<std::string> CaughtTrace(void);
std::string TracedUrl(const std::vector<std::string>& lines);

/* Strips line's "\n"; true when it is one of the program's lines. */
bool TakeTraceLine(std::string* line);

#endif
