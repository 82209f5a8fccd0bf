/*
** dialog_driver.h -- driving the program's real main dialog from a test, in
** the test's own process: the dialog is made from the linked-in template
** with the real MainDlgProc, and read back through its controls.
**
** Exports:
**   (dialog_press.h's OpenMainDialog, CloseMainDialog, PressGetQuotes)
**   SetSymbols                         type into the box
**   ListRows, LogText, LogLines        what the two panes show
**   LogLineInView                      does the log show that line?
**   LogUpdatesDuring                   the texts the log is given meanwhile
**   ColumnOf                           one column of the quote list
**   ServerMode, ServerRequests,        the sample server's modes and log,
**   ServerRequestsSince,               the requests after the first few,
**   WaitForServerRequests              and a wait for their number
**   ListRowCountWithin                 the list's rows, asked of another
**                                      thread's dialog
**   StallSeconds                       how long it holds a stalled answer
**   TodayDate                          today, as a trade time dates it
**   RunningUnderWine                   are the Windows parts Wine's?
**   ProgramPath                        tickwell.exe's path as Wine shows it
**                                      (TICKWELL_E2E_PROGRAM); and, from
**                                      wine_path.h, WinePath
**   RunDialogModally                   the dialog as WinMain runs it, with
**                                      an action done once it is up
**   COLUMNS_AT_96, Row, DefaultSymbolRows, RowsOf, RequestLine,
**   RequestLog                         what the columns, the sample server's
**                                      quotes and one request should show
*/
#ifndef TICKWELL_E2E_DIALOG_DRIVER_H
#define TICKWELL_E2E_DIALOG_DRIVER_H

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "wine_path.h"
#include "dialog_press.h"

/* The list's five columns: symbol, name, date, time, price. */
enum { QUOTE_COLUMN_COUNT = 5, NAME_COLUMN = 1 };

struct ListRow {
    std::string cells[QUOTE_COLUMN_COUNT];
};

bool operator==(const ListRow& a, const ListRow& b);
void PrintTo(const ListRow& row, std::ostream* out);   /* for GoogleTest's messages */

struct ListColumn {
    std::string title;
    int         width;    /* pixels */
    int         format;   /* LVCFMT_LEFT or LVCFMT_RIGHT */
};

void SetSymbols(HWND dialog, const char* symbols);

std::vector<ListRow>     ListRows(HWND dialog);
std::string              LogText(HWND dialog);
std::vector<std::string> LogLines(HWND dialog);   /* the log split at "\r\n" */
bool                     LogLineInView(HWND dialog, int line);   /* its first character wholly; 0 the first */
/* Runs action and returns how many texts the dialog's log was given
** meanwhile (its EM_REPLACESEL messages), each of which costs the log an
** update of its scroll bar; -1 when the log could not be watched. */
int                      LogUpdatesDuring(HWND dialog, const std::function<void()>& action);
ListColumn               ColumnOf(HWND dialog, int index);

std::string              ServerMode(void);       /* TICKWELL_E2E_MODE */
double                   StallSeconds(void);     /* how long a stalling server holds on */
std::vector<std::string> ServerRequests(void);   /* one JSON line per request */
std::vector<std::string> ServerRequestsSince(size_t before);   /* those after the first before */
bool                     WaitForServerRequests(size_t count, DWORD ms);   /* at least count, within ms */

/* The rows of the quote list of a dialog that runs on another thread,
** once that thread takes messages within ms; -1 when it does not. */
LRESULT ListRowCountWithin(HWND dialog, DWORD ms);

std::string TodayDate(void);   /* "month/day", local time */
bool        RunningUnderWine(void);

/* TICKWELL_E2E_PROGRAM, tickwell.exe's path, through WinePath; "" unset. */
std::string ProgramPath(void);

/* Runs the dialog modally (as WinMain does) and calls action(dialog) once
** it is up and idle; returns what DialogBoxParamA returned, or -2 when the
** dialog was still open 10 s later (it is then ended). */
INT_PTR RunDialogModally(void (*action)(HWND dialog));

/* The expected columns, texts of the sample server's quotes and of one
** request.
** TODAY stands for today's date, which a trade time of day gets. */
extern const char TODAY[];
extern const ListColumn COLUMNS_AT_96[QUOTE_COLUMN_COUNT];   /* titles, widths at 96 DPI */
ListRow     Row(const char* symbol, const char* name, const char* date,
                const char* time, const char* price);
std::vector<ListRow> DefaultSymbolRows(void);   /* the rows for "IBM JAVLX" */

/* What one command for "IBM JAVLX" adds: of DefaultSymbolRows(), none,
** all, or the first alone. */
enum CommandRows {
    NO_ROWS,        /* the page did not arrive whole, or at all */
    ALL_ROWS,       /* the page arrived whole, however slowly */
    FIRST_SECTION,  /* only what lies before the download's 4 MiB limit */
};
std::vector<ListRow> RowsOf(CommandRows rows);
std::string RequestLine(const std::string& path);   /* as the server logs it */
std::vector<std::string> RequestLog(const std::string& symbolList);   /* the three log lines */

#endif
