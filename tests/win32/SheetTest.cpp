// The property sheet of the Win32 backend: Apply, OK and leaving a page go
// through the layer's protocol.

#include "tests/win32/TestApp.h"
#include "ui/DialogTemplate.h"
#include "ui/PropertySheet.h"
#include "ui/win32/Native.h"
#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

using namespace dravik::ui;

// Each page has a single control that can take the focus, so the tests know exactly where the
// focus must land.
constexpr ControlTemplate kFirstControls[] = {
    {2001, ControlKind::Edit, nullptr, 10, 10, 60, 12, kBorder | kTabStop},
};
constexpr ControlTemplate kSecondControls[] = {
    {2002, ControlKind::Edit, nullptr, 10, 10, 60, 12, kBorder | kTabStop},
};
constexpr DialogTemplate kFirst{601, "First", 200, 100, 8, kFirstControls};
constexpr DialogTemplate kSecond{602, "Second", 180, 120, 8, kSecondControls};

class Page : public CPropertyPage {
public:
    // The flag is cleared in the constructor, before the sheet adds the page, and the first test
    // then expects the sheet to have no Help button.
    explicit Page(const DialogTemplate& page) : CPropertyPage(page) {
        m_psp.dwFlags &= ~kPageHasHelp;
    }
    // Counts the call before the base class answers, so the count says how often the page was
    // asked, not how often it agreed.
    bool OnApply() override {
        ++applied;
        return CPropertyPage::OnApply();
    }
    // When refuseLeaving is set the base class is not called at all, so the refusal comes from the
    // flag alone.
    bool OnKillActive() override { return !refuseLeaving && CPropertyPage::OnKillActive(); }

    int applied = 0;
    bool refuseLeaving = false;
};

class Sheet : public CPropertySheet {
public:
    // The pages are members, so they are already constructed when the body adds them. The order of
    // the calls fixes the indexes: first is 0 and second is 1.
    Sheet() : CPropertySheet("Sheet") {
        AddPage(&first);
        AddPage(&second);
    }
    Page first{kFirst};
    Page second{kSecond};
};

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sheet.Create()); }

    // A missing Apply button counts as disabled, so a test that expects it enabled fails and does
    // not crash.
    bool ApplyEnabled() const {
        CWnd* apply = sheet.GetDlgItem(kIdApplyNow);
        return apply && ::IsWindowEnabled(win32::HwndOf(apply->GetSafeHwnd()));
    }

    RecordingApp app;
    Sheet sheet;
};

TEST_F(SheetTest, ShowsTheFirstPageWithoutHelp) {
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_NE(sheet.first.GetSafeHwnd(), nullptr);
    EXPECT_EQ(sheet.second.GetSafeHwnd(), nullptr);  // made when first shown
    EXPECT_EQ(sheet.GetDlgItem(kIdHelp), nullptr);
    EXPECT_NE(sheet.GetDlgItem(kIdOk), nullptr);
    EXPECT_EQ(sheet.GetText(), "Sheet");
    EXPECT_EQ(::GetFocus(), win32::HwndOf(sheet.first.GetDlgItem(2001)->GetSafeHwnd()));
}

TEST_F(SheetTest, ModifiedEnablesApplyWhichAppliesEveryMadePage) {
    EXPECT_FALSE(ApplyEnabled());
    sheet.first.SetModified(true);
    EXPECT_TRUE(ApplyEnabled());
    // The second page gets its window only when it is shown. Visiting it before Apply is what
    // makes its count reach 1 below.
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_TRUE(sheet.PressButton(kSheetApplyNow));
    EXPECT_EQ(sheet.first.applied, 1);
    EXPECT_EQ(sheet.second.applied, 1);
    EXPECT_FALSE(ApplyEnabled());
    // Pressed with the focus on it, Apply hands the focus on as it turns off.
    sheet.first.SetModified(true);
    // Apply was disabled by the first press, so the page is marked modified again before the
    // button can take the focus.
    const HWND apply = win32::HwndOf(sheet.GetDlgItem(kIdApplyNow)->GetSafeHwnd());
    ::SetFocus(apply);
    EXPECT_TRUE(sheet.PressButton(kSheetApplyNow));
    EXPECT_NE(::GetFocus(), apply);
    EXPECT_NE(::GetFocus(), nullptr);
}

TEST_F(SheetTest, FocusMovesToTheShownPage) {
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(::GetFocus(), win32::HwndOf(sheet.second.GetDlgItem(2002)->GetSafeHwnd()));
    // The page left behind is hidden, while its sheet goes on using it.
    EXPECT_FALSE(::IsWindowVisible(win32::HwndOf(sheet.first.GetSafeHwnd())));
    EXPECT_TRUE(::IsWindowVisible(win32::HwndOf(sheet.second.GetSafeHwnd())));
}

TEST_F(SheetTest, PageThatRefusesLeavingStaysShown) {
    sheet.first.refuseLeaving = true;
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // OK asks the current page first, and applies nothing when it refuses.
    EXPECT_FALSE(sheet.PressButton(kSheetOk));
    EXPECT_EQ(sheet.first.applied, 0);
    sheet.first.refuseLeaving = false;
    EXPECT_TRUE(sheet.PressButton(kSheetOk));
    // Still 1 after two presses of OK, because the refused one never reached OnApply.
    EXPECT_EQ(sheet.first.applied, 1);
}

TEST_F(SheetTest, ClickedTabAsksThePageBeforeChanging) {
    const HWND tabs =
        ::FindWindowExW(win32::HwndOf(sheet.GetSafeHwnd()), nullptr, L"SysTabControl32", nullptr);
    ASSERT_NE(tabs, nullptr);
    sheet.first.refuseLeaving = true;
    // What a click does: the tab control moves, then tells its parent.
    ::SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
    // TCM_SETCURSEL moves the tab without notifying the parent, so the test builds the
    // notification that a real click would cause.
    NMHDR header{tabs, 0x3020, static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageW(win32::HwndOf(sheet.GetSafeHwnd()), WM_NOTIFY, header.idFrom,
                   reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // The tab control had already moved to 1, so the sheet must set it back to 0, or the marked
    // tab and the shown page would disagree.
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    sheet.first.refuseLeaving = false;
    ::SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
    ::SendMessageW(win32::HwndOf(sheet.GetSafeHwnd()), WM_NOTIFY, header.idFrom,
                   reinterpret_cast<LPARAM>(&header));
    // The same message now succeeds, which shows that the earlier refusal left the sheet able to
    // change pages.
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
}

}  // namespace
