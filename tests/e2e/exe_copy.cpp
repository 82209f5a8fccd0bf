/*
** exe_copy.cpp -- a copy of an exe with one resource changed, and a
** program run to its end.  See exe_copy.h.
*/
#include "exe_copy.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "array_size.h"

static BOOL CALLBACK TakeFirstLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found)
{
    *(WORD*)found = language;
    // Stopping here keeps the first language found; going on would let each later one overwrite
    // it.
    return FALSE;
}

WORD ResourceLanguage(const std::string& path, LPCSTR type, LPCSTR name)
{
    // Stays 0xFFFF both when the file won't load and when the callback is never called.
    WORD language = 0xFFFF;
    HMODULE module = LoadLibraryExA(path.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (module == NULL)
        return language;
    EnumResourceLanguagesA(module, type, name, TakeFirstLanguage, (LONG_PTR)&language);
    FreeLibrary(module);
    return language;
}

// Must run straight after the call that failed, since another API call can replace the last error.
static std::string Failed(const char* what)
{
    return std::string(what) + ": error " + std::to_string(GetLastError());
}

std::string CopyWithResource(const std::string& source, const std::string& copy, LPCSTR type, LPCSTR name,
                             WORD language, const void* bytes, DWORD size)
{
    if (!CopyFileA(source.c_str(), copy.c_str(), FALSE))
        return Failed("CopyFile");
    HANDLE update = BeginUpdateResourceA(copy.c_str(), FALSE);
    if (update == NULL)
        return Failed("BeginUpdateResource");
    // The change is only queued here; ending the update with FALSE writes it to the copy.
    if (!UpdateResourceA(update, type, name, language, const_cast<void*>(bytes), size)) {
        // The message is built before the update is ended, which could change the last error; TRUE
        // then discards the update.
        std::string failure = Failed("UpdateResource");
        EndUpdateResourceA(update, TRUE);
        return failure;
    }
    if (!EndUpdateResourceA(update, FALSE))
        return Failed("EndUpdateResource");
    return "";
}

long RunToEnd(const std::string& commandLine, DWORD waitMs)
{
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof(startup));
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // CreateProcess takes a non-const command line, so it gets a writable, NUL-terminated copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    PROCESS_INFORMATION process;
    if (!CreateProcessA(NULL, line.data(), NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process))
        return -1;
    // Stays -2 on a time-out, when the process is killed; the 99 it is killed with is not
    // returned. Exit codes from 0x80000000 up turn negative: 0xC0000005 gives -1073741819.
    long result = -2;
    DWORD code = 0;
    if (WaitForSingleObject(process.hProcess, waitMs) == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &code))
        result = (long)code;
    else
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}

std::string ThisProgram(void)
{
    char path[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(NULL, path, ARRAY_SIZE(path));
    // A path cut short returns the full buffer size, 260, and a failure returns 0; both give "".
    return std::string(path, length < ARRAY_SIZE(path) ? length : 0);
}

std::string TestProgramFolder(void)
{
    std::string program = ThisProgram();
    size_t slash = program.find_last_of("\\/");
    // For "C:\t\a.exe" slash is 4, so the first five characters, "C:\t\", are kept.
    return slash == std::string::npos ? "" : program.substr(0, slash + 1);
}

std::string FileBytes(const std::string& path)
{
    std::string bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (file == NULL)
        return bytes;
    char block[4096];
    size_t got;
    // Appending by count keeps NUL bytes; 5000 bytes arrive as 4096, then 904.
    while ((got = fread(block, 1, sizeof(block), file)) > 0)
        bytes.append(block, got);
    fclose(file);
    return bytes;
}
