/*
** utf8_code_page_test.cpp -- the dialog where the ANSI code page is UTF-8
** (Windows' "Use Unicode UTF-8 for worldwide language support", or a
** manifest's activeCodePage): the box's text read as whole characters
** within 149 bytes, and each page's names shown as in any code page.
**
** Utf8CodePage runs UnderUtf8CodePage in a copy of this test program whose
** manifest (resource 1, replaced in the language it has, so that it stays
** the one manifest) adds activeCodePage UTF-8.  The copy is made for the
** run and removed after it; the manifest that is built stays as it is.
*/
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "array_size.h"
#include "dialog_test_fixture.h"
#include "exe_copy.h"
#include "page_names.h"
#include "resource.h"

namespace {

const char ACTIVE_CODE_PAGE[] =
    "  <activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>\n"
    "    ";
const char SETTINGS_END[] = "</windowsSettings>";

enum { COPY_RUN_MS = 120000 };

/* The manifest file with activeCodePage UTF-8 among its Windows settings,
** or "" when it cannot be read or has no place for it. */
std::string Utf8Manifest(void)
{
    std::string manifest = FileBytes(WinePath(E2E_MANIFEST_FILE));
    size_t end = manifest.find(SETTINGS_END);
    if (end == std::string::npos)
        return "";
    return manifest.insert(end, ACTIVE_CODE_PAGE);
}

TEST(Utf8CodePage, TheDialogsTestsPassInACopyThatAsksForIt)
{
    std::string self = ThisProgram();
    ASSERT_FALSE(self.empty());
    WORD language = ResourceLanguage(self, MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
    ASSERT_NE(language, 0xFFFF) << "no manifest in " << self;
    std::string manifest = Utf8Manifest();
    ASSERT_FALSE(manifest.empty()) << E2E_MANIFEST_FILE << " has no " << SETTINGS_END;

    std::string copy = TestProgramFolder() + "tickwell_e2e_utf8.exe";
    ASSERT_EQ(CopyWithResource(self, copy, MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1), language, manifest.data(),
                               (DWORD)manifest.size()),
              "");
    long status = RunToEnd("\"" + copy + "\" --gtest_filter=UnderUtf8CodePage.*", COPY_RUN_MS);
    DeleteFileA(copy.c_str());
    EXPECT_EQ(status, 0) << "the copy's tests (their output is above)";
}

class UnderUtf8CodePage : public DialogTest {
protected:
    /* The pages in EIGHT_BIT_PAGES' order, then normal pages. */
    std::string ExpectedServerMode() const override { return "normal,utf8,cp1252"; }
    void SetUp() override
    {
        ASSERT_EQ(GetACP(), (UINT)CP_UTF8) << "run by Utf8CodePage, in a copy of this program that asks for UTF-8";
        DialogTest::SetUp();
    }
    std::wstring BoxText() const
    {
        WCHAR text[512] = L"";
        GetDlgItemTextW(dialog, IDC_SYMBOLS, text, (int)ARRAY_SIZE(text));
        return text;
    }
};

TEST_F(UnderUtf8CodePage, NamesShowAsInAnyCodePage)
{
    for (const PageNames& page : EIGHT_BIT_PAGES) {
        SCOPED_TRACE(page.name);
        CloseMainDialog(dialog);
        dialog = OpenMainDialog();
        SetSymbols(dialog, page.symbols);
        PressGetQuotes(dialog);
        EXPECT_EQ(WideNames(dialog), page.names);
    }
}

/* 148 letters and a typed E acute are 149 characters and 150 bytes: the E
** is left out whole.  One letter fewer, and its two bytes fit. */
TEST_F(UnderUtf8CodePage, TheBoxIsReadAsWholeCharacters)
{
    const struct {
        size_t      letters;
        std::string query;
    } cases[] = {
        { 148, std::string(148, 'A') },
        { 147, std::string(147, 'A') + "%C3%89" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.letters) + " letters");
        size_t before = NewRequests().size();
        SetDlgItemTextW(dialog, IDC_SYMBOLS, std::wstring(c.letters, L'A').c_str());
        SendDlgItemMessageW(dialog, IDC_SYMBOLS, EM_SETSEL, c.letters, c.letters);
        SendDlgItemMessageW(dialog, IDC_SYMBOLS, WM_CHAR, 0x00C9, 1);
        ASSERT_EQ(BoxText(), std::wstring(c.letters, L'A') + L"\u00C9");

        PressGetQuotes(dialog);
        std::vector<std::string> requests = NewRequests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back(), RequestLine("/q?s=" + c.query + "&d=t&o=t"));
    }
}

}  // namespace
