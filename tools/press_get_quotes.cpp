/*
** press_get_quotes.cpp -- presses Get Quotes in the running program's
** window, as a click does, and prints what its quote list shows once the
** command has ended: one line per row, the five cells separated by tabs,
** in UTF-8.
** On stderr it says how long the press held the window.  tools/demo uses
** it to know that the rows came before it takes a picture, and asks it
** which rows a text typed into the box should bring, so that the rules
** stay the program's own.
**
**   press_get_quotes [--symbols TEXT] [SECONDS]
**       wait up to SECONDS (DEFAULT_SECONDS: the download's time-out and
**       a margin) for the window, and as long again for the command;
**       with --symbols, first put TEXT (at most SYMBOL_LIST_MAX bytes, all
**       the dialog reads) into the symbols box, in place of what it holds,
**       as typing it there would
**   press_get_quotes --looked-for TEXT
**       print each symbol the command looks for when the box holds TEXT,
**       one a line: the symbol, a tab, and the symbol as its row shows it
**       (the program's CutTypedSymbols, JoinSymbols and the page scan's
**       slots)
**   press_get_quotes --name-shown HEX...
**       print each name, given as the hexadecimal of its bytes on a page
**       that declares no charset, as the quote list shows it (the
**       program's NameDisplay), one a line in UTF-8
**   press_get_quotes --facts
**       print the program's facts that tools/demo needs, from the
**       program's own headers, one a line as a name, a tab and the value:
**       "caption" (DIALOG_CAPTION, by which the demo finds the window),
**       "symbols-max" (SYMBOL_LIST_MAX, what the box takes) and
**       "default-symbols" (DEFAULT_SYMBOLS, what the box holds at first)
**
** Exit status: see EXIT_STATUSES below, which --help prints.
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

#include "array_size.h"
#include "download.h"
#include "name_text.h"
#include "quote_list.h"
#include "reader.h"
#include "resource.h"
#include "symbol_list.h"
#include "symbol_match.h"
#include "typed_symbols.h"

enum {
    DEFAULT_SECONDS = NET_TIMEOUT_MS / 1000 + 10,   /* the download's time-out, and a margin */
    POLL_MS = 100,
    CELL_READ_MS = 5000,    /* one cell: the program, idle again, answers at once */
    CELL_SIZE = 128,        /* more than the widest cell, a name, holds */
};
static_assert(sizeof(QuoteRecord::name) <= CELL_SIZE, "a whole name fits a cell");

/* What the exit status says. */
enum {
    EXIT_ROWS = 0,          /* the rows printed (none is a valid answer) */
    EXIT_NO_WINDOW = 1,     /* no window appeared in time */
    EXIT_BAD_OPTION = 2,    /* the arguments are wrong */
    EXIT_NOT_ENDED = 3,     /* the command had not ended in time */
    EXIT_LIST_UNREAD = 4,   /* the quote list could not be read */
    EXIT_BOX_UNSET = 5,     /* the symbols box could not be set */
};
static const char EXIT_STATUSES[] =
    "exit status: 0 the rows (or the answers) printed, none being a valid answer;\n"
    "  1 no window within SECONDS; 2 wrong arguments; 3 the command had not\n"
    "  ended within SECONDS; 4 the quote list could not be read; 5 the symbols\n"
    "  box could not be set";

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
        for (int column = 0; ok && column < QUOTE_SUBITEMS; column++) {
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

/* Prints each symbol the command looks for when the box holds typed: the
** list the dialog joins from what it reads of the box (CutTypedSymbols,
** which cuts typed in place), split into the page scan's slots, and each
** as its row's symbol cell holds it. */
static int PrintLookedFor(char* typed)
{
    CutTypedSymbols(typed);
    char list[SYMBOL_LIST_MAX + 1];
    JoinSymbols(typed, list, ARRAY_SIZE(list));
    SymbolMatcher matcher;
    SetupMatcher(&matcher, list);
    for (int s = 0; s < matcher.slotCount; s++) {
        QuoteRecord record;
        snprintf(record.symbol, ARRAY_SIZE(record.symbol), "%s", matcher.slots[s].symbol);
        printf("%s\t%s\n", matcher.slots[s].symbol, record.symbol);
    }
    return EXIT_ROWS;
}

/* The value of one hexadecimal digit, or -1. */
static int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/* The code page a name is shown in, by NameDisplay's answer. */
static UINT CodePageOf(NameEncoding encoding)
{
    switch (encoding) {
    case NAME_UTF8:         return CP_UTF8;
    case NAME_WINDOWS_1252: return CODE_PAGE_WINDOWS_1252;
    case NAME_ANSI:         break;
    }
    return CP_ACP;
}

/* Prints the name whose bytes hex spells as the quote list shows it when
** its page declares no charset: cut to the record's name field, then in
** the encoding NameDisplay gives it, converted to UTF-8.  Returns 0 when
** hex is not whole bytes of hexadecimal. */
static int PrintNameShown(const char* hex)
{
    QuoteRecord record;
    size_t length = 0;
    for (; hex[0] != '\0'; hex += 2) {
        int high = HexDigit(hex[0]);
        int low = high < 0 ? -1 : HexDigit(hex[1]);
        if (low < 0)
            return 0;
        if (length + 1 < ARRAY_SIZE(record.name))
            record.name[length++] = (char)(high * 16 + low);
    }
    record.name[length] = '\0';
    NameText shown = NameDisplay(record.name, ARRAY_SIZE(record.name), PAGE_CHARSET_NONE, GetACP() == CP_UTF8);
    WCHAR wide[ARRAY_SIZE(record.name)];
    int units = MultiByteToWideChar(CodePageOf(shown.encoding), 0, record.name, (int)shown.length,
                                    wide, (int)ARRAY_SIZE(wide) - 1);
    wide[units > 0 ? units : 0] = L'\0';
    char text[CELL_UTF8_SIZE];
    if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, (int)ARRAY_SIZE(text), NULL, NULL) == 0)
        text[0] = '\0';
    printf("%s\n", text);
    return 1;
}

/* Prints the facts, as the head of this file lists them. */
static int PrintFacts(void)
{
    printf("caption\t%s\n", DIALOG_CAPTION);
    printf("symbols-max\t%d\n", (int)SYMBOL_LIST_MAX);
    printf("default-symbols\t%s\n", DEFAULT_SYMBOLS);
    return EXIT_ROWS;
}

static const char USAGE[] =
    "usage: press_get_quotes [--symbols TEXT] [SECONDS]\n"
    "       press_get_quotes --looked-for TEXT\n"
    "       press_get_quotes --name-shown HEX...\n"
    "       press_get_quotes --facts";

static int Usage(void)
{
    printf("%s\n\nPresses Get Quotes in the running program's window and prints its rows;\n"
           "or says which symbols a typed text looks for, how the list shows a name,\n"
           "or the caption, the box's limit and its first text.\n"
           "See the head of tools/press_get_quotes.cpp.\n\n%s\n", USAGE, EXIT_STATUSES);
    return EXIT_ROWS;
}

static int Bad(const char* reason)
{
    fprintf(stderr, "press_get_quotes: %s (press_get_quotes --help)\n", reason);
    return EXIT_BAD_OPTION;
}

/* Waits for the window, sets the box when symbols is not NULL, presses
** Get Quotes and prints the rows. */
static int PressAndPrint(const char* symbols, int seconds)
{
    HWND dialog = WaitForDialog(seconds);
    if (dialog == NULL) {
        fprintf(stderr, "press_get_quotes: no \"%s\" window within %d s\n", DIALOG_CAPTION, seconds);
        return EXIT_NO_WINDOW;
    }
    if (symbols != NULL && !SetSymbols(dialog, symbols, seconds)) {
        fprintf(stderr, "press_get_quotes: could not put the symbols into the symbols box\n");
        return EXIT_BOX_UNSET;
    }

    /* The button runs the whole command before a click on it returns. */
    ULONGLONG start = GetTickCount64();
    DWORD_PTR ignored = 0;
    LRESULT ended = SendMessageTimeoutA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0, SMTO_NORMAL,
                                        (UINT)seconds * 1000, &ignored);
    ULONGLONG held = GetTickCount64() - start;
    if (!ended) {
        fprintf(stderr, "press_get_quotes: Get Quotes had not ended after %d s\n", seconds);
        return EXIT_NOT_ENDED;
    }
    fprintf(stderr, "press_get_quotes: the press held the window %llu ms\n", held);

    if (!PrintRows(GetDlgItem(dialog, IDC_QUOTELIST))) {
        fprintf(stderr, "press_get_quotes: could not read the quote list\n");
        return EXIT_LIST_UNREAD;
    }
    return EXIT_ROWS;
}

int main(int argc, char** argv)
{
    if (argc >= 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0))
        return Usage();
    if (argc >= 2 && strcmp(argv[1], "--facts") == 0)
        return argc == 2 ? PrintFacts() : Bad("--facts takes nothing more");
    if (argc >= 2 && strcmp(argv[1], "--looked-for") == 0)
        return argc == 3 ? PrintLookedFor(argv[2]) : Bad("--looked-for takes one TEXT");
    if (argc >= 2 && strcmp(argv[1], "--name-shown") == 0) {
        for (int i = 2; i < argc; i++)
            if (!PrintNameShown(argv[i]))
                return Bad("--name-shown takes names as whole bytes of hexadecimal");
        return EXIT_ROWS;
    }

    const char* symbols = NULL;
    int seconds = DEFAULT_SECONDS;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--symbols") == 0 && i + 1 < argc)
            symbols = argv[++i];
        else if (argv[i][0] != '-' && atoi(argv[i]) > 0)
            seconds = atoi(argv[i]);
        else
            return Bad("takes --symbols TEXT and SECONDS, a whole number above 0");
    }
    if (symbols != NULL && strlen(symbols) > SYMBOL_LIST_MAX) {
        fprintf(stderr, "press_get_quotes: the symbols box's text may be %d bytes at most\n",
                SYMBOL_LIST_MAX);
        return EXIT_BAD_OPTION;
    }
    return PressAndPrint(symbols, seconds);
}
