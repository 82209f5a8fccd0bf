/*
** reader_text.h -- the text helpers shared by the reader's files.
**
** Not part of the reader's interface (that is reader.h): ASCII character
** tests that never consult the C locale and are safe on negative chars, a
** bounded copy into a fixed-size field, a bounded integer reader, the
** searches over a text of known end, and a label row's cell texts.
*/
#ifndef TICKWELL_READER_TEXT_H
#define TICKWELL_READER_TEXT_H

#include <stddef.h>

/* Letter case maps for A-Z/a-z only; every other byte, bytes above 0x7f
** included, maps to itself. */
static inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c; }
static inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

/* '0' to '9'; no other byte is a digit. */
static inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

/* The C locale's white space: blank, tab, line feed, vertical tab, form
** feed, carriage return.  Bytes above 0x7f are never white space. */
static inline bool IsAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/* Copy src into dst, cut to dstSize - 1 characters and always terminated
** (dstSize 0 writes nothing).  Returns dst. */
char* CopyText(char* dst, size_t dstSize, const char* src);

/* Read a decimal integer the way "%d" accepts it: leading white space, an
** optional '+' or '-', then one or more digits.  Values beyond the int32
** range saturate at INT32_MIN or INT32_MAX instead of overflowing.
** Returns true and sets *value when at least one digit was read; false
** (and *value untouched) otherwise. */
bool ReadBoundedInt(const char* text, int* value);

/* Does pattern (its first len characters) stand at text, ignoring ASCII
** case?  Stops at the text's NUL. */
bool MatchesNoCase(const char* text, const char* pattern, size_t len);

/* Searches over a text of known end: the first place in [text, end) where
** the whole pattern stands, or NULL.
** FindTextNoCase takes the pattern's first len characters (at least one),
** ignores ASCII case and never reads at or past end: it serves the block
** reader's row searches, which stop at the section's end.
** FindExactText and FindEitherText search a page or a section for markers:
** they take a text whose NUL is *end (so [text, end) holds none) and
** NUL-terminated patterns (at least one character each), and give
** strstr's answers. */
const char* FindExactText(const char* text, const char* end, const char* pattern);
const char* FindTextNoCase(const char* text, const char* end, const char* pattern, size_t len);

/* The first place in [text, end) where either pattern stands (exact case;
** the first one when both do), or NULL; *isFirst tells which. */
const char* FindEitherText(const char* text, const char* end, const char* first, const char* second,
                           bool* isFirst);

/* A cell tag with attributes; '<td>' does not match.  Found in any case,
** counted in exact case. */
#define CELL_MARKER "<td "
#define CELL_MARKER_LEN 4
static_assert(sizeof(CELL_MARKER) - 1 == CELL_MARKER_LEN, "the cell tag's length");

/* The first cell tag at or after p, in any case (exact: in exact case
** only), or NULL.  Stops at the text's NUL. */
const char* FindCellTag(const char* p, bool exact);

/* Work text for one cell, the NUL included: a cell is read by its first
** 499 characters of markup, more than any cell of the page holds; a longer
** one is cut there before its markup is stripped. */
#define CELL_WORK_SIZE 500

/* A label row's texts, given its first cell tag and the next one after it
** (any case): the label from first up to second, the value from second to
** the end of the row text, each cut to fit CELL_WORK_SIZE and stripped of
** markup.  False when either does not fit its size (the NUL included),
** with the texts written so far left as they are. */
bool TakeRowCells(const char* first, const char* second, char* label, size_t labelSize,
                  char* value, size_t valueSize);

#endif
