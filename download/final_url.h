/*
** final_url.h -- where a request's page really came from: the URL that
** WinINet ended at once it had followed every redirect.  Built into the
** download only when the build asks over HTTPS (QUOTE_HTTPS).
*/
#ifndef TICKWELL_FINAL_URL_H
#define TICKWELL_FINAL_URL_H

#include <windows.h>
#include <wininet.h>

/* 1 when the open request hRequest ended at an "https://" URL; 0 when it
** ended anywhere else, or when its URL cannot be read or does not fit
** INTERNET_MAX_URL_LENGTH, each traced as a dropped page: a page whose
** channel is not known to be TLS is not believed. */
int EndedOverHttps(HINTERNET hRequest);

#endif
