/*
** x_input.cpp -- mouse clicks and keys through xdotool on Wine's X display.
** See x_input.h.
**
** Wine starts a Unix program named by its Unix path, but the process
** handle it returns does not tell when that program ends.  So xdotool runs
** under a shell that then writes its exit status into a file made for it,
** and the file is read until the status is there.
*/
#include "x_input.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "dialog_driver.h"

enum { XDOTOOL_MS = 10000, POLL_MS = 20 };

/* Wine shows its drive Z: as the Unix root, so the folder is /tmp there. */
static const char STATUS_FOLDER_UNIX[] = "/tmp";

bool XInputAvailable(void)
{
    return RunningUnderWine() && getenv("DISPLAY") != NULL;
}

/* The status xdotool ended with, -1 when it had not ended in time. */
static int ReadStatus(const char* path)
{
    for (DWORD waited = 0; waited < XDOTOOL_MS; waited += POLL_MS) {
        FILE* file = fopen(path, "r");
        int status = -1;
        bool complete = false;
        if (file != NULL) {
            char line[32] = "";
            complete = fgets(line, sizeof(line), file) != NULL && strchr(line, '\n') != NULL;
            status = atoi(line);
            fclose(file);
        }
        if (complete)
            return status;
        Sleep(POLL_MS);
    }
    return -1;
}

static bool RunXdotool(const std::string& arguments)
{
    if (!XInputAvailable())
        return false;
    char statusPath[MAX_PATH];
    std::string folder = WinePath(STATUS_FOLDER_UNIX);
    if (GetTempFileNameA(folder.c_str(), "xdo", 0, statusPath) == 0)
        return false;
    std::string unixPath = STATUS_FOLDER_UNIX + std::string(statusPath + folder.size());
    for (char& c : unixPath)
        if (c == '\\')
            c = '/';

    std::string command = "/bin/sh -c \"xdotool " + arguments + "; echo $? >" + unixPath + "\"";
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process;
    int status = -1;
    if (CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        status = ReadStatus(statusPath);
    }
    DeleteFileA(statusPath);
    return status == 0;
}

static std::string Point(POINT screen)
{
    return std::to_string(screen.x) + " " + std::to_string(screen.y);
}

bool ClickAt(POINT screen, int clicks)
{
    /* Clicks 150 ms apart, as a user's quick clicks come. */
    return RunXdotool("mousemove " + Point(screen) + " click --repeat " + std::to_string(clicks) +
                      " --delay 150 1");
}

bool RightClickAt(POINT screen)
{
    return RunXdotool("mousemove " + Point(screen) + " click 3");
}

bool MoveMouseTo(POINT screen)
{
    return RunXdotool("mousemove " + Point(screen));
}

/* The pointer moves in steps, 50 ms apart, as a hand's drag comes. */
bool DragFromTo(POINT from, POINT to)
{
    std::string steps = "mousemove " + Point(from) + " mousedown 1";
    const int count = 5;
    for (int k = 1; k <= count; k++) {
        POINT at = { from.x + (to.x - from.x) * k / count, from.y + (to.y - from.y) * k / count };
        steps += " sleep 0.05 mousemove " + Point(at);
    }
    return RunXdotool(steps + " sleep 0.05 mouseup 1");
}

bool PressKeys(const char* keys)
{
    return RunXdotool(std::string("key ") + keys);
}

POINT CenterOf(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    POINT center = { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
    return center;
}
