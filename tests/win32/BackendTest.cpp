// A dialog of the Win32 backend, made modeless from an inline template:
// controls by id and kind, text, data exchange, lists and the up-down.

#include "tests/win32/TestApp.h"
#include "ui/ControlState.h"
#include "ui/Controls.h"
#include "ui/DataExchange.h"
#include "ui/Dialog.h"
#include "ui/DialogTemplate.h"
#include "ui/win32/Native.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dravik::ui;

// The number field and the up-down have neighbouring entries in the template below, and the tests
// expect that field to be the up-down's buddy.
constexpr int kNumberId = 1001;
constexpr int kSpinId = 1002;
constexpr int kNameId = 1003;
constexpr int kComboId = 1004;
constexpr int kListId = 1005;
constexpr int kCheckId = 1006;

// The number field comes first because FindsControlsByIdAndKind expects the focus there when the
// dialog opens. The two lists carry kSort, which the ordering test relies on.
constexpr ControlTemplate kControls[] = {
    {kNumberId, ControlKind::Edit, nullptr, 10, 10, 60, 12, kNumber | kBorder | kTabStop},
    {kSpinId, ControlKind::UpDown, nullptr, 70, 10, 11, 12, kSpinStyle},
    {kNameId, ControlKind::Edit, nullptr, 10, 30, 80, 12, kBorder | kAutoHScroll | kTabStop},
    {kComboId, ControlKind::ComboBox, nullptr, 10, 50, 80, 60, kDropDownList | kSort | kTabStop},
    {kListId, ControlKind::ListBox, nullptr, 100, 10, 60, 50, kSort | kNotify | kBorder | kTabStop},
    {kCheckId, ControlKind::CheckBox, "Tagged", 100, 70, 60, 10, kTabStop},
    {kIdOk, ControlKind::DefPushButton, "OK", 40, 90, 50, 14, kTabStop},
    {kIdCancel, ControlKind::PushButton, "Cancel", 100, 90, 50, 14, kTabStop},
};
constexpr DialogTemplate kDialog{500, "Backend", 170, 110, 8, kControls};

class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(kDialog) {}

    // The first load of the controls shows this value, so the field starts out as "7".
    int number = 7;
    int named = 0;  // kNameId read as an integer
    int nameChanges = 0;
    std::vector<unsigned> sysCommands;

    // Records the id and does not call the base class, so a command sent by a test has no further
    // effect.
    void OnSysCommand(unsigned id, std::intptr_t) override { sysCommands.push_back(id); }

protected:
    // One routine serves both directions: UpdateData(false) writes the members to the controls and
    // UpdateData(true) reads them back. The number is exchanged before the name, so with "7" in
    // the first field a refusal can only come from the second.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kNumberId, number);
        DDX_Text(pDX, kNameId, named);
    }
    // The map is static because the caller gets a pointer to it. It starts from CDialog's own map,
    // so the entry for the name field adds to the inherited handlers.
    const MessageMap* GetMessageMap() const override {
        static const MessageMap map{CDialog::GetMessageMap(),
                                    {ON_EN_CHANGE(kNameId, &TestDialog::OnNameChanged)}};
        return &map;
    }

private:
    void OnNameChanged() { ++nameChanges; }
};

class BackendTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests may use the dialog's
    // controls without checking that it was created.
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }

    // Gives null for an id that has no control, so a missing control shows up as a failed
    // comparison and not as a crash.
    HWND Hwnd(int id) const {
        CWnd* control = dialog.GetDlgItem(id);
        return control ? win32::HwndOf(control->GetSafeHwnd()) : nullptr;
    }

    // Declared before the dialog, so it is constructed first and outlives it. Its messages member
    // collects the texts and captions that the refusal test reads.
    RecordingApp app;
    TestDialog dialog;
};

TEST_F(BackendTest, FindsControlsByIdAndKind) {
    EXPECT_NE(dialog.GetDlgItem<CSpinButtonCtrl>(kSpinId), nullptr);
    // The id exists but belongs to an up-down, so asking for it as an edit must give null and not
    // a wrongly typed pointer.
    EXPECT_EQ(dialog.GetDlgItem<CEdit>(kSpinId), nullptr);
    EXPECT_NE(dialog.GetDlgItem<CComboBox>(kComboId), nullptr);
    EXPECT_NE(dialog.GetDlgItem<CListBox>(kListId), nullptr);
    EXPECT_NE(dialog.GetDlgItem<CButton>(kCheckId), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(4242), nullptr);
    EXPECT_EQ(dialog.GetText(), "Backend");
    // OnInitDialog loaded the member, and the first tab stop has the focus.
    EXPECT_EQ(dialog.GetControlText(kNumberId), "7");
    EXPECT_EQ(::GetFocus(), Hwnd(kNumberId));
}

// Setting the text from code counts as one change. UpdateData(false) then replaces it with the 0
// held in named, and the count must stay at 1.
TEST_F(BackendTest, TextCrossesAsUtf8AndNotifies) {
    dialog.GetDlgItem(kNameId)->SetText("Zo\u00eb");
    EXPECT_EQ(dialog.GetControlText(kNameId), "Zo\u00eb");
    EXPECT_EQ(dialog.nameChanges, 1);
    // Loading the controls sends no notification to the dialog.
    dialog.UpdateData(false);
    EXPECT_EQ(dialog.GetControlText(kNameId), "0");
    EXPECT_EQ(dialog.nameChanges, 1);
}

TEST_F(BackendTest, RefusedFieldIsReportedFocusedAndSelected) {
    dialog.GetDlgItem(kNameId)->SetText("Zo\u00eb");
    EXPECT_FALSE(dialog.UpdateData(true));
    ASSERT_EQ(app.messages->texts.size(), 1u);
    EXPECT_EQ(app.messages->texts[0], "Please enter an integer.");
    EXPECT_EQ(app.messages->captions[0], AfxExecutableName());
    EXPECT_EQ(::GetFocus(), Hwnd(kNameId));
    // Both start at 99, a value the selection cannot have here, so a message that fills in nothing
    // fails the checks below.
    DWORD start = 99;
    DWORD end = 99;
    ::SendMessageW(Hwnd(kNameId), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
}

// The clipboard must be opened with a real window: EmptyClipboard makes that window the owner, and
// with a null one SetClipboardData would fail.
void PutOnClipboard(HWND owner, std::wstring_view text) {
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    // The clipboard wants movable memory and a terminated string, hence the extra character: "12a"
    // takes four wchar_t. Once SetClipboardData succeeds the system owns the block, so it is not
    // freed here.
    const HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* copy = static_cast<wchar_t*>(::GlobalLock(data));
    text.copy(copy, text.size());
    copy[text.size()] = L'\0';
    ::GlobalUnlock(data);
    ::SetClipboardData(CF_UNICODETEXT, data);
    ::CloseClipboard();
}

TEST_F(BackendTest, NumberFieldTakesDigitsOnly) {
    const HWND edit = Hwnd(kNumberId);
    struct Case {
        std::wstring_view pasted;
        const char* after;
    };
    // A paste with any other character is refused whole, not filtered: "12a" leaves the field
    // empty, not "12". The field is cleared before each case, so nothing carries over.
    const Case cases[] = {{L"12a", ""}, {L"-3", ""}, {L"4 5", ""}, {L"345", "345"}};
    for (const Case& c : cases) {
        ::SetWindowTextW(edit, L"");
        PutOnClipboard(edit, c.pasted);
        ::SendMessageW(edit, WM_PASTE, 0, 0);
        EXPECT_EQ(dialog.GetControlText(kNumberId), c.after);
    }
    ::SendMessageW(edit, WM_CHAR, L'x', 0);
    ::SendMessageW(edit, WM_CHAR, L'6', 0);
    // The last paste left "345" with the caret behind it. The typed x is dropped and the 6 is
    // appended.
    EXPECT_EQ(dialog.GetControlText(kNumberId), "3456");
}

TEST_F(BackendTest, UpDownKeepsItsRangeAndBuddy) {
    auto* spin = dialog.GetDlgItem<CSpinButtonCtrl>(kSpinId);
    ASSERT_NE(spin, nullptr);
    // The lower end is deliberately greater than the upper one. Both must come back as given,
    // neither swapped nor sorted.
    spin->SetRange(300, -5);
    int lower = 0;
    int upper = 0;
    spin->GetRange(lower, upper);
    EXPECT_EQ(lower, 300);
    EXPECT_EQ(upper, -5);
    EXPECT_EQ(spin->GetBuddy(), dialog.GetDlgItem(kNumberId)->GetSafeHwnd());
    // Setting the range leaves the buddy's text alone.
    EXPECT_EQ(dialog.GetControlText(kNumberId), "7");
}

TEST_F(BackendTest, ArrowKeysInTheBuddyStepWithinTheRange) {
    auto* spin = dialog.GetDlgItem<CSpinButtonCtrl>(kSpinId);
    ASSERT_NE(spin, nullptr);
    struct Case {
        short lower, upper;
        const char* typed;
        WPARAM key;
        const char* after;
    };
    // A step first brings the typed value into the range, then moves by one: 50 in 0..10 becomes
    // 10 and then 9, and -7 becomes 0 and then 1. At an end the value stays and does not wrap.
    // With 10..0, up moves towards the upper end, so 5 becomes 4. The last case shows that 1000 is
    // written without a thousands separator.
    const Case cases[] = {
        {0, 10, "5", VK_UP, "6"},         {0, 10, "10", VK_UP, "10"}, {0, 10, "0", VK_DOWN, "0"},
        {0, 10, "50", VK_DOWN, "9"},      {0, 10, "-7", VK_UP, "1"},  {10, 0, "5", VK_UP, "4"},
        {-5, 3000, "999", VK_UP, "1000"},
    };
    for (const Case& c : cases) {
        spin->SetRange(c.lower, c.upper);
        // Setting the text directly gets around the digits-only rule for typing and pasting, which
        // is how "-7" can be in the field.
        dialog.GetDlgItem(kNumberId)->SetText(c.typed);
        ::SendMessageW(Hwnd(kNumberId), WM_KEYDOWN, c.key, 0);
        ::SendMessageW(Hwnd(kNumberId), WM_KEYUP, c.key, 0);
        EXPECT_EQ(dialog.GetControlText(kNumberId), c.after)
            << c.lower << ".." << c.upper << " from " << c.typed;
    }
}

TEST_F(BackendTest, SortedListsAddInOrderIgnoringCase) {
    auto* combo = dialog.GetDlgItem<CComboBox>(kComboId);
    auto* list = dialog.GetDlgItem<CListBox>(kListId);
    ASSERT_TRUE(combo && list);
    const std::vector<std::string> added{"Sniper", "awareness", "Bonus Move", "\u00c9lan"};
    for (const std::string& text : added) {
        combo->AddString(text);
        list->AddString(text);
    }
    const std::vector<std::string> sorted{"awareness", "Bonus Move", "\u00c9lan", "Sniper"};
    ASSERT_EQ(combo->GetCount(), 4);
    ASSERT_EQ(list->GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(combo->GetLBText(i), sorted[static_cast<std::size_t>(i)]);
        EXPECT_EQ(list->GetText(i), sorted[static_cast<std::size_t>(i)]);
    }
    // Adding selects nothing; item data stays with its item.
    EXPECT_EQ(combo->GetCurSel(), kComboBoxError);
    EXPECT_EQ(combo->SetItemData(2, 42), 0);
    EXPECT_EQ(combo->GetItemData(2), 42u);
    EXPECT_EQ(list->SetCurSel(1), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
}

TEST_F(BackendTest, CheckBoxShowsThreeStatesButClicksOnlyTwo) {
    const WindowHandle check = dialog.GetDlgItem(kCheckId)->GetSafeHwnd();
    backend::SetCheckState(check, 2);
    EXPECT_EQ(backend::CheckState(check), 2);
    // From indeterminate a click checks, then unchecks, never back to 2.
    const int expected[] = {1, 0, 1};
    for (const int state : expected) {
        ::SendMessageW(win32::HwndOf(check), BM_CLICK, 0, 0);
        EXPECT_EQ(backend::CheckState(check), state);
    }
    // A control that is not a button answers -1, which differs from the three real states.
    EXPECT_EQ(backend::CheckState(dialog.GetDlgItem(kNameId)->GetSafeHwnd()), -1);
}

TEST_F(BackendTest, SystemMenuItemsReachOnSysCommand) {
    const HWND window = win32::HwndOf(dialog.GetSafeHwnd());
    CMenu* menu = dialog.GetSystemMenu(false);
    ASSERT_NE(menu, nullptr);
    const int before = ::GetMenuItemCount(::GetSystemMenu(window, FALSE));
    EXPECT_TRUE(menu->AppendItem(kMenuSeparator));
    // Windows uses the low four bits of a WM_SYSCOMMAND id itself, so an added item needs an id
    // with those bits clear, such as 0x0010.
    EXPECT_TRUE(menu->AppendItem(kMenuString, 0x0010, "&About Zo\u00eb..."));
    // The separator counts as an item too, hence two more.
    EXPECT_EQ(::GetMenuItemCount(::GetSystemMenu(window, FALSE)), before + 2);
    ::SendMessageW(window, WM_SYSCOMMAND, 0x0010, 0);
    EXPECT_EQ(dialog.sysCommands, std::vector<unsigned>{0x0010});
    // A control has no system menu.
    EXPECT_EQ(dialog.GetDlgItem(kNameId)->GetSystemMenu(false), nullptr);
}

TEST_F(BackendTest, EscapeCancelsAndDestroyForgetsTheWindow) {
    ::SendMessageW(win32::HwndOf(dialog.GetSafeHwnd()), WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(win32::HwndOf(dialog.GetSafeHwnd())));
    dialog.DestroyWindow();
    // Once destroyed, the dialog object is still alive, but it must hold no stale handle and find
    // no control by id.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(kNameId), nullptr);
}

// Modal loops: a key is sent once the dialog waits, and a watchdog ends the
// dialog (with a result no key gives) if the key did not, so a broken loop
// fails the test instead of hanging it.
CDialog* g_modal = nullptr;
// A timer procedure gets no argument of the caller's choosing, so the key and the dialog are
// passed through globals.
WPARAM g_key = 0;
constexpr int kGaveUp = -99;

// Stops its own timer first so that the key is sent once. The key is posted, not sent, so that it
// passes through the modal loop, where Enter and Escape are turned into button presses.
void CALLBACK PressKey(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    ::PostMessageW(::GetFocus(), WM_KEYDOWN, g_key, 0);
}

void CALLBACK GiveUp(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    // Needs g_modal to point to a live dialog, so the test stops this timer before the dialog goes
    // out of scope.
    g_modal->EndDialog(kGaveUp);
}

TEST(ModalTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    RecordingApp app;
    struct Case {
        WPARAM key;
        int result;
    };
    const Case cases[] = {{VK_RETURN, kIdOk}, {VK_ESCAPE, kIdCancel}};
    for (const Case& c : cases) {
        TestDialog dialog;
        g_modal = &dialog;
        g_key = c.key;
        // Both timers must be set before DoModal, which does not return until the dialog ends.
        // Without a window the system picks the timer ids, so the returned ones are kept for
        // KillTimer.
        const UINT_PTR press = ::SetTimer(nullptr, 0, 100, PressKey);
        const UINT_PTR watchdog = ::SetTimer(nullptr, 0, 10000, GiveUp);
        EXPECT_EQ(dialog.DoModal(), c.result);
        ::KillTimer(nullptr, press);
        ::KillTimer(nullptr, watchdog);
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);  // DoModal destroyed it
        // The fields hold "7" and "0", both valid integers, so accepting the dialog gives no cause
        // for a message.
        EXPECT_TRUE(app.messages->texts.empty());
    }
    // The dialogs were local to the loop, so the pointer would otherwise dangle.
    g_modal = nullptr;
}

}  // namespace
