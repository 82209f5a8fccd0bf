/*
** name_text.h -- which encoding a quote's name is shown in: UTF-8,
** Windows-1252 or the system's ANSI code page, from the page's declared
** charset or, with none declared, from the name's own bytes.  Plain text
** handling with no Windows header, built and tested anywhere.
**
** Exports: NameEncoding, NameText, NameDisplay, Utf8WholePrefix.
*/
#ifndef TICKWELL_NAME_TEXT_H
#define TICKWELL_NAME_TEXT_H

#include <stddef.h>

#include "page_charset.h"

/* Windows-1252's code page number, for a name shown in it. */
enum { CODE_PAGE_WINDOWS_1252 = 1252 };

/* The encoding a name's bytes are shown in. */
enum NameEncoding {
    NAME_ANSI,           /* as they are, in the system's ANSI code page */
    NAME_UTF8,
    NAME_WINDOWS_1252,
};

/* How the quote list shows a name: its first length bytes, in encoding. */
struct NameText {
    NameEncoding encoding;
    size_t       length;
};

/* name is terminated within its field of fieldSize bytes (at least 1); a
** name of fieldSize - 1 bytes fills it, and may have been cut there.
** ansiIsUtf8 says the system's ANSI code page is UTF-8 itself.
**
** An ASCII name is shown as it is: it reads the same in all three.  A
** name with an 8-bit byte is shown in the charset its page declared:
** utf-8 as UTF-8, windows-1252 (and the names read as it) as
** Windows-1252, any other as it is.  With none declared, a well-formed
** UTF-8 name is shown as UTF-8 when it holds a multi-byte character or
** the ANSI code page is UTF-8 (where as it is would mean UTF-8 too, but
** with a cut character shown broken); any other name as it is, or, where
** the ANSI code page is UTF-8 and so cannot show it, as Windows-1252.  A
** character left incomplete at the end of a name that fills its field
** counts as well-formed, and is not shown as UTF-8. */
NameText NameDisplay(const char* name, size_t fieldSize, PageCharset charset, bool ansiIsUtf8);

/* The length of the longest start of text[0, length) made of whole
** well-formed UTF-8 characters (no overlong form, no surrogate, nothing
** past U+10FFFF).  *cutTail gets the number of bytes after it when they
** are the start of a well-formed character cut off by the end, else 0. */
size_t Utf8WholePrefix(const char* text, size_t length, size_t* cutTail);

#endif
