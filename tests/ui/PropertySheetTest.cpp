// The property-sheet protocol with pages that record what the sheet asks of
// them: tab order and captions, page windows made on first showing, the
// OnSetActive/OnKillActive calls, and what OK, Apply and Cancel apply.

#include "tests/ui/Driver.h"
#include "tests/ui/GuiTestSupport.h"
#include "ui/Controls.h"
#include "ui/DataExchange.h"
#include "ui/DialogTemplate.h"
#include "ui/PropertySheet.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dravik::ui;
using namespace dravik::test;

constexpr int kField = 300;

constexpr ControlTemplate kControls[] = {
    {kField, ControlKind::Edit, nullptr, 10, 10, 40, 12, kBorder | kTabStop},
};
constexpr DialogTemplate kPageA{9101, "Stats && Perks", 120, 60, 8, kControls};
constexpr DialogTemplate kPageB{9102, "Kills", 100, 80, 8, kControls};
constexpr DialogTemplate kPageC{9103, "Other", 80, 40, 8, kControls};

// Records every call of the protocol in one shared log.
class RecordingPage : public CPropertyPage {
public:
    // Holds a reference to the log, so the log must outlive the page; the fixture declares it
    // ahead of the pages, which destroys it after them.
    RecordingPage(const DialogTemplate& page, std::string name, Strings& log)
        : CPropertyPage(page), m_name(std::move(name)), m_log(log) {
        m_psp.dwFlags &= ~kPageHasHelp;
    }
    bool OnInitDialog() override {
        m_log.push_back(m_name + ".init");
        return CPropertyPage::OnInitDialog();
    }
    bool OnSetActive() override {
        m_log.push_back(m_name + ".set");
        // Marks the page changed at each showing, so Apply is enabled as soon as a page is in
        // front. Applying runs no new OnSetActive, so the button can then be seen to go disabled.
        SetModified(true);
        return CPropertyPage::OnSetActive();
    }
    bool OnKillActive() override {
        // Logged ahead of the base call, which checks the field: a page that refuses to be left
        // still writes its entry, and the missing .ok or .set after it shows the refusal.
        m_log.push_back(m_name + ".kill");
        return CPropertyPage::OnKillActive();
    }
    void OnOK() override { m_log.push_back(m_name + ".ok"); }
    void OnCancel() override { m_log.push_back(m_name + ".cancel"); }

    int value = 0;
    int exchanges = 0;  // UpdateData(false) runs

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // The exchange runs in both directions; counting just the loads leaves out the save made
        // when the page is left.
        if (!pDX->m_bSaveAndValidate) {
            ++exchanges;
        }
        // Text that is no integer, such as an empty field or "x", fails here while saving, which
        // is how the tests make a page refuse.
        DDX_Text(pDX, kField, value);
    }

private:
    std::string m_name;
    Strings& m_log;
};

// The sheet with its three pages, not yet made: DoModal makes it.
class PropertySheetModalTest : public ::testing::Test {
protected:
    // The sheet is given pointers, so the pages must outlive it; they are declared before it. The
    // order of these calls gives tabs 0, 1 and 2.
    PropertySheetModalTest() {
        sheet.AddPage(&a);
        sheet.AddPage(&b);
        sheet.AddPage(&c);
    }
    WindowHandle Button(int id) { return sheet.GetDlgItem(id)->GetSafeHwnd(); }
    // Works once the page has been shown, because its window and the field in it are made at the
    // first showing.
    WindowHandle Field(RecordingPage& page) { return page.GetDlgItem(kField)->GetSafeHwnd(); }
    static void SetField(RecordingPage& page, std::string_view text) {
        page.GetDlgItem(kField)->SetText(text);
    }
    void ClickTab(int index) { dravik::test::ClickTab(sheet, index); }

    TestApp app;
    Strings log;
    RecordingPage a{kPageA, "a", log};
    RecordingPage b{kPageB, "b", log};
    RecordingPage c{kPageC, "c", log};
    CPropertySheet sheet{"/home/ann/save/mine.sav"};
};

// The sheet made and shown before each test. A sheet that gets no window
// (as Wine once refused a program's first dialog) fails the test here,
// before its body reaches for the window.
class PropertySheetTest : public PropertySheetModalTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(sheet.Create());
        ASSERT_NE(sheet.GetSafeHwnd(), nullptr);
        ASSERT_TRUE(ShowActive(sheet.GetSafeHwnd()));
    }
};

TEST_F(PropertySheetTest, ShowsTabsInOrderWithCaptionsAndTheFirstPageInFront) {
    EXPECT_EQ(sheet.GetText(), "/home/ann/save/mine.sav");
    ASSERT_EQ(TabCount(sheet), 3);
    EXPECT_EQ(TabText(sheet, 0), "Stats && Perks") << "shown as one '&'";
    EXPECT_EQ(TabText(sheet, 1), "Kills");
    EXPECT_EQ(TabText(sheet, 2), "Other");
    EXPECT_EQ(CurrentTab(sheet), 0);
    EXPECT_EQ(log, (Strings{"a.init", "a.set"}));
    EXPECT_EQ(b.GetSafeHwnd(), nullptr) << "a page's window is made when first shown";
    EXPECT_EQ(sheet.GetDlgItem(kIdHelp), nullptr) << "no page asks for help";
    EXPECT_TRUE(IsEnabled(Button(kIdApplyNow))) << "the shown page marked itself changed";
}

TEST_F(PropertySheetTest, ChangingTabsLeavesTheCurrentPageFirst) {
    log.clear();
    ClickTab(1);
    // Page b is shown for the first time here, so it gets its init between the leave and the
    // showing; coming back to a below gives no second init.
    EXPECT_EQ(log, (Strings{"a.kill", "b.init", "b.set"}));
    log.clear();
    ClickTab(0);
    EXPECT_EQ(log, (Strings{"b.kill", "a.set"}));
    EXPECT_EQ(a.exchanges, 2) << "later showings load the controls again";
    log.clear();
    ClickTab(1);
    EXPECT_EQ(log, (Strings{"a.kill", "b.set"}));
    EXPECT_EQ(b.exchanges, 2);
}

TEST_F(PropertySheetTest, KeyboardChangesTabsThroughTheSameProtocol) {
    log.clear();
    Press(Field(a), Key::ControlTab);
    EXPECT_EQ(log, (Strings{"a.kill", "b.init", "b.set"}));
    log.clear();
    SetField(b, "");
    PressOnTabs(sheet, Key::Right);
    EXPECT_EQ(log, (Strings{"b.kill"}));
    EXPECT_EQ(CurrentTab(sheet), 1) << "the refusing page keeps its tab";
}

// As on a native sheet, Tab reaches the tab strip after the buttons and
// before the page, and shows it the keyboard's focus; there the arrows,
// Home and End change pages through the protocol, and the focus stays.
TEST_F(PropertySheetTest, TheTabStripIsATabStopBetweenTheButtonsAndThePage) {
    const WindowHandle strip = TabStrip(sheet);
    const WindowHandle cycle[] = {Button(kIdOk), Button(kIdCancel), Button(kIdApplyNow), strip,
                                  Field(a)};
    ASSERT_EQ(Focused(), Field(a));
    for (const WindowHandle& next : cycle) {
        Press(Focused(), Key::Tab);
        // The pointer difference gives the position of the stop that failed, 0 for OK up to 4 for
        // the field; it needs next to be a reference into the array.
        EXPECT_EQ(Focused(), next) << &next - cycle;
    }
    // From page 0, End goes to 2, Left to 1, Home to 0 and Right to 1, so page b is in front when
    // the loop ends.
    const struct {
        Key key;
        int page;
    } moves[] = {{Key::End, 2}, {Key::Left, 1}, {Key::Home, 0}, {Key::Right, 1}};
    for (const auto& move : moves) {
        PressOnTabs(sheet, move.key);
        EXPECT_EQ(CurrentTab(sheet), move.page);
        EXPECT_EQ(sheet.GetActiveIndex(), move.page);
        EXPECT_TRUE(ShowsFocusCue(strip)) << "the keys stay on the tab strip";
    }
    Press(strip, Key::Tab);
    EXPECT_EQ(Focused(), Field(b)) << "on to the page in front";
}

TEST_F(PropertySheetTest, RefusedPageKeepsItsTab) {
    SetField(a, "");
    log.clear();
    ClickTab(2);
    EXPECT_EQ(log, (Strings{"a.kill"}));
    EXPECT_EQ(CurrentTab(sheet), 0);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(app.messages->texts, Strings{"Please enter an integer."});
    EXPECT_EQ(Focused(), Field(a));
    EXPECT_EQ(c.GetSafeHwnd(), nullptr);
}

TEST_F(PropertySheetTest, OkAppliesEveryShownPageInPageOrderThenCloses) {
    // All three pages get shown, c before b, so the log can tell page order from the order of
    // visits. On OK only b gets a kill, as a and c had theirs when they were left.
    ClickTab(2);
    ClickTab(1);
    log.clear();
    Click(Button(kIdOk));
    EXPECT_EQ(log, (Strings{"b.kill", "a.ok", "b.ok", "c.ok"}));
    EXPECT_FALSE(IsVisible(sheet.GetSafeHwnd()));
}

TEST_F(PropertySheetTest, ApplyAppliesShownPagesAndStaysOpen) {
    ClickTab(2);
    log.clear();
    Click(Button(kIdApplyNow));
    // Page b was never shown, so it has no entry.
    EXPECT_EQ(log, (Strings{"c.kill", "a.ok", "c.ok"}));
    EXPECT_TRUE(IsVisible(sheet.GetSafeHwnd()));
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_FALSE(IsEnabled(Button(kIdApplyNow))) << "nothing is changed after applying";
}

TEST_F(PropertySheetTest, RefusalOnOkOrApplyAppliesNothing) {
    ClickTab(1);
    SetField(b, "x");
    log.clear();
    // The refused OK leaves the sheet open, so Apply can be clicked next; each click logs one kill
    // and no ok.
    Click(Button(kIdOk));
    Click(Button(kIdApplyNow));
    EXPECT_EQ(log, (Strings{"b.kill", "b.kill"}));
    EXPECT_TRUE(IsVisible(sheet.GetSafeHwnd()));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
}

TEST_F(PropertySheetModalTest, CancelEscAndCloseBoxApplyNothing) {
    const auto close = [](WindowHandle window) { CloseWindow(window); };
    const auto escape = [this](WindowHandle) { Press(Field(a), Key::Escape); };
    const auto cancel = [this](WindowHandle) { Click(Button(kIdCancel)); };
    // The three lambdas have different types; the first element names std::function and the braced
    // ones convert to it.
    for (const auto& action : {std::function<void(WindowHandle)>(close), {escape}, {cancel}}) {
        log.clear();
        bool ended = false;
        // Has to be set up before DoModal, which does not return until the sheet has ended.
        WhenModalShows([&](WindowHandle window) {
            SetField(a, "oops");  // a refused field changes nothing here
            action(window);
            // The helper would close a window left open; the key or click must.
            ended = !IsVisible(window);
        });
        EXPECT_EQ(sheet.DoModal(), kIdCancel);
        EXPECT_TRUE(ended);
        // The init comes again in each round because the round before destroyed the page's window.
        // No kill appears, so the bad field is not checked and no message comes.
        EXPECT_EQ(log, (Strings{"a.init", "a.set", "a.cancel"}));
        EXPECT_TRUE(app.messages->texts.empty());
        EXPECT_EQ(a.GetSafeHwnd(), nullptr) << "DoModal destroys the windows";
    }
}

TEST_F(PropertySheetModalTest, EnterPressesOk) {
    // The field still holds the loaded 0, a valid integer, so the page lets itself be left and OK
    // goes through.
    WhenModalShows([&](WindowHandle) { Press(Field(a), Key::Return); });
    EXPECT_EQ(sheet.DoModal(), kIdOk);
    EXPECT_EQ(log, (Strings{"a.init", "a.set", "a.kill", "a.ok"}));
}

}  // namespace
