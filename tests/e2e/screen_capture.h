/*
** screen_capture.h -- a window as it is on screen, read back pixel by
** pixel, to hold what the program left painted against the same window
** drawn anew.
**
** Exports:
**   Capture        a window's pixels, frame included
**   CaptureWindow  reads one from the screen
**   Difference     where two captures differ, for a failure message
*/
#ifndef TICKWELL_E2E_SCREEN_CAPTURE_H
#define TICKWELL_E2E_SCREEN_CAPTURE_H

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

/* Its pixels as 0x00RRGGBB values, row by row from the top. */
struct Capture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const Capture& other) const
    {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
};

/* The whole window, its frame (and, for a dialog, its controls) included. */
Capture CaptureWindow(HWND window);

/* How many pixels differ and the box around them, in the window's
** coordinates; or that the sizes differ. */
std::string Difference(const Capture& a, const Capture& b);

#endif
