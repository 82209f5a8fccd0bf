/*
** clipboard_text.cpp -- the clipboard's text put and read back by a test.
** See clipboard_text.h.
*/
#include "clipboard_text.h"

#include <string.h>

#include "array_size.h"

enum { OPEN_MS = 5000, POLL_MS = 20, ANSI_SIZE = 1024 };

static bool OpenClipboardSoon(void)
{
    for (DWORD waited = 0; waited < OPEN_MS; waited += POLL_MS) {
        if (OpenClipboard(NULL))
            return true;
        Sleep(POLL_MS);
    }
    return false;
}

bool PutOnClipboard(const wchar_t* text)
{
    size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    void* units = memory != NULL ? GlobalLock(memory) : NULL;
    if (units == NULL) {
        if (memory != NULL)
            GlobalFree(memory);
        return false;
    }
    memcpy(units, text, bytes);
    GlobalUnlock(memory);
    if (!OpenClipboardSoon()) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    bool taken = SetClipboardData(CF_UNICODETEXT, memory) != NULL;
    CloseClipboard();
    if (!taken)
        GlobalFree(memory);
    return taken;
}

/* The clipboard's text in a format, up to its first NUL or the end of
** its memory; "(none)" as ClipboardUnicode says. */
template <typename Unit>
static std::basic_string<Unit> ClipboardText(UINT format)
{
    const Unit none[] = { '(', 'n', 'o', 'n', 'e', ')', 0 };
    std::basic_string<Unit> text = none;
    if (!OpenClipboardSoon())
        return text;
    HANDLE data = GetClipboardData(format);
    const Unit* units = data != NULL ? (const Unit*)GlobalLock(data) : NULL;
    if (units != NULL) {
        size_t most = GlobalSize(data) / sizeof(Unit), length = 0;
        while (length < most && units[length] != 0)
            length++;
        text.assign(units, length);
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

std::wstring ClipboardUnicode(void)
{
    return ClipboardText<wchar_t>(CF_UNICODETEXT);
}

std::string ClipboardAnsi(void)
{
    return ClipboardText<char>(CF_TEXT);
}

std::string AnsiOf(const std::wstring& text)
{
    char ansi[ANSI_SIZE] = "";
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, ansi, (int)ARRAY_SIZE(ansi), NULL, NULL);
    return ansi;
}

bool ClipboardChangesFrom(DWORD sequence, DWORD ms)
{
    for (DWORD waited = 0; waited < ms; waited += POLL_MS) {
        if (GetClipboardSequenceNumber() != sequence)
            return true;
        Sleep(POLL_MS);
    }
    return GetClipboardSequenceNumber() != sequence;
}
