/*
** x_input.h -- input as a user makes it: mouse clicks and keys sent with
** xdotool on the X display that Wine shows the windows on, so that they
** reach the program as the X server's events, through Wine's input queue,
** like a real mouse's and keyboard's.  Under Wine only: a Windows program
** there can start a Unix program.
**
** Exports:
**   XInputAvailable   are the windows on an X display xdotool can reach?
**   ClickAt           clicks at a point of the screen
**   RightClickAt      clicks the right button there once
**   MoveMouseTo       moves the pointer there, no click
**   DragFromTo        presses the left button at one point, releases it at
**                     another
**   PressKeys         presses a key combination, such as "alt+s"
**   CenterOf          the middle of a window, in screen coordinates
*/
#ifndef TICKWELL_E2E_X_INPUT_H
#define TICKWELL_E2E_X_INPUT_H

#include <windows.h>

bool XInputAvailable(void);

/* Each returns once xdotool has sent the events to the X server (true), or
** false when xdotool failed or had not ended within 10 s.  The program
** sees the events when its thread next reads its input. */
bool ClickAt(POINT screen, int clicks);
bool RightClickAt(POINT screen);
bool MoveMouseTo(POINT screen);
bool DragFromTo(POINT from, POINT to);
bool PressKeys(const char* keys);

POINT CenterOf(HWND window);

#endif
