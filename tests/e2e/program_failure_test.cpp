/*
** program_failure_test.cpp -- tickwell.exe whose dialog cannot be made:
** a copy of it whose dialog template names a window class that nobody
** registered starts, writes one line of the maintainer's trace naming the
** error, and ends with 0.  (Wine's UpdateResource does not remove a
** resource, so the template is replaced.)  The copy runs under the
** debugging API, which hands this test the lines it writes with
** OutputDebugStringA.
*/
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "exe_copy.h"
#include "resource.h"
#include "trace_catcher.h"

namespace {

enum { RUN_MS = 20000, TRACE_LINE_READ = 512 };

struct DebuggedRun {
    bool                     ended = false;
    DWORD                    exitCode = 0;
    std::vector<std::string> trace;   /* the lines that begin "tickwell: " */
};

/* One debug-output line of the debugged process, without its "\n". */
std::string DebugString(HANDLE process, const OUTPUT_DEBUG_STRING_INFO& info)
{
    char text[TRACE_LINE_READ] = "";
    SIZE_T length = info.nDebugStringLength < sizeof(text) ? info.nDebugStringLength : sizeof(text) - 1;
    SIZE_T read = 0;
    if (info.fUnicode || !ReadProcessMemory(process, info.lpDebugStringData, text, length, &read))
        return "";
    return std::string(text, strnlen(text, read));
}

/* Runs path as its debugger until it ends or waitMs pass; it is ended
** then.  Exceptions other than the loader's breakpoint go back to it
** unhandled, as they would with no debugger. */
DebuggedRun RunUnderDebugger(const std::string& path, DWORD waitMs)
{
    DebuggedRun run;
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process;
    if (!CreateProcessA(path.c_str(), NULL, NULL, NULL, FALSE, DEBUG_ONLY_THIS_PROCESS, NULL, NULL, &startup,
                        &process))
        return run;
    DWORD start = GetTickCount();
    DEBUG_EVENT event;
    while (!run.ended && GetTickCount() - start < waitMs && WaitForDebugEvent(&event, waitMs)) {
        DWORD reply = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case OUTPUT_DEBUG_STRING_EVENT: {
            std::string line = DebugString(process.hProcess, event.u.DebugString);
            if (TakeTraceLine(&line))
                run.trace.push_back(line);
            break;
        }
        case EXCEPTION_DEBUG_EVENT:
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                reply = DBG_EXCEPTION_NOT_HANDLED;
            break;
        case CREATE_PROCESS_DEBUG_EVENT:
            CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            CloseHandle(event.u.LoadDll.hFile);
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            run.ended = true;
            run.exitCode = event.u.ExitProcess.dwExitCode;
            break;
        default:
            break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, reply);
    }
    if (!run.ended)
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

/* A dialog template with no controls whose window is of the class
** "NoSuchClass": the style, no extended style, no items, its place and
** size, then no menu, the class's name and no caption. */
std::vector<WORD> TemplateOfNoSuchClass(void)
{
    std::vector<WORD> words = { LOWORD(WS_POPUP | WS_CAPTION), HIWORD(WS_POPUP | WS_CAPTION), 0, 0, 0, 0, 0, 100, 50 };
    words.push_back(0);
    for (const char* c = "NoSuchClass"; *c != '\0'; c++)
        words.push_back((WORD)*c);
    words.push_back(0);
    words.push_back(0);
    return words;
}

TEST(ProgramWhoseDialogFails, TracesTheFailureAndEndsWithZero)
{
    std::string program = ProgramPath();
    ASSERT_FALSE(program.empty()) << "TICKWELL_E2E_PROGRAM names tickwell.exe";
    WORD language = ResourceLanguage(program, MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(IDD_MAIN));   /* RT_DIALOG */
    ASSERT_NE(language, 0xFFFF) << "no dialog template in " << program;
    std::string copy = TestProgramFolder() + "tickwell_nodialog.exe";
    std::vector<WORD> dialog = TemplateOfNoSuchClass();
    ASSERT_EQ(CopyWithResource(program, copy, MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(IDD_MAIN), language, dialog.data(),
                               (DWORD)(dialog.size() * sizeof(dialog[0]))),
              "");

    DebuggedRun run = RunUnderDebugger(copy, RUN_MS);
    DeleteFileA(copy.c_str());
    ASSERT_TRUE(run.ended) << "still running after " << RUN_MS << " ms";
    EXPECT_EQ(run.exitCode, 0u);
    ASSERT_EQ(run.trace.size(), 1u) << testing::PrintToString(run.trace);
    /* The error, by its number and in words, that the system gives for the
    ** template here too (Windows 1407, cannot find the class; Wine 8 1411,
    ** class does not exist). */
    SetLastError(0);
    ASSERT_EQ(CreateDialogIndirectParamA(GetModuleHandleA(NULL), (LPCDLGTEMPLATEA)dialog.data(), NULL, NULL, 0),
              (HWND)NULL);
    const std::string expected = "tickwell: dialog not made: error " + std::to_string(GetLastError()) + " (";
    EXPECT_EQ(run.trace[0].compare(0, expected.size(), expected), 0) << run.trace[0];
}

}  // namespace
