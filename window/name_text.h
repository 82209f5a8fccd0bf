/*
** name_text.h -- which encoding a quote's name is shown in: UTF-8 or the
** system's ANSI code page, from the page's declared charset or, with none
** declared, from the name's own bytes.  Plain text handling with no
** Windows header, built and tested anywhere.
**
** Exports: NameText, NameDisplay, Utf8WholePrefix.
*/
#ifndef TICKWELL_NAME_TEXT_H
#define TICKWELL_NAME_TEXT_H

#include <stddef.h>

#include "page_charset.h"

/* How the quote list shows a name: the first length bytes, as UTF-8 when
** utf8 is set, otherwise as they are in the ANSI code page. */
struct NameText {
    bool   utf8;
    size_t length;
};

/* name is terminated within its field of fieldSize bytes (at least 1); a
** name of fieldSize - 1 bytes fills it, and may have been cut there.
** UTF-8 is chosen for a name with an 8-bit byte when the page declared
** utf-8, or, with no charset declared, when the name is well-formed UTF-8
** holding a multi-byte character; a character left incomplete at the end
** of a name that fills its field counts as well-formed, and is not shown.
** Every other name, and every ASCII name, is shown whole as it is. */
NameText NameDisplay(const char* name, size_t fieldSize, PageCharset charset);

/* The length of the longest start of text[0, length) made of whole
** well-formed UTF-8 characters (no overlong form, no surrogate, nothing
** past U+10FFFF).  *cutTail gets the number of bytes after it when they
** are the start of a well-formed character cut off by the end, else 0. */
size_t Utf8WholePrefix(const char* text, size_t length, size_t* cutTail);

#endif
