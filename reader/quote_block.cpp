/*
** quote_block.cpp -- one section of the quote page to one record and row.
**
** Takes the name after the name marker, reads every label row of the
** section ("Last Trade:", "Open:", ...), fixes the sign of the change and
** hands the record to the quote list.
**
** Exports: ReadQuoteBlock.
** Imports: AddQuoteRow (the program's quote list).
*/
#include "reader.h"
#include "reader_text.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

/* The name follows this marker (exact case). */
#define NAME_MARKER "<td>&nbsp;<b>"
#define NAME_MARKER_LEN (sizeof(NAME_MARKER) - 1)
/* Name text: the first 100 characters after the marker and the NUL. */
#define NAME_TEXT_SIZE 101
#define ROW_START "<tr>"
#define ROW_START_LEN (sizeof(ROW_START) - 1)
#define ROW_END "</tr>"
#define ROW_END_LEN (sizeof(ROW_END) - 1)
/* Label and value texts, the NUL included. */
#define CELL_TEXT_SIZE 200

/* The labels we read, compared as whole texts ignoring ASCII case. */
enum QuoteLabel {
    LABEL_INDEX_VALUE, LABEL_TRADE_TIME, LABEL_CHANGE, LABEL_PREV_CLOSE,
    LABEL_OPEN, LABEL_DAY_RANGE, LABEL_YEAR_RANGE, LABEL_LAST_TRADE,
    LABEL_VOLUME, LABEL_PE_RATIO, LABEL_DIV_YIELD, LABEL_NET_ASSET_VALUE,
    LABEL_COUNT
};

static const char* const s_labelTexts[LABEL_COUNT] = {
    "Index Value:", "Trade Time:", "Change:", "Prev Close:",
    "Open:", "Day's Range:", "52wk Range:", "Last Trade:",
    "Volume:", "P/E (ttm):", "Div & Yield:", "Net Asset Value:"
};

static bool SameTextNoCase(const char* a, const char* b)
{
    while (*a != '\0' && AsciiUpper(*a) == AsciiUpper(*b)) {
        a++;
        b++;
    }
    return AsciiUpper(*a) == AsciiUpper(*b);
}

/* The label's table index, or LABEL_COUNT for a label we do not read.
** Whole texts equal only when their first characters are, so the first
** character alone rules out all the labels but one or two. */
static int LookUpLabel(const char* label)
{
    char first = AsciiUpper(label[0]);
    int i;

    for (i = 0; i < LABEL_COUNT; i++)
        if (AsciiUpper(s_labelTexts[i][0]) == first && SameTextNoCase(label, s_labelTexts[i]))
            break;
    return i;
}

/* A volume read as a float, truncated toward zero into 32 bits.  Values
** beyond the field saturate at its ends, like an over-long digit run in
** ReadNumber; NaN, which is no number, reads 0 like any unreadable cell. */
static int32_t VolumeFromValue(double value)
{
    if (isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return INT32_MAX;
    if (value <= -2147483649.0)
        return INT32_MIN;
    return (int32_t)value;
}

/* "low - high": high from the part after the first '-' (when there is
** one), then low from the part before it, or the whole value. */
static void ReadRange(char* value, double* low, double* high)
{
    char* dash = strchr(value, '-');

    if (dash != NULL) {
        *dash = '\0';
        *high = ReadNumber(dash + 1);
    }
    *low = ReadNumber(value);
}

/* "0.72 (0.85%)": the dividend from the whole value, the yield from the
** text between the first '(' and the first ')'. */
static void ReadDividendYield(char* value, QuoteRecord* record)
{
    char* close = strchr(value, ')');
    const char* open;

    record->dividend = ReadNumber(value);
    if (close == NULL)
        return;
    *close = '\0';
    open = strchr(value, '(');  /* '(' has no letter case */
    if (open != NULL)
        record->yield = ReadNumber(open + 1);
}

/* Apply one label row to the record; value may be cut in place. */
static void ApplyRow(QuoteRecord* record, const char* label, char* value)
{
    switch (LookUpLabel(label)) {
    case LABEL_INDEX_VALUE:     record->last = ReadNumber(value); break;
    case LABEL_TRADE_TIME:      ReadTradeTime(record, value); break;
    case LABEL_CHANGE:          record->change = ReadNumber(value); break;
    case LABEL_PREV_CLOSE:      record->prevClose = ReadNumber(value); break;
    case LABEL_OPEN:            record->open = ReadNumber(value); break;
    case LABEL_DAY_RANGE:       ReadRange(value, &record->dayLow, &record->dayHigh); break;
    case LABEL_YEAR_RANGE:      ReadRange(value, &record->yearLow, &record->yearHigh); break;
    case LABEL_LAST_TRADE:      record->last = ReadNumber(value); break;
    case LABEL_VOLUME:          record->volume = VolumeFromValue(ReadNumber(value)); break;
    case LABEL_PE_RATIO:        record->peRatio = ReadNumber(value); break;
    case LABEL_DIV_YIELD:       ReadDividendYield(value, record); break;
    case LABEL_NET_ASSET_VALUE: record->last = ReadNumber(value); break;
    default:                    break;
    }
}

/* The page shows the change unsigned: it is a fall when the price is below
** the previous close, or below the open when no previous close was read.
** Applied whatever change holds, so an unread change can become +16384. */
static void FixChangeSign(QuoteRecord* record)
{
    double reference = record->prevClose;

    if (IsQuoteUnset(record->prevClose))
        reference = record->open;
    if (record->last < reference)
        record->change = record->change * -1.0;
}

/* The caseless search on the writable section text, from text up to end.
** The row loop's searches all stop at the section's own NUL: each cut lies
** before the next search's start. */
static char* FindInSection(char* text, const char* end, const char* pattern, size_t len)
{
    const char* found = FindTextNoCase(text, end, pattern, len);

    return found != NULL ? text + (found - text) : NULL;
}

/* The tail: the rows from the first with no "</tr>" after it on, each of
** which therefore runs to the section's end.  A tail row is a label row
** when exactly two exact-case cell tags lie at or after its first cell
** tag, which the tail's last three such tags decide; a cell tag found
** for one row serves the later rows until they pass it. */
struct TailRows {
    const char* end;            /* the section's NUL */
    const char* lastTags[3];    /* exact "<td ", oldest first; NULL: fewer */
    const char* first;          /* first cell tag (any case) at or after the
                                ** row last asked; valid when firstKnown */
    bool        firstKnown;
    const char* second;         /* first cell tag after first + 4 */
    bool        secondKnown;
    const char* readFirst;      /* first cell tag of the last row read */
};

static void StartTail(TailRows* tail, const char* row, const char* end)
{
    const char* hit;

    tail->end = end;
    tail->lastTags[0] = tail->lastTags[1] = tail->lastTags[2] = NULL;
    /* lastTags holds the last three exact-case tags before hit, oldest
    ** first (NULL for those not found). */
    for (hit = FindCellTag(row, true); hit != NULL; hit = FindCellTag(hit + CELL_MARKER_LEN, true)) {
        tail->lastTags[0] = tail->lastTags[1];
        tail->lastTags[1] = tail->lastTags[2];
        tail->lastTags[2] = hit;
    }
    tail->firstKnown = false;
    tail->secondKnown = false;
    tail->readFirst = NULL;
}

/* One row of the tail, with the same outcome as SplitRowCells on its text
** and the label table.  A row whose first cell tag is that of the row read
** before it has the same label and value, already applied: applying them
** again would change nothing. */
static void ReadTailRow(TailRows* tail, const char* row, QuoteRecord* record)
{
    char label[CELL_TEXT_SIZE];
    char value[CELL_TEXT_SIZE];
    const char* first;
    const char* after;

    /* Rows come in order, so the first cell tag at or after an earlier row
    ** is this row's too unless it lies before it (NULL: none after any). */
    if (!tail->firstKnown || (tail->first != NULL && tail->first < row)) {
        tail->first = FindTextNoCase(row, tail->end, CELL_MARKER, CELL_MARKER_LEN);
        tail->firstKnown = true;
    }
    first = tail->first;
    if (first == NULL || first == tail->readFirst)
        return;
    tail->readFirst = first;

    /* Exactly two exact-case tags at or after first. */
    if (tail->lastTags[1] == NULL || tail->lastTags[1] < first)
        return;
    if (tail->lastTags[0] != NULL && tail->lastTags[0] >= first)
        return;

    after = first + CELL_MARKER_LEN;
    if (!tail->secondKnown || (tail->second != NULL && tail->second < after)) {
        tail->second = FindTextNoCase(after, tail->end, CELL_MARKER, CELL_MARKER_LEN);
        tail->secondKnown = true;
    }
    if (tail->second == NULL)
        return;
    label[0] = value[0] = '\0';
    if (TakeRowCells(first, tail->second, label, sizeof label, value, sizeof value))
        ApplyRow(record, label, value);
}

/* Accepts a section copy that the caller owns, and a record set up with
** InitQuote and the symbol.  Without the name marker, returns at once and
** adds no row.  Otherwise writes a NUL at the start of every row end it
** meets (the section stays cut so for the caller), fills the record, sets
** status to 0 and calls AddQuoteRow. */
void ReadQuoteBlock(char* sectionText, QuoteRecord* record)
{
    char name[NAME_TEXT_SIZE];
    char label[CELL_TEXT_SIZE];
    char value[CELL_TEXT_SIZE];
    const char* marker;
    char* cut;
    char* row;
    char* rowEnd;
    char* next;
    const char* end;
    TailRows tail = {};
    bool inTail = false;

    /* Later reads of one section copy see it cut at its first row end. */
    end = sectionText + strlen(sectionText);
    marker = FindExactText(sectionText, end, NAME_MARKER);
    if (marker == NULL)
        return;
    CopyText(name, sizeof name, marker + NAME_MARKER_LEN);
    cut = strchr(name, '<');
    if (cut != NULL)
        *cut = '\0';
    StripMarkup(name);
    CopyText(record->name, sizeof record->name, name);

    /* Rows before the name marker count too.  Every row before row has
    ** been applied, and while not inTail each was cut at its "</tr>". */
    for (row = FindInSection(sectionText, end, ROW_START, ROW_START_LEN); row != NULL;
         row = FindInSection(next, end, ROW_START, ROW_START_LEN)) {
        next = row + ROW_START_LEN;
        if (!inTail) {
            rowEnd = FindInSection(row, end, ROW_END, ROW_END_LEN);
            if (rowEnd != NULL) {
                *rowEnd = '\0';
                next = rowEnd + ROW_END_LEN;
                if (SplitRowCells(row, label, sizeof label, value, sizeof value))
                    ApplyRow(record, label, value);
                continue;
            }
            inTail = true;      /* this row and all later ones run to the end */
            StartTail(&tail, row, end);
        }
        ReadTailRow(&tail, row, record);
    }

    FixChangeSign(record);
    record->status = 0;
    AddQuoteRow(record);
}
