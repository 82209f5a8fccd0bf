/*
** program_icon.h -- the program's icon at a size the system asks for.
*/
#ifndef TICKWELL_PROGRAM_ICON_H
#define TICKWELL_PROGRAM_ICON_H

#include <windows.h>

/* The program's icon group (IDI_TICKWELL) of instance's resources at
** width x height pixels, or NULL; a fresh icon, not a shared one. */
HICON LoadProgramIcon(HINSTANCE instance, int width, int height);

#endif
