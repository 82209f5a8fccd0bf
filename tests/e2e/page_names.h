/*
** page_names.h -- the sample server's 8-bit names as each of its pages
** should show them, whichever the system's code page (names_test.cpp),
** and the names the list holds, in Unicode.
**
** Exports: PageNames, EIGHT_BIT_PAGES, WideNames.
*/
#ifndef TICKWELL_E2E_PAGE_NAMES_H
#define TICKWELL_E2E_PAGE_NAMES_H

#include <windows.h>

#include <string>
#include <vector>

struct PageNames {
    const char* name;
    const char* mode;       /* the server's: its Content-Type */
    const char* symbols;
    std::vector<std::wstring> names;
};

/* One page with no charset declared, one with utf-8, one with windows-1252. */
extern const std::vector<PageNames> EIGHT_BIT_PAGES;

/* Every row's name as the list holds it, in Unicode. */
std::vector<std::wstring> WideNames(HWND dialog);

#endif
