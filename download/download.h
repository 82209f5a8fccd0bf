/*
** download.h -- the internet session and the download of one quote page,
** which is handed to the page reader.
*/
#ifndef TICKWELL_DOWNLOAD_H
#define TICKWELL_DOWNLOAD_H

#include <windows.h>
#include <wininet.h>
#include <stdint.h>

#include "name_text.h"

extern HINTERNET g_hInternet;   /* open session, NULL outside a command */
extern char*     g_pageText;    /* the page being downloaded, or NULL */
extern int32_t   g_pageLength;  /* bytes in g_pageText, not counting the NUL */
extern PageCharset g_pageCharset; /* what the page's Content-Type declares, while
                                  ** it is scanned; PAGE_CHARSET_NONE otherwise */

int  OpenWebSession(void);
void FetchQuotePage(char* symbolList);
void CloseWebSession(void);

#endif
