/*
** clipboard_holder.cpp -- a program that holds the clipboard open, as
** another program may at the moment the user copies, for the copy's
** tests: it opens the clipboard for a window of its own (so that no other
** window, and no thread opening it for none, can open it meanwhile), sets
** the event READY, and closes the clipboard once the event RELEASE is set,
** or after HOLD_MS.
**
** usage: clipboard_holder READY RELEASE  (names of events the caller made)
** Exits with 0 when it held the clipboard, 1 when it could not open the
** events or the clipboard, 2 for other arguments.
*/
#include <windows.h>

enum { HOLD_MS = 30000 };

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, argv[2]);
    HWND window = CreateWindowA("STATIC", "clipboard holder", 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL);
    if (ready == NULL || release == NULL || window == NULL || !OpenClipboard(window))
        return 1;
    SetEvent(ready);
    WaitForSingleObject(release, HOLD_MS);
    CloseClipboard();
    return 0;
}
