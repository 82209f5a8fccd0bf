/*
** press_get_quotes.cpp -- presses Get Quotes in the running program's
** window, as a click does, and prints what its quote list shows once the
** command has ended: one line per row, the five cells separated by tabs,
** in UTF-8.
** On stderr it says how long the press held the window.  tools/demo uses
** it to know that the rows came before it takes a picture.
**
**   press_get_quotes [--symbols TEXT] [SECONDS]
**       wait up to SECONDS (default 30) for the window, and as long again
**       for the command; with --symbols, first put TEXT (at most 149
**       characters, all the dialog reads) into the symbols box, in place
**       of what it holds, as typing it there would
**
** Exit status: 0 with the rows printed (none is a valid answer); 1 when no
** window appeared; 2 when the command had not ended in time; 3 when the
** list could not be read; 4 when the arguments are wrong or the symbols
** box could not be set.
**
** The list lives in another process, so a row's text is asked for through
** a buffer made in that process: a list view message carries a pointer,
** which the system passes on unchanged.  WM_SETTEXT needs no such buffer:
** the system copies its text across for the receiving window.
*/
#include <windows.h>
#include <commctrl.h>

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "resource.h"

#define ARRAY_SIZE(a) (sizeof(a) / sizeof((a)[0]))

static const char DIALOG_CAPTION[] = "Tickwell Source Sample";

enum {
    DEFAULT_SECONDS = 30,   /* the download's 20 s time-out, and a margin */
    POLL_MS = 100,
    CELL_READ_MS = 5000,    /* one cell: the program, idle again, answers at once */
    COLUMN_COUNT = 5,       /* symbol, name, date, time, price */
    CELL_SIZE = 128,        /* the widest cell, a name, holds 29 characters */
    SYMBOLS_MAX = 149,      /* the dialog reads no more of the symbols box */
};

/* A cell's text in UTF-8: each UTF-16 unit of it takes at most three
** bytes. */
enum { CELL_UTF8_SIZE = 3 * CELL_SIZE };

/* The request and the text buffer, laid out as they are in the program's
** memory.  The text is asked for in UTF-16, so that a name the list holds
** as wide characters comes back whole, whatever the code page. */
struct RemoteCell {
    LVITEMW item;
    WCHAR   text[CELL_SIZE];
};

/* Returns the program's main dialog once it is visible, or NULL when it
** has not appeared within seconds. */
static HWND WaitForDialog(int seconds)
{
    for (int waited = 0; waited < seconds * 1000; waited += POLL_MS) {
        HWND dialog = FindWindowA(NULL, DIALOG_CAPTION);
        if (dialog != NULL && IsWindowVisible(dialog))
            return dialog;
        Sleep(POLL_MS);
    }
    return NULL;
}

/* Copies the text of one cell of the list into text (size bytes, always
** terminated) in UTF-8, through remote, a RemoteCell in the list's
** process.  Returns 1 when the cell was read, 0 otherwise. */
static int ReadCell(HANDLE process, HWND list, RemoteCell* remote, int row, int column,
                    char* text, size_t size)
{
    RemoteCell request;
    ZeroMemory(&request, sizeof(request));
    request.item.mask = LVIF_TEXT;
    request.item.iItem = row;
    request.item.iSubItem = column;
    request.item.pszText = (WCHAR*)((char*)remote + offsetof(RemoteCell, text));
    request.item.cchTextMax = (int)ARRAY_SIZE(request.text);
    if (!WriteProcessMemory(process, remote, &request, sizeof(request), NULL))
        return 0;
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(list, LVM_GETITEMTEXTW, (WPARAM)row, (LPARAM)remote,
                             SMTO_NORMAL, CELL_READ_MS, &length))
        return 0;
    if (!ReadProcessMemory(process, remote, &request, sizeof(request), NULL))
        return 0;
    request.text[ARRAY_SIZE(request.text) - 1] = L'\0';
    if (WideCharToMultiByte(CP_UTF8, 0, request.text, -1, text, (int)size, NULL, NULL) == 0)
        text[0] = '\0';
    return 1;
}

/* Prints every row of the list, its cells separated by tabs.  Returns 1
** when all were read, 0 otherwise. */
static int PrintRows(HWND list)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process == NULL)
        return 0;
    RemoteCell* remote = (RemoteCell*)VirtualAllocEx(process, NULL, sizeof(RemoteCell),
                                                     MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    int ok = remote != NULL;
    int rows = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (int row = 0; ok && row < rows; row++) {
        for (int column = 0; ok && column < COLUMN_COUNT; column++) {
            char cell[CELL_UTF8_SIZE];
            ok = ReadCell(process, list, remote, row, column, cell, ARRAY_SIZE(cell));
            if (ok)
                printf("%s%s", column > 0 ? "\t" : "", cell);
        }
        if (ok)
            printf("\n");
    }
    if (remote != NULL)
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return ok;
}

/* Replaces the text of the dialog's symbols box with symbols; returns 1
** when the box took it, 0 otherwise. */
static int SetSymbols(HWND dialog, const char* symbols, int seconds)
{
    DWORD_PTR taken = 0;
    return SendMessageTimeoutA(GetDlgItem(dialog, IDC_SYMBOLS), WM_SETTEXT, 0, (LPARAM)symbols, SMTO_NORMAL,
                               (UINT)seconds * 1000, &taken) != 0 && taken == TRUE;
}

static const char USAGE[] = "usage: press_get_quotes [--symbols TEXT] [SECONDS]";

int main(int argc, char** argv)
{
    const char* symbols = NULL;
    int seconds = DEFAULT_SECONDS;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            printf("%s\n\nPresses Get Quotes in the running program's window and prints its rows;\n"
                   "see the head of tools/press_get_quotes.cpp.\n", USAGE);
            return 0;
        } else if (strcmp(argv[i], "--symbols") == 0 && i + 1 < argc) {
            symbols = argv[++i];
        } else if (argv[i][0] != '-' && atoi(argv[i]) > 0) {
            seconds = atoi(argv[i]);
        } else {
            fprintf(stderr, "press_get_quotes: %s\n", USAGE);
            return 4;
        }
    }
    if (symbols != NULL && strlen(symbols) > SYMBOLS_MAX) {
        fprintf(stderr, "press_get_quotes: the symbols box's text may be %d characters at most\n", SYMBOLS_MAX);
        return 4;
    }

    HWND dialog = WaitForDialog(seconds);
    if (dialog == NULL) {
        fprintf(stderr, "press_get_quotes: no \"%s\" window within %d s\n", DIALOG_CAPTION, seconds);
        return 1;
    }
    if (symbols != NULL && !SetSymbols(dialog, symbols, seconds)) {
        fprintf(stderr, "press_get_quotes: could not put the symbols into the symbols box\n");
        return 4;
    }

    /* The button runs the whole command before a click on it returns. */
    ULONGLONG start = GetTickCount64();
    DWORD_PTR ignored = 0;
    LRESULT ended = SendMessageTimeoutA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0, SMTO_NORMAL,
                                        (UINT)seconds * 1000, &ignored);
    ULONGLONG held = GetTickCount64() - start;
    if (!ended) {
        fprintf(stderr, "press_get_quotes: Get Quotes had not ended after %d s\n", seconds);
        return 2;
    }
    fprintf(stderr, "press_get_quotes: the press held the window %llu ms\n", held);

    if (!PrintRows(GetDlgItem(dialog, IDC_QUOTELIST))) {
        fprintf(stderr, "press_get_quotes: could not read the quote list\n");
        return 3;
    }
    return 0;
}
