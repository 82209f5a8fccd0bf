/*
** clipboard_text.h -- the clipboard's text as a test puts it there and
** reads it back, in the test's own process: opened for no window, and
** tried for a while, as another program's look at it may hold it a
** moment.
**
** Exports:
**   PutOnClipboard        a Unicode text in place of what the clipboard holds
**   ClipboardUnicode,     its CF_UNICODETEXT, and the CF_TEXT the system
**   ClipboardAnsi         makes of it
**   AnsiOf                a text in the ANSI code page, as that CF_TEXT
**   ClipboardChangesFrom  a wait for the clipboard's sequence number to move
*/
#ifndef TICKWELL_E2E_CLIPBOARD_TEXT_H
#define TICKWELL_E2E_CLIPBOARD_TEXT_H

#include <windows.h>

#include <string>

bool PutOnClipboard(const wchar_t* text);

/* The text up to its first NUL, or "(none)" when the clipboard holds no
** text in that form or cannot be opened. */
std::wstring ClipboardUnicode(void);
std::string  ClipboardAnsi(void);

/* text (of up to 1023 bytes) in the system's ANSI code page, as the
** system's CF_TEXT holds it. */
std::string AnsiOf(const std::wstring& text);

/* Waits up to ms for GetClipboardSequenceNumber to differ from sequence. */
bool ClipboardChangesFrom(DWORD sequence, DWORD ms);

#endif
