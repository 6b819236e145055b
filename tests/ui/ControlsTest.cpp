// The controls on real widgets: up-down stepping and its buddy, digits-only
// edits, sorted combo boxes, list boxes and list views with their
// notifications.

#include "tests/ui/Driver.h"
#include "tests/ui/GuiTestSupport.h"
#include "ui/Controls.h"
#include "ui/DataExchange.h"
#include "ui/Dialog.h"
#include "ui/DialogTemplate.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace dravik::ui;
using dravik::test::Arrow;
using dravik::test::Box;
using dravik::test::ClickArrow;
using dravik::test::ClickRow;
using dravik::test::DoubleClickRow;
using dravik::test::Geometry;
using dravik::test::Key;
using dravik::test::Press;
using dravik::test::ShowActive;
using dravik::test::TestApp;
using dravik::test::Type;

constexpr int kEdit = 200;
constexpr int kSpin = 201;
constexpr int kDigits = 202;
constexpr int kDigitsSpin = 203;
constexpr int kCombo = 204;
constexpr int kList = 205;
constexpr int kView = 206;
constexpr int kLimited = 207;

// Each up-down comes right after the edit it steps and starts where that edit ends: 10 + 40 = 50.
// The combo box has kSort and the list box has not, and the tests on item order depend on that
// difference.
constexpr ControlTemplate kControls[] = {
    {kEdit, ControlKind::Edit, nullptr, 10, 10, 40, 12, kBorder | kTabStop},
    {kSpin, ControlKind::UpDown, nullptr, 50, 10, 11, 12, kSpinStyle},
    {kDigits, ControlKind::Edit, nullptr, 10, 30, 40, 12, kNumber | kBorder | kTabStop},
    {kDigitsSpin, ControlKind::UpDown, nullptr, 50, 30, 11, 12, kSpinStyle},
    {kCombo, ControlKind::ComboBox, nullptr, 80, 10, 80, 60, kDropDownList | kSort | kTabStop},
    {kList, ControlKind::ListBox, nullptr, 80, 30, 80, 40, kNotify | kBorder | kTabStop},
    {kView, ControlKind::ListView, nullptr, 10, 80, 150, 60, kReport | kSingleSel | kTabStop},
    {kLimited, ControlKind::Edit, nullptr, 10, 50, 40, 12, kBorder | kTabStop},
};
constexpr DialogTemplate kTemplate{9002, "Controls", 170, 150, 8, kControls};

// Handlers here only count, so a test can tell whether a notification arrived by comparing the
// counters before and after an action.
class ControlsDialog : public CDialog {
public:
    ControlsDialog() : CDialog(kTemplate) {}
    int value = 0;
    int digits = 0;
    std::string limited;
    int selChanges = 0;
    int doubleClicks = 0;
    CSpinButtonCtrl spin;
    CComboBox combo;
    CListBox list;
    CListCtrl view;

protected:
    // Runs for both directions of UpdateData. The DDX_Control calls tie the members to their
    // widgets, and the tests use those members straight after Create, so a first exchange must
    // have run by then. DDV_MaxChars is given no control id: it speaks of the control of the DDX
    // call before it, so it has to stay directly behind the DDX_Text of `limited`.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kSpin, spin);
        DDX_Control(pDX, kCombo, combo);
        DDX_Control(pDX, kList, list);
        DDX_Control(pDX, kView, view);
        DDX_Text(pDX, kEdit, value);
        DDX_Text(pDX, kDigits, digits);
        DDX_Text(pDX, kLimited, limited);
        DDV_MaxChars(pDX, limited, 5);
    }
    const MessageMap* GetMessageMap() const override {
        // Static because the caller gets a pointer to it, which must outlive this call. The base
        // class's map is linked in so that what is not listed here is still looked up there.
        static const MessageMap map{CDialog::GetMessageMap(),
                                    {
                                        ON_LBN_SELCHANGE(kList, &ControlsDialog::OnSelChange),
                                        ON_NOTIFY(kDoubleClicked, kView, &ControlsDialog::OnDblclk),
                                    }};
        return &map;
    }
    void OnSelChange() { ++selChanges; }
    void OnDblclk(NotifyHeader* header, std::intptr_t* result) {
        EXPECT_EQ(header->idFrom, static_cast<unsigned>(kView));
        EXPECT_EQ(header->code, static_cast<unsigned>(kDoubleClicked));
        ++doubleClicks;
        *result = 0;
    }
};

class ControlsTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test works on a dialog
    // without a window.
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(ShowActive(dialog.GetSafeHwnd()));
    }
    // The result of GetDlgItem is used unchecked, here and in SetText, so the id must be one from
    // kControls.
    WindowHandle Control(int id) { return dialog.GetDlgItem(id)->GetSafeHwnd(); }
    std::string Text(int id) { return dialog.GetControlText(id); }
    void SetText(int id, std::string_view text) { dialog.GetDlgItem(id)->SetText(text); }
    // Only the exact word "up" means the upper arrow; any other text clicks the lower one.
    void Click(int spinId, const char* arrow) {
        ClickArrow(Control(spinId), std::string_view(arrow) == "up" ? Arrow::Up : Arrow::Down);
    }

    // Declared before the dialog so that it is constructed first and destroyed last: the dialog's
    // widgets live wholly within the application's lifetime.
    TestApp app;
    ControlsDialog dialog;
};

TEST_F(ControlsTest, UpDownStepsWithinItsRangeWithoutWrapping) {
    dialog.spin.SetRange(1, 12);
    dialog.value = 11;
    // Moves 11 from the member into the edit, which is the value the first click steps from.
    dialog.UpdateData(false);
    Click(kSpin, "up");
    EXPECT_EQ(Text(kEdit), "12");
    // At the upper limit already: a control that wraps would show 1 here.
    Click(kSpin, "up");
    EXPECT_EQ(Text(kEdit), "12");
    SetText(kEdit, "2");
    // The first click goes from 2 to 1, and the other two must leave it there rather than wrap to
    // 12.
    Click(kSpin, "down");
    Click(kSpin, "down");
    Click(kSpin, "down");
    EXPECT_EQ(Text(kEdit), "1");

    // The arrow keys in the buddy step too.
    Press(Control(kEdit), Key::Up);
    EXPECT_EQ(Text(kEdit), "2");
    Press(Control(kEdit), Key::Down);
    EXPECT_EQ(Text(kEdit), "1");
}

TEST_F(ControlsTest, TypedValueOutsideTheRangeStaysUntilStepped) {
    dialog.spin.SetRange(1, 12);
    SetText(kEdit, "20");
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.value, 20) << "the range only bounds stepping";
    // The same range is set again, this time with 20 already in the edit, to show that SetRange
    // does not pull the text back to 12.
    dialog.spin.SetRange(1, 12);
    EXPECT_EQ(Text(kEdit), "20") << "setting a range leaves the text";

    // 20 is first brought to the limit 12 and then stepped down, which gives 11 and not 19. Below
    // the range it works the same way: -50 becomes 1, and the step up makes it 2.
    Click(kSpin, "down");
    EXPECT_EQ(Text(kEdit), "11") << "a step starts from the nearest limit";
    SetText(kEdit, "-50");
    Click(kSpin, "up");
    EXPECT_EQ(Text(kEdit), "2");
}

TEST_F(ControlsTest, UpDownWithReversedRangeCountsDownWithTheUpArrow) {
    // The first argument is the lower end even when it is the larger number. The up arrow moves
    // towards the upper end, here 0, so 5 becomes 4. GetRange must hand the two back as they were
    // given, not sorted.
    dialog.spin.SetRange(10, 0);
    SetText(kEdit, "5");
    Click(kSpin, "up");
    EXPECT_EQ(Text(kEdit), "4");
    int lower = 0;
    int upper = 0;
    dialog.spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 10);
    EXPECT_EQ(upper, 0);
}

TEST_F(ControlsTest, UpDownSitsAtItsBuddysRightEdge) {
    // The test never sets a buddy; the pairing has to come from the template alone.
    EXPECT_EQ(dialog.spin.GetBuddy(), Control(kEdit));
    const Box buddy = Geometry(Control(kEdit));
    const Box spin = Geometry(Control(kSpin));
    // Right after the buddy; the native control overlaps the buddy's border
    // (two pixels) so the two look like one.
    EXPECT_LE(spin.left, buddy.Right());
    EXPECT_GE(spin.left, buddy.Right() - 2);
    EXPECT_EQ(spin.top, buddy.top);
    EXPECT_EQ(spin.height, buddy.height);
}

TEST_F(ControlsTest, DigitsOnlyEditTakesDigitsAnywhereAndShowsProgramNegatives) {
    SetText(kDigits, "");
    // Characters other than digits are dropped one by one while the rest goes in, so the minus,
    // the letter, the point and the blank vanish and 123 remains.
    Type(Control(kDigits), "-1a2.3 ");
    EXPECT_EQ(Text(kDigits), "123");
    // Home and Right put the caret behind the 1, so the 9 lands in the middle and gives 1923. The
    // minus is refused there as well.
    Press(Control(kDigits), Key::Home);
    Press(Control(kDigits), Key::Right);
    Type(Control(kDigits), "9-");
    EXPECT_EQ(Text(kDigits), "1923");

    // The digits rule holds for typing only. Text set by the program may carry a sign, and both
    // the up-down and the read back into the member must cope with it: -5 steps to -6 and is read
    // as -6.
    dialog.digits = -5;
    dialog.UpdateData(false);
    EXPECT_EQ(Text(kDigits), "-5");
    // This up-down has no member bound to it in DoDataExchange, so it is fetched by its id.
    auto* spin = dialog.GetDlgItem<CSpinButtonCtrl>(kDigitsSpin);
    ASSERT_NE(spin, nullptr);
    spin->SetRange(-16383, 16383);
    Click(kDigitsSpin, "down");
    EXPECT_EQ(Text(kDigits), "-6");
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.digits, -6);
}

TEST_F(ControlsTest, SortedComboBoxIgnoresLetterCaseAndKeepsItemData) {
    const char* names[] = {"beta", "Alpha", "gamma", "alpha2", "Delta", "Mr.Fixit", "Mutate!"};
    for (int i = 0; i < 7; ++i) {
        // AddString returns the place the sorted item got, not the count so far: "Alpha" goes to 0
        // and pushes "beta" to 1. The data must be set with that index at once, since later
        // additions shift the items.
        const int index = dialog.combo.AddString(names[i]);
        dialog.combo.SetItemData(index, static_cast<std::uintptr_t>(i));
    }
    std::vector<std::string> shown;
    std::vector<std::uintptr_t> data;
    for (int i = 0; i < dialog.combo.GetCount(); ++i) {
        shown.push_back(dialog.combo.GetLBText(i));
        data.push_back(dialog.combo.GetItemData(i));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Alpha", "alpha2", "beta", "Delta", "gamma",
                                               "Mr.Fixit", "Mutate!"}));
    // Each number is the name's position in `names`, so this order shows that the data moved along
    // with its item: "Alpha" was 1, "alpha2" 3, "beta" 0.
    EXPECT_EQ(data, (std::vector<std::uintptr_t>{1, 3, 0, 4, 2, 5, 6}));

    EXPECT_EQ(dialog.combo.GetCurSel(), kComboBoxError);
    dialog.combo.SetCurSel(0);
    // "aardvark" sorts before "Alpha" and moves it from index 0 to 1. The check compares the text
    // because the selected index has to change for the selection to stay on the same item.
    dialog.combo.AddString("aardvark");
    EXPECT_EQ(dialog.combo.GetLBText(dialog.combo.GetCurSel()), "Alpha")
        << "adding keeps the selected item";
}

TEST_F(ControlsTest, ListBoxKeepsOrderAndReportsOnlyTheUsersSelection) {
    dialog.list.AddString("Toughness (2)");
    dialog.list.AddString("Awareness (1)");
    dialog.list.SetItemData(0, 10);
    dialog.list.SetItemData(1, 0);
    EXPECT_EQ(dialog.list.GetText(0), "Toughness (2)");
    EXPECT_EQ(dialog.list.GetItemData(0), 10u);
    EXPECT_EQ(dialog.list.GetCurSel(), kListBoxError);

    // Selecting, emptying and refilling are the program's own changes, and selChanges must still
    // be 0 after them. The refill also leaves one row for the click below.
    dialog.list.SetCurSel(1);
    dialog.list.ResetContent();
    dialog.list.AddString("Awareness (1)");
    EXPECT_EQ(dialog.selChanges, 0) << "the program's changes send nothing";

    ClickRow(dialog.list.GetSafeHwnd(), 0);
    EXPECT_EQ(dialog.selChanges, 1);
    EXPECT_EQ(dialog.list.GetCurSel(), 0);
}

TEST_F(ControlsTest, ListViewInsertsAtClampedIndexAndReportsDoubleClicks) {
    dialog.view.InsertColumn(0, "Savegame", kColumnLeft, 80);
    dialog.view.InsertColumn(1, "Name", kColumnLeft, 239);
    EXPECT_EQ(dialog.view.GetColumnWidth(0), 80);
    EXPECT_EQ(dialog.view.GetColumnWidth(1), 239);
    // An index past the end is cut to the end: in the empty list 1 becomes 0. With "a" and "b" in
    // place 1 is valid, so "c" goes between them and the order is a, c, b.
    EXPECT_EQ(dialog.view.InsertItem(1, "a"), 0);
    EXPECT_EQ(dialog.view.InsertItem(1, "b"), 1);
    EXPECT_EQ(dialog.view.InsertItem(1, "c"), 1);
    EXPECT_EQ(dialog.view.GetItemText(0, 0), "a");
    EXPECT_EQ(dialog.view.GetItemText(1, 0), "c");
    // The search starts behind the given index, so -1 covers the list from its first row; a result
    // of -1 means that no row is selected.
    EXPECT_EQ(dialog.view.GetNextItem(-1, kNextSelected), -1);

    DoubleClickRow(dialog.view.GetSafeHwnd(), 2);
    EXPECT_EQ(dialog.doubleClicks, 1);
    // The double click also selects its row, here "b" at index 2.
    EXPECT_EQ(dialog.view.GetNextItem(-1, kNextSelected), 2);
}

}  // namespace
