// The About box's text and its read-only edit.

#include "app/AboutDlg.h"
#include "dravik/Version.h"
#include "res/Resources.h"
#include "tests/ui/Driver.h"
#include "tests/ui/GuiTestSupport.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using dravik::test::TestApp;
using dravik::test::WhenModalShows;

// Opens the real About dialog and reads it back through the GUI driver. The first test creates the
// box without running it, compares its labels and README text with fixed strings, then types into
// the edit and selects its content. The second runs the box modally once for each way of closing
// it and compares what DoModal returns.
TEST(AboutTest, ShowsTheTitleLineAndTheReadmeText) {
    TestApp app;
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    EXPECT_EQ(about.GetText(), "About Dravik");

    // The labels have no id; the driver reads them off the window.
    const std::vector<dravik::test::Label> labels = dravik::test::Labels(about.GetSafeHwnd());
    const auto shows = [&](const std::string& text) {
        return std::any_of(labels.begin(), labels.end(),
                           [&](const dravik::test::Label& label) { return label.text == text; });
    };
    EXPECT_TRUE(shows("Dravik - Fallout Tactics Character Editor " DRAVIK_VERSION));
    EXPECT_TRUE(shows("See README.md at the top of Dravik's source."));
    for (const dravik::test::Label& label : labels) {
        SCOPED_TRACE(label.text);
        EXPECT_TRUE(label.text.find("://") == std::string::npos &&
                    label.text.find("example") == std::string::npos)
            << "Dravik has no web address";
        EXPECT_TRUE(label.whole) << "shown whole on its one line";
    }

    const std::string& text = about.m_text;
    // With position 0, rfind can match only at the very start, so this is a prefix check that does
    // not scan the rest of the text.
    EXPECT_EQ(text.rfind("DRAVIK README:\r\n\r\n\r\nThis is a character editor", 0), 0u);
    const std::string last = "may not correspond to the ones in the editor.";
    // The min keeps the start index at 0 when the text is shorter than the expected ending;
    // without it the unsigned subtraction would wrap and substr would throw.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), last.size())), last);
    EXPECT_NE(text.find("unreasonable values.\r\n\r\nKnown Bugs/Features:\r\n\r\n- The age"),
              std::string::npos)
        << "string 104 follows string 103 directly";
    std::size_t breaks = 0;
    // Stepping by 2 goes past the whole pair, so a blank line, \r\n\r\n, counts as two breaks.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++breaks;
    }
    EXPECT_EQ(breaks, 13u);
    EXPECT_EQ(about.GetControlText(dravik::res::IDC_README), text);

    const dravik::ui::WindowHandle readme =
        about.GetDlgItem(dravik::res::IDC_README)->GetSafeHwnd();
    dravik::test::Type(readme, "xyz");
    EXPECT_EQ(about.GetControlText(dravik::res::IDC_README), text) << "it cannot be changed";
    dravik::test::Press(readme, dravik::test::Key::SelectAll);
    EXPECT_EQ(dravik::test::SelectedText(readme), about.m_text) << "but it can be selected";
}

TEST(AboutTest, OkEnterAndEscEndTheBox) {
    TestApp app;
    using dravik::test::Key;
    using dravik::test::Press;
    using dravik::ui::WindowHandle;
    const std::function<void(CAboutDlg&, WindowHandle)> endings[] = {
        [](CAboutDlg& about, WindowHandle) {
            dravik::test::Click(about.GetDlgItem(dravik::ui::kIdOk)->GetSafeHwnd());
        },
        [](CAboutDlg&, WindowHandle w) { Press(w, Key::Return); },
        [](CAboutDlg&, WindowHandle w) { Press(w, Key::Escape); },
    };
    // Paired with the endings by index: Enter gives the same result as a click on OK, Esc gives
    // kIdCancel.
    const int results[] = {dravik::ui::kIdOk, dravik::ui::kIdOk, dravik::ui::kIdCancel};
    for (int i = 0; i < 3; ++i) {
        bool ended = false;
        CAboutDlg about;
        // Set up before DoModal, which returns only once the box has ended. The flag is taken
        // inside the callback, right after the click or key.
        WhenModalShows([&](WindowHandle window) {
            endings[i](about, window);
            ended = !dravik::test::IsVisible(window);
        });
        EXPECT_EQ(about.DoModal(), results[i]);
        EXPECT_TRUE(ended);
    }
}

}  // namespace
