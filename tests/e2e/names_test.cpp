/*
** names_test.cpp -- names in UTF-8 and in Windows-1252 read right: the
** sample server's 8-bit names sent with no charset, with charset=utf-8 and
** with charset=windows-1252, read back from the list as Unicode.  And the
** program's test of well-formed UTF-8 against the system's own.
**
** The ANSI code page here is Windows-1252 (Wine's for an English or
** unset locale); utf8_code_page_test.cpp checks the same names where it
** is UTF-8.
*/
#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "array_size.h"
#include "dialog_test_fixture.h"
#include "name_text.h"
#include "page_names.h"
#include "resource.h"

namespace {
enum { NAME_READ_SIZE = 260 };
}  // namespace

std::vector<std::wstring> WideNames(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_QUOTELIST);
    int count = (int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    std::vector<std::wstring> names;
    for (int row = 0; row < count; row++) {
        WCHAR text[NAME_READ_SIZE] = L"";
        LVITEMW item;
        memset(&item, 0, sizeof(item));
        item.iSubItem = NAME_COLUMN;
        item.pszText = text;
        item.cchTextMax = (int)ARRAY_SIZE(text);
        SendMessageW(list, LVM_GETITEMTEXTW, (WPARAM)row, (LPARAM)&item);
        names.push_back(text);
    }
    return names;
}

/* LEMN and FORG are UTF-8 (FORG's name is 32 bytes: the record keeps 29,
** cutting its È in half, which is dropped); BRPR and CAFE are
** Windows-1252, BRPR ending in the byte 0xC9 and CAFE's bytes (C9 AE for
** "É®") reading as UTF-8 too, so that only a declared charset tells.
** IBM's ASCII name reads the same in every case. */
const std::vector<PageNames> EIGHT_BIT_PAGES = {
    { "nocharset", "normal", "IBM LEMN FORG BRPR CAFE",
      { L"IRONBRIDGE BUSINESS MACH", L"L\u00C9MAN ALPINE S.A.", L"SOCI\u00C9T\u00C9 DES FORGES DE L'IS",
        L"BRASSERIE DU PR\u00C9", L"CAF\u026E SHOPS" } },
    { "utf8", "utf8", "IBM LEMN FORG",
      { L"IRONBRIDGE BUSINESS MACH", L"L\u00C9MAN ALPINE S.A.", L"SOCI\u00C9T\u00C9 DES FORGES DE L'IS" } },
    { "cp1252", "cp1252", "IBM BRPR CAFE LEMN",
      { L"IRONBRIDGE BUSINESS MACH", L"BRASSERIE DU PR\u00C9", L"CAF\u00C9\u00AE SHOPS",
        L"L\u00C3\u2030MAN ALPINE S.A." } },   /* UTF-8 bytes shown as Windows-1252 */
};

namespace {

class NamesOf : public DialogTest, public testing::WithParamInterface<PageNames> {
protected:
    std::string ExpectedServerMode() const override { return GetParam().mode; }
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_EQ(GetACP(), 1252u) << "the expected ANSI names are Windows-1252's";
    }
};

TEST_P(NamesOf, PageShowsEachNameRight)
{
    SetSymbols(dialog, GetParam().symbols);
    PressGetQuotes(dialog);

    EXPECT_EQ(WideNames(dialog), GetParam().names);
    /* The other cells are ASCII, whatever the page declares. */
    std::vector<ListRow> rows = Rows();
    ASSERT_EQ(rows.size(), GetParam().names.size());
    for (size_t k = 1; k < rows.size(); k++) {
        EXPECT_EQ(rows[k].cells[2], "12/18");
        EXPECT_EQ(rows[k].cells[3], "16:30");
        EXPECT_EQ(rows[k].cells[4], "   41.200");
    }
    EXPECT_EQ(rows[0], DefaultSymbolRows()[0]);
}

INSTANTIATE_TEST_SUITE_P(EightBit, NamesOf, testing::ValuesIn(EIGHT_BIT_PAGES),
                         [](const testing::TestParamInfo<PageNames>& info) { return std::string(info.param.name); });

/* The program decides without the system whether a name is well-formed
** UTF-8; the system's strict conversion must agree. */
TEST(Utf8Check, AgreesWithTheSystemsStrictConversion)
{
    const std::string texts[] = {
        "PLAIN", "L\xC3\x89MAN", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF", "\xEF\xBF\xBF",
        "\xED\x9F\xBF", "\xEE\x80\x80", "PR\xC9", "\xC9\xAE", "\xC0\xAF", "\xC1\xBF", "\xE0\x9F\xBF",
        "\xF0\x8F\xBF\xBF", "\xED\xA0\x80", "\xED\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80\x80", "\xFE", "\xFF", "\x80", "\xBF", "\xC3", "\xE2\x82", "\xF0\x9F\x98",
        "A\xC3X", "\xC3\x89\xC3", "\xE2\x28\xA1",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        size_t cutTail;
        bool wellFormed = Utf8WholePrefix(text.data(), text.size(), &cutTail) == text.size();
        WCHAR wide[16];
        int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), (int)text.size(), wide, 16);
        EXPECT_EQ(wellFormed, units > 0);
    }
}

}  // namespace
