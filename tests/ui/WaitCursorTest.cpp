// The wait cursor as the player sees it: up while a CWaitCursor lives,
// nested ones holding it up, the ordinary cursor over a message box shown
// meanwhile, and the cursor from before once the last one is gone.

#include "tests/ui/Driver.h"
#include "tests/ui/GuiTestSupport.h"
#include "ui/WaitCursor.h"
#include <gtest/gtest.h>

namespace {

using namespace dravik::test;

TEST(WaitCursorTest, ShowsWhileTheOutermostLivesAndGivesWayToAMessageBox) {
    TestApp app;
    bool waitOverBox = true;
    app.messages->onShow = [&] { waitOverBox = WaitCursorShown(); };
    EXPECT_FALSE(WaitCursorShown());
    {
        CWaitCursor outer;
        EXPECT_TRUE(WaitCursorShown());
        {
            const CWaitCursor inner;
            EXPECT_TRUE(WaitCursorShown());
        }
        EXPECT_TRUE(WaitCursorShown()) << "the outer one still works";
        AfxMessageBox("Saved with a warning.");
        EXPECT_FALSE(waitOverBox) << "the box waits for the player";
        EXPECT_TRUE(WaitCursorShown()) << "back once the box is gone";
        outer.Restore();
        EXPECT_TRUE(WaitCursorShown());
    }
    EXPECT_FALSE(WaitCursorShown());
    AfxMessageBox("Not saved.");
    EXPECT_FALSE(waitOverBox);
    EXPECT_FALSE(WaitCursorShown()) << "a box without a wait leaves none behind";
}

}  // namespace
