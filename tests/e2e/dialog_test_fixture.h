/*
** dialog_test_fixture.h -- a fresh main dialog for each test, the requests
** the sample server saw during the test, and the list's rows with today's
** date shown as TODAY.
*/
#ifndef TICKWELL_E2E_DIALOG_TEST_FIXTURE_H
#define TICKWELL_E2E_DIALOG_TEST_FIXTURE_H

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_driver.h"

class DialogTest : public testing::Test {
protected:
    /* The modes the test's CTest entry starts the server in ("none" for a
    ** closed port, "" when the test needs no server). */
    virtual std::string ExpectedServerMode() const { return ""; }

    void SetUp() override
    {
        std::string mode = ExpectedServerMode();
        if (!mode.empty()) {
            ASSERT_EQ(ServerMode(), mode) << "run through CTest, which starts the server for the test";
        }
        requestsBefore_ = ServerRequests().size();
        dayAtStart_ = TodayDate();
        dialog = OpenMainDialog();
        ASSERT_NE(dialog, (HWND)NULL);
    }

    void TearDown() override
    {
        if (dialog != NULL)
            CloseMainDialog(dialog);
    }

    /* The server's log lines for the requests made since the test began. */
    std::vector<std::string> NewRequests() const { return ServerRequestsSince(requestsBefore_); }

    /* The list's rows, a date of the day the test began or of today (the
    ** test may run past midnight) shown as TODAY. */
    std::vector<ListRow> Rows() const
    {
        std::vector<ListRow> rows = ListRows(dialog);
        std::string today = TodayDate();
        for (ListRow& row : rows)
            if (row.cells[2] == dayAtStart_ || row.cells[2] == today)
                row.cells[2] = TODAY;
        return rows;
    }

    HWND dialog = NULL;

private:
    size_t requestsBefore_ = 0;
    std::string dayAtStart_;
};

#endif
