/*
** page_limit_test.cpp -- a page at the edge of the 4 MiB the download
** keeps: grown from its first read to the limit, it keeps exactly the
** first 4 MiB, so that a closing mark ending with the 4 MiB-th byte is
** found and one ending a byte later is not (the page then did not arrive
** whole).  Both pages go on for 64 KiB past it.
*/
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_test_fixture.h"

namespace {

class PageAtTheLimit : public DialogTest {
protected:
    std::string ExpectedServerMode() const override { return "limitkept,limitcut"; }
};

TEST_F(PageAtTheLimit, KeepsExactlyTheFirst4MiB)
{
    PressGetQuotes(dialog);
    EXPECT_EQ(Rows(), DefaultSymbolRows()) << "\"</html>\" ends with the last byte kept";

    CloseMainDialog(dialog);
    dialog = OpenMainDialog();
    PressGetQuotes(dialog);
    EXPECT_EQ(Rows(), std::vector<ListRow>()) << "\"</html>\" ends one byte past the last byte kept";

    EXPECT_EQ(NewRequests().size(), 2u);
}

}  // namespace
