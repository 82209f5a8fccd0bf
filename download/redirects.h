/*
** redirects.h -- the request of a build that asks over HTTPS: WinINet is
** told to follow no redirect, and the download follows each one itself,
** only to https on QUOTE_HOST's own host and port, and no more than
** REDIRECTS_MAX of them.  Built into the download only when the build asks
** over HTTPS (QUOTE_HTTPS).
*/
#ifndef TICKWELL_REDIRECTS_H
#define TICKWELL_REDIRECTS_H

#include <windows.h>
#include <wininet.h>

/* A quote server moves its page once or twice at most; a chain longer
** than this is a loop or a server that holds the press. */
enum { REDIRECTS_MAX = 5 };

/* Asks session for url (an https URL on QUOTE_HOST, NUL-terminated within
** URL_SIZE bytes) and follows its redirects.  Returns the open request of
** the answer that is no redirect, once it is known to have come over
** https (final_url.h); NULL when a request could not be made, a redirect
** was not followed, or the page is not believed, each traced. */
HINTERNET OpenFollowingRedirects(HINTERNET session, const char* url);

#endif
