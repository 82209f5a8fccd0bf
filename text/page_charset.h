/*
** page_charset.h -- what a response's Content-Type says its text is in,
** which decides how the quote list shows the names read from the page.
** Plain text handling with no Windows header, built and tested anywhere.
**
** Exports: PageCharset, CharsetOfContentType, g_pageCharset.
*/
#ifndef TICKWELL_PAGE_CHARSET_H
#define TICKWELL_PAGE_CHARSET_H

/* What a response's Content-Type says its text is in. */
enum PageCharset {
    PAGE_CHARSET_NONE,           /* no charset given */
    PAGE_CHARSET_UTF8,           /* charset=utf-8 */
    PAGE_CHARSET_WINDOWS_1252,   /* windows-1252, or a name browsers read as it */
    PAGE_CHARSET_OTHER,          /* any other charset: the ANSI code page */
};

/* The charset of a Content-Type value such as "text/html; charset=utf-8"
** (NULL or "" for no header): its name is matched ignoring letter case,
** with or without quotes; an empty one counts as none.  iso-8859-1,
** latin1 and us-ascii count as windows-1252, as browsers read them: a
** server that names them sends Windows-1252 more often than not, and
** their printable characters are Windows-1252's too. */
PageCharset CharsetOfContentType(const char* contentType);

/* What the page's Content-Type declares, while it is scanned: the
** download sets it, the quote list shows the names by it;
** PAGE_CHARSET_NONE otherwise. */
extern PageCharset g_pageCharset;

#endif
