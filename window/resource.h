/*
** resource.h -- identifiers of the icon, the dialog, the menu and their
** controls, the dialog's caption and the symbols box's first text: shared
** by the resource script, the program and the tools that drive its window.  Only #defines, as the
** resource compilers (windres, rc) read them.
*/
#ifndef TICKWELL_RESOURCE_H
#define TICKWELL_RESOURCE_H

#define IDI_TICKWELL   1      /* the program's icon group */

#define IDR_MAINMENU   4117
#define IDD_MAIN       4118

#define IDC_QUOTELIST  4104
#define IDC_SYMBOLS    4105
#define IDC_LOG        4106

/* The Edit menu's commands, also the quote list's context menu's. */
#define IDM_COPY       4121
#define IDM_COPYALL    4122

/* The caption, by which a tool outside the program finds its window. */
#define DIALOG_CAPTION "Tickwell Source Sample"

/* What the symbols box holds when the dialog opens, which the demo
** presses Get Quotes with when it is given none. */
#define DEFAULT_SYMBOLS "IBM JAVLX"

/* IDOK (1, Get Quotes) and IDCANCEL (2, Exit and File > Exit) come from
** <windows.h>; the menu's Exit item reuses IDCANCEL. */

#endif
