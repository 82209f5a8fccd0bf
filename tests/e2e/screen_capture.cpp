/*
** screen_capture.cpp -- a window read back from the screen.  See
** screen_capture.h.
*/
#include "screen_capture.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

// Blits the window's own device context into a 32-bit DIB section, then copies those pixels into
// the vector, so the result outlives the GDI objects made here.
Capture CaptureWindow(HWND window)
{
    RECT bounds;
    GetWindowRect(window, &bounds);
    Capture capture;
    capture.width = bounds.right - bounds.left;
    capture.height = bounds.bottom - bounds.top;

    BITMAPINFO info;
    memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = capture.width;
    info.bmiHeader.biHeight = -capture.height;   /* top row first */
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    // This context starts at the frame's top left corner, not the client area's, so the blit reads
    // from (0, 0).
    HDC screen = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, capture.width, capture.height, screen, 0, 0, SRCCOPY);
    // GDI may batch the blit; it must be finished before bits is read directly.
    GdiFlush();
    const uint32_t* pixels = (const uint32_t*)bits;
    capture.pixels.assign(pixels, pixels + (size_t)capture.width * capture.height);
    // The top byte is no colour in BI_RGB and could make equal pixels compare unequal.
    for (uint32_t& pixel : capture.pixels)
        pixel &= 0x00FFFFFF;
    // The bitmap must be out of the context before it can be deleted; bits dies with it.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return capture;
}

std::string Difference(const Capture& a, const Capture& b)
{
    // One index serves both vectors below, so the sizes must match.
    if (a.width != b.width || a.height != b.height)
        return "the window changed size";
    // The box starts inside out, so the first differing pixel sets all four edges. Pixels (3, 5)
    // and (7, 2) give (3, 2) - (7, 5), edges included.
    int count = 0, left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; y++) {
        for (int x = 0; x < a.width; x++) {
            if (a.pixels[(size_t)y * a.width + x] == b.pixels[(size_t)y * a.width + x])
                continue;
            count++;
            left = (std::min)(left, x);
            top = (std::min)(top, y);
            right = (std::max)(right, x);
            bottom = (std::max)(bottom, y);
        }
    }
    char text[120];
    snprintf(text, sizeof(text), "%d pixels differ, within (%d, %d) - (%d, %d) of the window",
             count, left, top, right, bottom);
    return text;
}
