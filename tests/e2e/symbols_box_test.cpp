/*
** symbols_box_test.cpp -- the symbols box takes no more than the command
** reads, 149 characters: typing stops there and so does a paste.  (Text
** set by the program, which no limit holds, is read as its first 149:
** request_symbols_test.cpp.)
*/
#include <windows.h>

#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "dialog_test_fixture.h"
#include "resource.h"

namespace {

class SymbolsBox : public DialogTest {
protected:
    HWND Box() const { return GetDlgItem(dialog, IDC_SYMBOLS); }
    std::string BoxText() const
    {
        char text[512] = "";
        GetWindowTextA(Box(), text, (int)sizeof(text));
        return text;
    }
};

/* Each character goes to the box as a key press does. */
TEST_F(SymbolsBox, RefusesThe150thTypedCharacter)
{
    SetSymbols(dialog, "");
    for (int k = 0; k < 160; k++)
        SendMessageA(Box(), WM_CHAR, (WPARAM)('A' + k % 26), 1);

    std::string expected;
    for (int k = 0; k < 149; k++)
        expected += (char)('A' + k % 26);
    EXPECT_EQ(BoxText(), expected);
    EXPECT_EQ(SendMessageA(Box(), EM_GETLIMITTEXT, 0, 0), 149);
}

TEST_F(SymbolsBox, APasteStopsAt149Characters)
{
    const std::string pasted = "IBM " + std::string(156, 'P');
    ASSERT_TRUE(OpenClipboard(dialog));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, pasted.size() + 1);
    ASSERT_NE(block, (HGLOBAL)NULL);
    memcpy(GlobalLock(block), pasted.c_str(), pasted.size() + 1);
    GlobalUnlock(block);
    ASSERT_NE(SetClipboardData(CF_TEXT, block), (HANDLE)NULL);
    CloseClipboard();

    SetSymbols(dialog, "");
    SendMessageA(Box(), WM_PASTE, 0, 0);
    EXPECT_EQ(BoxText(), pasted.substr(0, 149));
}

}  // namespace
