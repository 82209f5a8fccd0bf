/*
** resource.h -- identifiers of the dialog, the menu and their controls,
** shared by the resource script and the code.
*/
#ifndef TICKWELL_RESOURCE_H
#define TICKWELL_RESOURCE_H

#define IDI_TICKWELL   1      /* the program's icon group */

#define IDR_MAINMENU   4117
#define IDD_MAIN       4118

#define IDC_QUOTELIST  4104
#define IDC_SYMBOLS    4105
#define IDC_LOG        4106

/* IDOK (1, Get Quotes) and IDCANCEL (2, Exit and File > Exit) come from
** <windows.h>; the menu's Exit item reuses IDCANCEL. */

#endif
