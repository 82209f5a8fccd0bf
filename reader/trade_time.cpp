/*
** trade_time.cpp -- a "Trade Time:" value to the record's date and time.
**
** Two forms: a time of day ("4:01PM"), dated today, or a month abbreviation
** and a day ("Nov 5"), which gets the fixed time 16:30.
**
** Exports: ReadTradeTime.
*/
#include "reader.h"
#include "reader_text.h"

#include <limits.h>
#include <string.h>
#include <time.h>

/* Month abbreviations in calendar order: month number = index + 1. */
static const char* const s_monthNames[] = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"
};
#define MONTH_COUNT (sizeof s_monthNames / sizeof s_monthNames[0])
#define MONTH_NAME_LEN 3

/* Formatted date or time: two ints of at most 11 characters each
** ("-2147483648"), a separator and the NUL. */
#define STAMP_TEXT_SIZE 24
/* Digits of an int's magnitude: 2147483648 has ten. */
#define INT_DIGITS_MAX 10

/* What one pass over the text finds: the first place of each month name
** (exact case), the first ':', and whether "PM" stands anywhere. */
struct TimeMarks {
    const char* month[MONTH_COUNT];
    const char* colon;
    bool pm;
};

/* The index of the month name standing at p, or -1.  Stops at the text's
** NUL, which no name holds. */
static int MonthNameAt(const char* p)
{
    size_t m;

    for (m = 0; m < MONTH_COUNT; m++)
        if (p[0] == s_monthNames[m][0] && p[1] == s_monthNames[m][1] && p[2] == s_monthNames[m][2])
            return (int)m;
    return -1;
}

static void FindTimeMarks(const char* text, TimeMarks* marks)
{
    const char* p;
    int m;

    memset(marks, 0, sizeof *marks);
    for (p = text; *p != '\0'; p++) {
        switch (*p) {
        case ':':
            if (marks->colon == NULL)
                marks->colon = p;
            break;
        case 'P':
            if (p[1] == 'M')
                marks->pm = true;
            break;
        case 'J': case 'F': case 'M': case 'A': case 'S': case 'O': case 'N': case 'D':
            m = MonthNameAt(p);
            if (m >= 0 && marks->month[m] == NULL)
                marks->month[m] = p;
            break;
        default:
            break;
        }
    }
}

/* Today's month (1 to 12) and day of the month, from localtime.  The
** answer is kept with the second that time() gave for it, and a call in
** the same second reuses it: the same clock reading gives the same date.
** False when there is no clock or no local time. */
static time_t s_todayClock;
static bool s_todayKnown;       /* s_todayClock and the fields below are set */
static bool s_todayValid;       /* localtime gave an answer for it */
static int s_todayMonth, s_todayDay;

static bool GetToday(int* month, int* day)
{
    time_t now = time(NULL);
    struct tm* today;

    if (!s_todayKnown || now != s_todayClock) {
        today = localtime(&now);
        s_todayClock = now;
        s_todayKnown = true;
        s_todayValid = today != NULL;
        if (today != NULL) {
            s_todayMonth = today->tm_mon + 1;
            s_todayDay = today->tm_mday;
        }
    }
    if (!s_todayValid)
        return false;
    *month = s_todayMonth;
    *day = s_todayDay;
    return true;
}

/* Append value as "%d" formats it, at least minDigits digits (1 or 2, the
** sign not counted; only a non-negative value is ever padded, as "%02d"
** pads "-5" no further).  Returns the new end. */
static char* PutInt(char* out, int value, int minDigits)
{
    char digits[INT_DIGITS_MAX];
    /* The magnitude in unsigned arithmetic: -INT_MIN does not fit an int. */
    unsigned magnitude = value < 0 ? 0u - (unsigned)value : (unsigned)value;
    int n = 0;

    do {
        digits[n++] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *out++ = '-';
    else
        while (n < minDigits)
            digits[n++] = '0';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

/* "a" sep "b" as "%d<sep>%d" (bDigits 1) or "%d<sep>%02d" (bDigits 2)
** formats it, cut to fit field (fieldSize with the NUL). */
static void PutStamp(char* field, size_t fieldSize, int a, char sep, int b, int bDigits)
{
    char stamp[STAMP_TEXT_SIZE];
    char* end = PutInt(stamp, a, 1);

    *end++ = sep;
    end = PutInt(end, b, bDigits);
    *end = '\0';
    CopyText(field, fieldSize, stamp);
}

/* Accepts any NUL-terminated text; the text is not changed.
**   a month name anywhere (exact case; the latest in calendar order wins)
**     and the integer after it: "Nov 5" 11/5 16:30, "Nov" 11/1 16:30
**   otherwise today's date and "h:mm" from the text: "4:01PM" 16:01,
**     "12:15PM" 12:15, "1:30pm" 1:30, "40:00" 28:00, "N/A" 8:00
** Numbers are taken as read; date and time texts too long for their
** fields are cut to fit. */
void ReadTradeTime(QuoteRecord* record, const char* text)
{
    int hour = 8, day = 1, minute = 0, month = 0;
    TimeMarks marks;
    size_t m;

    FindTimeMarks(text, &marks);
    for (m = 0; m < MONTH_COUNT; m++) {
        if (marks.month[m] != NULL) {
            month = (int)m + 1;
            hour = 16;
            minute = 30;
            ReadBoundedInt(marks.month[m] + MONTH_NAME_LEN, &day);
        }
    }

    if (month == 0) {
        GetToday(&month, &day);         /* no clock: month 0, day 1 */
        ReadBoundedInt(text, &hour);
        if (marks.colon != NULL)
            ReadBoundedInt(marks.colon + 1, &minute);
        if (marks.pm)
            hour = (hour > INT_MAX - 12) ? INT_MAX : hour + 12;  /* no overflow */
        if (hour > 23)
            hour -= 12;
    }

    PutStamp(record->date, sizeof record->date, month, '/', day, 1);
    PutStamp(record->time, sizeof record->time, hour, ':', minute, 2);
}
