/*
** dialog_driver.cpp -- driving the program's real main dialog from a test.
** See dialog_driver.h.
*/
#include "dialog_driver.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>

#include "activity_log.h"
#include "download.h"
#include "main_dialog.h"
#include "resource.h"

/* The list's texts are short (a price holds 19 characters, a name 29);
** this leaves room to see a text that came out too long. */
enum { CELL_TEXT_SIZE = 260 };

// Cells compare as exact text, leading blanks included, so "84.500" does not equal "   84.500".
bool operator==(const ListRow& a, const ListRow& b)
{
    for (int k = 0; k < QUOTE_COLUMN_COUNT; k++)
        if (a.cells[k] != b.cells[k])
            return false;
    return true;
}

// GoogleTest finds this by argument-dependent lookup. The quotes around each cell make padding and
// empty cells visible.
void PrintTo(const ListRow& row, std::ostream* out)
{
    *out << "{";
    for (int k = 0; k < QUOTE_COLUMN_COUNT; k++)
        *out << (k ? ", \"" : "\"") << row.cells[k] << "\"";
    *out << "}";
}

void SetSymbols(HWND dialog, const char* symbols)
{
    SetDlgItemTextA(dialog, IDC_SYMBOLS, symbols);
}

static std::string CellText(HWND list, int row, int subItem)
{
    // Starts empty, so a cell the list does not fill in reads as "".
    char text[CELL_TEXT_SIZE] = "";
    LVITEMA item;
    memset(&item, 0, sizeof(item));
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = (int)sizeof(text);
    // The list writes through the pointer inside item, which works only because the dialog lives
    // in this process.
    SendMessageA(list, LVM_GETITEMTEXTA, (WPARAM)row, (LPARAM)&item);
    return text;
}

std::vector<ListRow> ListRows(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    int count = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    std::vector<ListRow> rows(count > 0 ? count : 0);
    for (int r = 0; r < count; r++)
        for (int k = 0; k < QUOTE_COLUMN_COUNT; k++)
            rows[r].cells[k] = CellText(list, r, k);
    return rows;
}

ListColumn ColumnOf(HWND dialog, int index)
{
    char title[CELL_TEXT_SIZE] = "";
    LVCOLUMNA column;
    memset(&column, 0, sizeof(column));
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = title;
    column.cchTextMax = (int)sizeof(title);
    // A column that does not exist keeps width and format -1, which is how a caller tests that
    // there is no sixth one.
    ListColumn result = { "", -1, -1 };
    if (SendMessageA(GetDlgItem(dialog, IDC_QUOTELIST), LVM_GETCOLUMNA, (WPARAM)index, (LPARAM)&column)) {
        result.title = title;
        result.width = column.cx;
        // Keeps only the alignment bits, so that other format flags cannot spoil a comparison with
        // LVCFMT_LEFT or LVCFMT_RIGHT.
        result.format = column.fmt & LVCFMT_JUSTIFYMASK;
    }
    return result;
}

std::string LogText(HWND dialog)
{
    HWND log = GetDlgItem(dialog, IDC_LOG);
    LRESULT length = SendMessageA(log, WM_GETTEXTLENGTH, 0, 0);
    // WM_GETTEXT counts the NUL in the size it is given but not in its result: 5 characters need 6
    // bytes, and the resize to 5 drops the NUL again.
    std::string text((size_t)length + 1, '\0');
    LRESULT copied = SendMessageA(log, WM_GETTEXT, (WPARAM)text.size(), (LPARAM)&text[0]);
    text.resize((size_t)copied);
    return text;
}

std::vector<std::string> LogLines(HWND dialog)
{
    std::string text = LogText(dialog);
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\r\nb\r\n" gives "a" and "b": after the second break start equals the size, so no empty
    // last line is added. An empty line between two breaks is kept.
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {   /* an unterminated last line shows as it is */
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

/* The line's first character stands wholly within the log's formatting
** rectangle, where the log shows its text. */
bool LogLineInView(HWND dialog, int line)
{
    HWND log = GetDlgItem(dialog, IDC_LOG);
    RECT shown;
    SendMessageA(log, EM_GETRECT, 0, (LPARAM)&shown);
    LRESULT start = SendMessageA(log, EM_LINEINDEX, (WPARAM)line, 0);
    LRESULT at = start < 0 ? -1 : SendMessageA(log, EM_POSFROMCHAR, (WPARAM)start, 0);
    if (at == -1)
        return false;
    HDC dc = GetDC(log);
    // A fresh DC holds the system font, so the log's own font must be selected before its line
    // height is measured.
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(log, WM_GETFONT, 0, 0));
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(log, dc);
    // The coordinate is signed: a line scrolled off above has a negative top. Without the cast,
    // 0xFFF0 would read as 65520 instead of -16.
    int top = (short)HIWORD(at);
    return top >= shown.top && top + metrics.tmHeight <= shown.bottom;
}

static LRESULT CALLBACK CountReplacements(HWND log, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR count)
{
    if (message == EM_REPLACESEL)
        ++*(int*)count;
    return DefSubclassProc(log, message, wParam, lParam);
}

int LogUpdatesDuring(HWND dialog, const std::function<void()>& action)
{
    HWND log = GetDlgItem(dialog, IDC_LOG);
    int count = 0;
    if (!SetWindowSubclass(log, CountReplacements, 0, (DWORD_PTR)&count))
        return -1;
    action();
    RemoveWindowSubclass(log, CountReplacements, 0);
    return count;
}

std::string ServerMode(void)
{
    const char* mode = getenv("TICKWELL_E2E_MODE");
    return mode ? mode : "";
}

double StallSeconds(void)
{
    const char* seconds = getenv("TICKWELL_E2E_STALL_SECONDS");
    return seconds ? atof(seconds) : 0.0;
}

std::vector<std::string> ServerRequests(void)
{
    std::vector<std::string> lines;
    // The file is read afresh on each call, so repeated calls see the log grow. An unset variable
    // or a file that cannot be opened looks the same as no requests.
    const char* path = getenv("TICKWELL_E2E_LOG");
    FILE* log = path ? fopen(path, "r") : NULL;
    if (log == NULL)
        return lines;
    char line[1024];
    while (fgets(line, sizeof(line), log) != NULL) {
        line[strcspn(line, "\r\n")] = '\0';
        lines.push_back(line);
    }
    fclose(log);
    return lines;
}

std::vector<std::string> ServerRequestsSince(size_t before)
{
    std::vector<std::string> all = ServerRequests();
    // The clamp makes a count beyond the log give an empty result instead of an iterator past the
    // end. The parentheses around std::min keep a min macro from windows.h from expanding.
    return std::vector<std::string>(all.begin() + (std::min)(before, all.size()), all.end());
}

bool WaitForServerRequests(size_t count, DWORD ms)
{
    const DWORD POLL_MS = 20;
    // Only the sleeps count towards ms, so reading the log adds to the real wait. With ms 0 the
    // log is not looked at and the result is false.
    for (DWORD waited = 0; waited < ms; waited += POLL_MS) {
        if (ServerRequests().size() >= count)
            return true;
        Sleep(POLL_MS);
    }
    return false;
}

LRESULT ListRowCountWithin(HWND dialog, DWORD ms)
{
    DWORD_PTR rows = 0;
    // The return value tells only whether the other thread answered in time; the count comes back
    // through rows. An empty list therefore gives 0, and a busy thread -1.
    if (!SendMessageTimeoutA(GetDlgItem(dialog, IDC_QUOTELIST), LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, ms, &rows))
        return -1;
    return (LRESULT)rows;
}

std::string TodayDate(void)
{
    time_t now = time(NULL);
    struct tm* local = localtime(&now);
    char text[32];
    // tm_mon counts from 0, hence the 1 added. Nothing is padded: 5 January is "1/5".
    snprintf(text, sizeof(text), "%d/%d", local->tm_mon + 1, local->tm_mday);
    return text;
}

bool RunningUnderWine(void)
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    // Wine's ntdll exports this function and Windows' own does not.
    return ntdll != NULL && GetProcAddress(ntdll, "wine_get_version") != NULL;
}

std::string ProgramPath(void)
{
    const char* path = getenv("TICKWELL_E2E_PROGRAM");
    return path ? WinePath(path) : "";
}

/* The modal run's script: one action once the dialog is up, then a bound. */
enum { SCRIPT_TICK_MS = 50, SCRIPT_BOUND_MS = 10000 };
// A timer procedure gets no argument of the caller's, so the script's state lives in these
// statics, and only one modal run can be under way at a time.
static void (*g_scriptAction)(HWND dialog);
static bool  g_scriptActed;
static DWORD g_scriptActedAt;

static void CALLBACK ScriptStep(HWND, UINT, UINT_PTR, DWORD)
{
    // Ticks that come before the dialog is shown do nothing; the next tick looks again.
    if (g_hDlg == NULL || !IsWindowVisible(g_hDlg))
        return;
    if (!g_scriptActed) {
        // Set before the action runs: if the action lets messages through, a further tick must not
        // start it a second time.
        g_scriptActed = true;
        g_scriptActedAt = GetTickCount();
        g_scriptAction(g_hDlg);
    } else if (GetTickCount() - g_scriptActedAt > SCRIPT_BOUND_MS) {
        // -2 tells a run that had to be stopped from the dialog's own result. The unsigned
        // subtraction above stays right when the tick count wraps.
        EndDialog(g_hDlg, -2);
    }
}

INT_PTR RunDialogModally(void (*action)(HWND dialog))
{
    // A handle left from an earlier dialog would make ScriptStep act on the wrong window.
    g_hDlg = NULL;
    g_scriptAction = action;
    g_scriptActed = false;
    // The timer must be set first, because DialogBoxParamA returns only when the dialog has ended;
    // its message loop is what calls ScriptStep. With no window given, the returned id is the one
    // KillTimer needs.
    UINT_PTR timer = SetTimer(NULL, 0, SCRIPT_TICK_MS, ScriptStep);
    INT_PTR result = DialogBoxParamA(g_hInstance, MAKEINTRESOURCEA(IDD_MAIN), NULL, MainDlgProc, 0);
    KillTimer(NULL, timer);
    g_hDlg = NULL;
    return result;
}

// Expected rows carry this text itself, not a date, so it must be replaced by TodayDate() before
// they are compared with the list.
const char TODAY[] = "(today)";

/* The quote list's columns as a display at 96 DPI shows them. */
const ListColumn COLUMNS_AT_96[QUOTE_COLUMN_COUNT] = {
    { "Symbol", 50, LVCFMT_LEFT },
    { "Name", 130, LVCFMT_LEFT },
    { "Date", 45, LVCFMT_RIGHT },
    { "Time", 45, LVCFMT_RIGHT },
    { "Price", 80, LVCFMT_RIGHT },
};


// The arguments follow the column order of COLUMNS_AT_96, the order in which ListRows fills the
// cells.
ListRow Row(const char* symbol, const char* name, const char* date,
            const char* time, const char* price)
{
    ListRow row;
    row.cells[0] = symbol;
    row.cells[1] = name;
    row.cells[2] = date;
    row.cells[3] = time;
    row.cells[4] = price;
    return row;
}

/* IBM's trade time is a time of day, so it is dated today; the fund's is a
** day of the year, which takes the time 16:30. */
std::vector<ListRow> DefaultSymbolRows(void)
{
    return {
        Row("IBM", "IRONBRIDGE BUSINESS MACH", TODAY, "16:01", "   84.500"),
        Row("JAVLX", "JAVELIN LARGE CAP VALUE FD", "12/18", "16:30", "   27.140"),
    };
}

std::vector<ListRow> RowsOf(CommandRows rows)
{
    // FIRST_SECTION keeps only the IBM row, so the order of DefaultSymbolRows matters here.
    std::vector<ListRow> all = DefaultSymbolRows();
    switch (rows) {
    case NO_ROWS:       return {};
    case ALL_ROWS:      return all;
    case FIRST_SECTION: return { all[0] };
    }
    return {};
}

std::string RequestLine(const std::string& path)
{
    // The path goes in as it is, without JSON escaping, and spacing and key order must match the
    // server's line exactly.
    return "{\"path\": \"" + path + "\", \"agent\": \"Pagewisp/1.0\", \"cookie\": null}";
}

std::vector<std::string> RequestLog(const std::string& symbolList)
{
    // symbolList must already be in its URL form, such as "IBM+JAVLX". The log shows at most the
    // first 180 characters of the URL; a shorter one stays whole.
    std::string url = QUOTE_SCHEME E2E_QUOTE_HOST "/q?s=" + symbolList + "&d=t&o=t";
    return { "Sending request", url.substr(0, LOG_MESSAGE_MAX), "Closing network" };
}
