/*
** resources_test.cpp -- what the exe carries besides its dialog: one
** application manifest, the file in the tree byte for byte, in the
** program and in this test program alike, and in force (the controls are
** Common Controls 6); the version resource with the project's version; the
** icon group with its sizes; the header's Windows version and terminal
** server flag; and the dialog showing that icon.
*/
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "array_size.h"
#include "dialog_test_fixture.h"
#include "exe_copy.h"
#include "resource.h"

namespace {

/* The pictures the icon holds: the small icon at 100 %, 125 %, 150 % and
** 200 % display scale (16, 20, 24, 32), the large one at 100 %, 150 % and
** 200 % (32, 48, 64; 125 %'s 40 is scaled down from 48), and the file
** browser's largest (256), which is scaled down for the sizes between. */
const std::set<int> ICON_SIZES = { 16, 20, 24, 32, 48, 64, 256 };

/* Windows from Vista on reads a 256-pixel icon image stored as PNG. */
const std::string PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

/* A module's resources of one type: (name, language) pairs. */
typedef std::vector<std::pair<ULONG_PTR, WORD>> ResourceList;

BOOL CALLBACK AddLanguage(HMODULE, LPCSTR, LPCSTR name, WORD language, LONG_PTR list)
{
    ((ResourceList*)list)->push_back(std::make_pair((ULONG_PTR)name, language));
    return TRUE;
}

BOOL CALLBACK AddLanguagesOfName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR list)
{
    EnumResourceLanguagesA(module, type, name, AddLanguage, list);
    return TRUE;
}

/* Every resource of the type, in the order the module lists them; a named
** one shows as its name's address, which is never a small number. */
ResourceList ResourcesOf(HMODULE module, LPCSTR type)
{
    ResourceList list;
    EnumResourceNamesA(module, type, AddLanguagesOfName, (LONG_PTR)&list);
    return list;
}

std::string ResourceBytes(HMODULE module, LPCSTR type, ULONG_PTR name, WORD language)
{
    HRSRC found = FindResourceExA(module, type, (LPCSTR)name, language);
    if (found == NULL)
        return "";
    HGLOBAL loaded = LoadResource(module, found);
    const char* bytes = loaded ? (const char*)LockResource(loaded) : NULL;
    return bytes ? std::string(bytes, SizeofResource(module, found)) : "";
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = (char)tolower((unsigned char)c);
    return text;
}

/* tickwell.exe's resources, read from the file as data. */
class ProgramResources : public testing::Test {
protected:
    void SetUp() override
    {
        path_ = ProgramPath();
        ASSERT_FALSE(path_.empty()) << "TICKWELL_E2E_PROGRAM names tickwell.exe";
        program_ = LoadLibraryExA(path_.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(program_, (HMODULE)NULL) << path_ << ": error " << GetLastError();
    }
    void TearDown() override
    {
        if (program_ != NULL)
            FreeLibrary(program_);
    }
    std::string path_;
    HMODULE program_ = NULL;
};

/* Windows reads resource 1 of type 24 as the exe's manifest and will not
** start an exe whose manifest it cannot parse; a toolchain's own second
** manifest would be a manifest nobody reviewed. */
void ExpectTheOneManifest(HMODULE module)
{
    ResourceList manifests = ResourcesOf(module, MAKEINTRESOURCEA(24));
    ASSERT_EQ(manifests.size(), 1u) << "one manifest, whatever its language";
    EXPECT_EQ(manifests[0].first, 1u);
    std::string file = FileBytes(WinePath(E2E_MANIFEST_FILE));
    ASSERT_FALSE(file.empty()) << E2E_MANIFEST_FILE;
    EXPECT_EQ(ResourceBytes(module, MAKEINTRESOURCEA(24), manifests[0].first, manifests[0].second), file);
}

TEST_F(ProgramResources, OneManifestTheFileAsItIs)
{
    ExpectTheOneManifest(program_);
}

TEST(TestProgramResources, OneManifestTheFileAsItIs)
{
    ExpectTheOneManifest(GetModuleHandleA(NULL));
}

/* Under Wine the comctl32 of a process that asks for Common Controls 6 is
** the one in the side-by-side store; the classic one is in system32. */
void ExpectCommonControls6(const char* comctl32Path)
{
    EXPECT_NE(Lower(comctl32Path).find("\\winsxs\\"), std::string::npos) << comctl32Path;
}

/* The manifest is in force in this test program, so the tests drive the
** controls that users see: a button answers BCM_GETIDEALSIZE, which only
** Common Controls 6's buttons know. */
TEST(TestProgramResources, ControlsAreCommonControls6)
{
    char path[MAX_PATH] = "";
    ASSERT_NE(GetModuleFileNameA(GetModuleHandleA("comctl32.dll"), path, (DWORD)sizeof(path)), 0u);
    if (RunningUnderWine())
        ExpectCommonControls6(path);

    HWND dialog = OpenMainDialog();
    ASSERT_NE(dialog, (HWND)NULL);
    SIZE ideal = { 0, 0 };
    EXPECT_TRUE(SendMessageA(GetDlgItem(dialog, IDOK), BCM_GETIDEALSIZE, 0, (LPARAM)&ideal));
    EXPECT_GT(ideal.cx, 0);
    EXPECT_GT(ideal.cy, 0);
    CloseMainDialog(dialog);
}

/* tickwell.exe started as a user starts it loads Common Controls 6. */
TEST_F(ProgramResources, ProgramLoadsCommonControls6)
{
    if (!RunningUnderWine())
        GTEST_SKIP() << "where Windows keeps Common Controls 6 is Windows' own affair";
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process;
    ASSERT_TRUE(CreateProcessA(path_.c_str(), NULL, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        << path_ << ": error " << GetLastError();
    EXPECT_EQ(WaitForInputIdle(process.hProcess, 20000), 0u) << "the dialog did not come up";

    HMODULE modules[256];
    DWORD bytes = 0;
    std::string comctl32;
    if (EnumProcessModules(process.hProcess, modules, sizeof(modules), &bytes)) {
        for (DWORD i = 0; i < bytes / sizeof(modules[0]) && i < ARRAY_SIZE(modules); i++) {
            char path[MAX_PATH] = "";
            GetModuleFileNameExA(process.hProcess, modules[i], path, (DWORD)ARRAY_SIZE(path));
            std::string lower = Lower(path);
            if (lower.size() >= 13 && lower.compare(lower.size() - 13, 13, "\\comctl32.dll") == 0)
                comctl32 = path;
        }
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_FALSE(comctl32.empty()) << "no comctl32.dll among the program's modules";
    ExpectCommonControls6(comctl32.c_str());
}

std::string VersionText(const std::vector<char>& info, const char* block, const char* name)
{
    char key[128];
    snprintf(key, sizeof(key), "\\StringFileInfo\\%s\\%s", block, name);
    char* text = NULL;
    UINT length = 0;
    if (!VerQueryValueA(info.data(), key, (void**)&text, &length) || text == NULL)
        return "(none)";
    return text;
}

/* The version is the CMake project's, "major.minor.patch" (E2E_VERSION),
** and so is the publisher (E2E_PUBLISHER). */
TEST_F(ProgramResources, VersionIsTheProjectsInBothForms)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path_.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(path_.c_str(), 0, size, info.data()));

    unsigned major = 0, minor = 0, patch = 0;
    ASSERT_EQ(sscanf(E2E_VERSION, "%u.%u.%u", &major, &minor, &patch), 3) << E2E_VERSION;
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", (void**)&fixed, &length));
    ASSERT_GE(length, sizeof(*fixed));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, (DWORD)MAKELONG(minor, major));
    EXPECT_EQ(fixed->dwFileVersionLS, (DWORD)MAKELONG(0, patch));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, (DWORD)VFT_APP);

    /* The texts are found under the language and code page that the
    ** translation table names. */
    WORD* translation = NULL;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", (void**)&translation, &length));
    ASSERT_EQ(length, 4u) << "one translation";
    char block[16];
    snprintf(block, sizeof(block), "%04x%04x", translation[0], translation[1]);
    EXPECT_EQ(VersionText(info, block, "FileVersion"), E2E_VERSION);
    EXPECT_EQ(VersionText(info, block, "ProductVersion"), E2E_VERSION);
    EXPECT_EQ(VersionText(info, block, "CompanyName"), E2E_PUBLISHER);
    EXPECT_EQ(VersionText(info, block, "FileDescription"), "Tickwell");
    EXPECT_EQ(VersionText(info, block, "ProductName"), "Tickwell");
    EXPECT_EQ(VersionText(info, block, "OriginalFilename"), "tickwell.exe");
}

#pragma pack(push, 2)
struct IconGroupEntry {   /* GRPICONDIRENTRY */
    BYTE  width, height, colourCount, reserved;
    WORD  planes, bitCount;
    DWORD bytesInResource;
    WORD  id;
};
#pragma pack(pop)

/* The first icon group, the one a file browser shows, holds one 32-bit
** square image at each size; the 256-pixel one, whose size the group's
** bytes write as 0, is PNG. */
TEST_F(ProgramResources, FirstIconGroupHasEverySize)
{
    ResourceList groups = ResourcesOf(program_, MAKEINTRESOURCEA(14));   /* RT_GROUP_ICON */
    ASSERT_FALSE(groups.empty()) << "no icon";
    EXPECT_EQ(groups[0].first, (ULONG_PTR)IDI_TICKWELL);
    std::string group = ResourceBytes(program_, MAKEINTRESOURCEA(14), groups[0].first, groups[0].second);
    ASSERT_GE(group.size(), 6u);
    WORD count = 0;
    memcpy(&count, group.data() + 4, sizeof(count));
    ASSERT_EQ(group.size(), 6 + count * sizeof(IconGroupEntry));

    std::set<int> sizes;
    for (WORD i = 0; i < count; i++) {
        IconGroupEntry entry;
        memcpy(&entry, group.data() + 6 + i * sizeof(entry), sizeof(entry));
        SCOPED_TRACE("image " + std::to_string(i));
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.planes, 1);
        EXPECT_EQ(entry.bitCount, 32);
        sizes.insert(entry.width == 0 ? 256 : entry.width);
        std::string image = ResourceBytes(program_, MAKEINTRESOURCEA(3), entry.id, groups[0].second);  /* RT_ICON */
        EXPECT_EQ(image.size(), entry.bytesInResource);
        EXPECT_EQ(image.compare(0, PNG_SIGNATURE.size(), PNG_SIGNATURE) == 0, entry.width == 0);
    }
    for (int size : ICON_SIZES)
        EXPECT_EQ(sizes.count(size), 1u) << size << " pixels";
}

/* The header names the oldest Windows the program runs on, Vista
** (subsystem version 6.0), and marks the program terminal-server aware. */
TEST_F(ProgramResources, HeaderNamesVistaAndTerminalServerAware)
{
    std::string file = FileBytes(path_);
    IMAGE_DOS_HEADER dos;
    ASSERT_GE(file.size(), sizeof(dos));
    memcpy(&dos, file.data(), sizeof(dos));
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    IMAGE_NT_HEADERS nt;
    ASSERT_GE(dos.e_lfanew, 0);
    ASSERT_LE((size_t)dos.e_lfanew + sizeof(nt), file.size());
    memcpy(&nt, file.data() + dos.e_lfanew, sizeof(nt));
    ASSERT_EQ(nt.Signature, (DWORD)IMAGE_NT_SIGNATURE);
    ASSERT_EQ(nt.OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR_MAGIC) << "the test program's word size";

    EXPECT_EQ(nt.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
    EXPECT_EQ(nt.OptionalHeader.MajorSubsystemVersion, 6);
    EXPECT_EQ(nt.OptionalHeader.MinorSubsystemVersion, 0);
    EXPECT_NE(nt.OptionalHeader.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE, 0);
}

class DialogIcon : public DialogTest {};

int IconWidth(HICON icon)
{
    ICONINFO info;
    if (icon == NULL || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap;
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

/* The caption shows the small icon and the taskbar the big one, each at the
** system's size for it rather than the other scaled. */
TEST_F(DialogIcon, BigAndSmallAtTheSystemsSizes)
{
    HICON big = (HICON)SendMessageA(dialog, WM_GETICON, ICON_BIG, 0);
    HICON smallIcon = (HICON)SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0);
    EXPECT_EQ(IconWidth(big), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(IconWidth(smallIcon), GetSystemMetrics(SM_CXSMICON));
}

}  // namespace
