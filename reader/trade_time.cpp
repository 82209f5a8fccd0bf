/*
** trade_time.cpp -- a "Trade Time:" value to the record's date and time.
**
** Two forms: a time of day ("4:01PM"), dated today, or a month abbreviation
** and a day ("Nov 5"), which gets the fixed time 16:30.
**
** Exports: ReadTradeTime.
*/
#include "array_size.h"
#include "reader.h"
#include "reader_text.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

/* Month abbreviations in calendar order: month number = index + 1. */
static const char* const s_monthNames[] = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"
};
#define MONTH_COUNT ARRAY_SIZE(s_monthNames)
#define MONTH_NAME_LEN 3

/* Formatted date or time: two ints of at most 11 characters each
** ("-2147483648"), a separator and the NUL. */
#define STAMP_TEXT_SIZE 24

/* The first place in text where the three letters of name stand (exact
** case), or NULL.  Stops at the text's NUL, which no name holds. */
static const char* FindMonthName(const char* text, const char* name)
{
    const char* p;

    for (p = text; *p != '\0'; p++)
        if (p[0] == name[0] && p[1] == name[1] && p[2] == name[2])
            return p;
    return NULL;
}

/* Today's month (1 to 12) and day of the month, from localtime.  The
** answer is kept with the second that time() gave for it, and a call in
** the same second reuses it: localtime may look at the time zone files on
** every call, and a page carries a trade time per quote.  False when
** localtime gives no answer. */
static bool GetToday(int* month, int* day)
{
    static time_t s_clock;
    static bool s_known;        /* s_clock and the answer below are set */
    static int s_month, s_day;
    time_t now = time(NULL);
    struct tm* today;

    if (!s_known || now != s_clock) {
        today = localtime(&now);
        if (today == NULL)
            return false;
        s_clock = now;
        s_known = true;
        s_month = today->tm_mon + 1;
        s_day = today->tm_mday;
    }
    *month = s_month;
    *day = s_day;
    return true;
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
    char stamp[STAMP_TEXT_SIZE];
    const char* found;
    size_t m;

    for (m = 0; m < MONTH_COUNT; m++) {
        found = FindMonthName(text, s_monthNames[m]);
        if (found != NULL) {
            month = (int)m + 1;
            hour = 16;
            minute = 30;
            ReadBoundedInt(found + MONTH_NAME_LEN, &day);
        }
    }

    if (month == 0) {
        GetToday(&month, &day);         /* no clock: month 0, day 1 */
        ReadBoundedInt(text, &hour);
        found = strchr(text, ':');
        if (found != NULL)
            ReadBoundedInt(found + 1, &minute);
        if (strstr(text, "PM") != NULL)
            hour = (hour > INT_MAX - 12) ? INT_MAX : hour + 12;  /* no overflow */
        if (hour > 23)
            hour -= 12;
    }

    snprintf(stamp, sizeof stamp, "%d/%d", month, day);
    CopyText(record->date, sizeof record->date, stamp);
    snprintf(stamp, sizeof stamp, "%d:%02d", hour, minute);
    CopyText(record->time, sizeof record->time, stamp);
}
