/*
** The charset a response's Content-Type declares.
*/
#include "page_charset.h"

#include <gtest/gtest.h>

#include <stddef.h>

namespace {

struct CharsetCase {
    const char* contentType;
    PageCharset charset;
};

TEST(CharsetOfContentType, ReadsTheCharsetParameter)
{
    const CharsetCase cases[] = {
        { NULL, PAGE_CHARSET_NONE },
        { "", PAGE_CHARSET_NONE },
        { "text/html", PAGE_CHARSET_NONE },
        { "text/html; charset=utf-8", PAGE_CHARSET_UTF8 },
        { "text/html;charset=UTF-8", PAGE_CHARSET_UTF8 },
        { "text/html; charset=\"utf-8\"", PAGE_CHARSET_UTF8 },
        { "text/html; level=1; Charset = Utf-8 ", PAGE_CHARSET_UTF8 },
        { "text/html; charset=windows-1252", PAGE_CHARSET_WINDOWS_1252 },
        { "text/html; charset=ISO-8859-1", PAGE_CHARSET_WINDOWS_1252 },
        { "text/html; charset=\"Latin1\"", PAGE_CHARSET_WINDOWS_1252 },
        { "text/html; charset=US-ASCII", PAGE_CHARSET_WINDOWS_1252 },
        { "text/html; charset=iso-8859-15", PAGE_CHARSET_OTHER },  /* differs from Windows-1252 */
        { "text/html; charset=windows-1251", PAGE_CHARSET_OTHER },
        { "text/html; charset=latin", PAGE_CHARSET_OTHER },
        { "text/html; charset=shift_jis", PAGE_CHARSET_OTHER },
        { "text/html; charset=utf8", PAGE_CHARSET_OTHER },       /* not the name utf-8 */
        { "text/html; charset=utf-8x", PAGE_CHARSET_OTHER },
        { "text/html; charset=", PAGE_CHARSET_NONE },            /* declares nothing */
        { "text/html; charset=\"\"", PAGE_CHARSET_NONE },
        { "text/html; mycharset=utf-8", PAGE_CHARSET_NONE },
        { "text/html; charset", PAGE_CHARSET_NONE },
    };
    for (const CharsetCase& c : cases) {
        SCOPED_TRACE(c.contentType ? c.contentType : "(no header)");
        EXPECT_EQ(CharsetOfContentType(c.contentType), c.charset);
    }
}

}  // namespace
