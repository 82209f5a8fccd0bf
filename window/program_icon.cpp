/*
** program_icon.cpp -- the program's icon at the size the system asks for.
**
** At a display scale between the icon's pictures (40 pixels at 125 %),
** LoadImage stretches the nearest picture, a smaller one as readily as a
** larger, and a stretched-up picture is blurred.  Common Controls 6's
** LoadIconWithScaleDown scales a larger picture down instead.  It is found
** at run time: MinGW-w64's import library lacks it, and importing it would
** keep any exe that links the dialog from starting without Common
** Controls 6 in its manifest.  Where it is missing, LoadImage does.
**
** Exports: LoadProgramIcon.
*/
#include "program_icon.h"

#include "resource.h"

/* LoadIconWithScaleDown, as comctl32.dll exports it. */
typedef HRESULT(WINAPI* LoadIconWithScaleDownProc)(HINSTANCE, PCWSTR, int, int, HICON*);

/* comctl32's LoadIconWithScaleDown, or NULL.  The program has comctl32
** loaded already (it imports InitCommonControls from it), the version its
** manifest names. */
static LoadIconWithScaleDownProc FindLoadIconWithScaleDown(void)
{
    HMODULE comctl32 = GetModuleHandleA("comctl32.dll");
    if (comctl32 == NULL)
        return NULL;
    return reinterpret_cast<LoadIconWithScaleDownProc>(
        reinterpret_cast<void*>(GetProcAddress(comctl32, "LoadIconWithScaleDown")));
}

HICON LoadProgramIcon(HINSTANCE instance, int width, int height)
{
    LoadIconWithScaleDownProc scaleDown = FindLoadIconWithScaleDown();
    HICON icon = NULL;
    if (scaleDown != NULL && SUCCEEDED(scaleDown(instance, MAKEINTRESOURCEW(IDI_TICKWELL), width, height, &icon)))
        return icon;
    return (HICON)LoadImageA(instance, MAKEINTRESOURCEA(IDI_TICKWELL), IMAGE_ICON, width, height, 0);
}
