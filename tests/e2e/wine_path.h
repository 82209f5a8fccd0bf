/*
** wine_path.h -- a Unix path as a Windows program under Wine opens it:
** Wine shows the Unix root as its drive Z:.  The one home of that rule on
** the C++ side (with_server.py has the driver's own, in Python).
**
** Exports: WinePath.
*/
#ifndef TICKWELL_E2E_WINE_PATH_H
#define TICKWELL_E2E_WINE_PATH_H

#include <string>

/* A Unix path (one that starts with '/') on Wine's drive Z:, its slashes
** turned to backslashes; any other path as it is. */
std::string WinePath(const std::string& path);

#endif
