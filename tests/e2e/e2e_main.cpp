/*
** e2e_main.cpp -- the end-to-end test program's entry: sets up what WinMain
** sets up for the dialog (the common controls and the instance handle, here
** the test program's own, which carries the linked-in resources), then runs
** the tests.
*/
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "main_dialog.h"

int main(int argc, char** argv)
{
    InitCommonControls();
    g_hInstance = GetModuleHandleA(NULL);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
