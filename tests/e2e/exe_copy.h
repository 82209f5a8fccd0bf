/*
** exe_copy.h -- a copy of an exe with one resource changed, made at test
** time so that the exe that was built stays as it is; a program run to
** its end; this test program's path, and its folder, where the copies go;
** a file's bytes.
**
** Exports:
**   ResourceLanguage        the language an exe holds a resource in
**   CopyWithResource        a copy with one resource replaced
**   RunToEnd                a program run with this one's console
**   ThisProgram             the path of this test program
**   TestProgramFolder       the folder this test program is in
**   FileBytes               the bytes of a file
*/
#ifndef TICKWELL_E2E_EXE_COPY_H
#define TICKWELL_E2E_EXE_COPY_H

#include <windows.h>

#include <string>

/* The language of the first resource of that type and name in the exe at
** path (read as data), or 0xFFFF when it holds none. */
WORD ResourceLanguage(const std::string& path, LPCSTR type, LPCSTR name);

/* Copies the exe at source to copy, then puts bytes in place of the
** resource of that type, name and language.  Returns "" when done, else
** what failed and its error. */
std::string CopyWithResource(const std::string& source, const std::string& copy, LPCSTR type, LPCSTR name,
                             WORD language, const void* bytes, DWORD size);

/* Runs commandLine (its program named first), its output on this
** program's own, and waits up to waitMs for its end.  Returns its exit
** code, or a negative number when it did not start (-1) or end (-2). */
long RunToEnd(const std::string& commandLine, DWORD waitMs);

/* The path of this test program, or "" when it does not fit MAX_PATH. */
std::string ThisProgram(void);

/* The folder of this test program, with a final '\'. */
std::string TestProgramFolder(void);

/* The bytes of the file at path, or "" when it cannot be read. */
std::string FileBytes(const std::string& path);

#endif
