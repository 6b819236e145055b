// Dialog data exchange on real widgets: the integer and string field rules,
// check boxes, refusals, and notifications dropped while data moves.

#include "tests/ui/Driver.h"
#include "tests/ui/GuiTestSupport.h"
#include "ui/ControlState.h"
#include "ui/Controls.h"
#include "ui/DataExchange.h"
#include "ui/Dialog.h"
#include "ui/DialogTemplate.h"
#include "ui/IntegerField.h"
#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

using namespace dravik::ui;
using namespace dravik::test;

constexpr int kNumber = 100;
constexpr int kText = 101;
constexpr int kCheck = 102;

constexpr ControlTemplate kControls[] = {
    {kNumber, ControlKind::Edit, nullptr, 10, 10, 60, 12, kBorder | kTabStop},
    {kText, ControlKind::Edit, nullptr, 10, 30, 60, 12, kBorder | kTabStop},
    {kCheck, ControlKind::CheckBox, "Check", 10, 50, 60, 10, kTabStop},
};
constexpr DialogTemplate kTemplate{9001, "Fields", 120, 70, 8, kControls};

// Pairs one widget of each kind with a member. Tests set one side, call UpdateData and look at the
// other: false moves members to widgets, true moves widgets to members.
class FieldDialog : public CDialog {
public:
    FieldDialog() : CDialog(kTemplate) {}
    int number = 0;
    std::string text;
    int check = 0;
    int changes = 0;  // kEditChanged of the number edit that reached the handler

protected:
    // The order matters: a refused field ends the exchange, so the number is judged first and the
    // check box is read only if both edits pass. DDV_MaxChars belongs to the text edit because it
    // follows that edit's DDX_Text; this decides which field gets the focus on a refusal.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kNumber, number);
        DDX_Text(pDX, kText, text);
        DDV_MaxChars(pDX, text, 5);
        DDX_Check(pDX, kCheck, check);
    }
    const MessageMap* GetMessageMap() const override {
        // Static, since the returned pointer must stay valid after the call.
        static const MessageMap map{CDialog::GetMessageMap(),
                                    {ON_EN_CHANGE(kNumber, &FieldDialog::OnChangeNumber)}};
        return &map;
    }
    void OnChangeNumber() { ++changes; }
};

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    WindowHandle Control(int id) { return dialog.GetDlgItem(id)->GetSafeHwnd(); }
    std::string Text(int id) { return dialog.GetControlText(id); }
    void SetText(int id, std::string_view text) { dialog.GetDlgItem(id)->SetText(text); }
    // Asks the widget itself, not the member, so that a test can compare the two.
    int CheckShown() { return backend::CheckState(Control(kCheck)); }

    // Must come before the dialog: it is then built first and destroyed last. Its `messages`
    // collects what the message boxes would say, and the tests read it there.
    TestApp app;
    FieldDialog dialog;
};

struct IntegerCase {
    const char* text;
    std::optional<int> value;  // nullopt: refused
};

// Blanks and tabs around the number are skipped, line breaks are not. Numbers too large or too
// small for an int are cut to INT_MAX or INT_MIN rather than refused. A zero is taken without a
// sign only: "00" passes, "-0" and "+00" do not.
const IntegerCase kIntegerCases[] = {
    {"0", 0},
    {"42", 42},
    {"  42\t", 42},
    {"\t -17  ", -17},
    {"+5", 5},
    {"007", 7},
    {"00", 0},
    {"  0", 0},
    {"-00012", -12},
    {"2147483647", INT_MAX},
    {"2147483648", INT_MAX},
    {"99999999999999999999", INT_MAX},
    {"-2147483648", INT_MIN},
    {"-2147483649", INT_MIN},
    {"-99999999999999999999", INT_MIN},
    // Only the first 31 characters are read.
    {"                              7", 7},
    {"                              7x", 7},
    {"                               7", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-0", std::nullopt},
    {"+0", std::nullopt},
    {"+00", std::nullopt},
    {" -0 ", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"12a", std::nullopt},
    {"1 2", std::nullopt},
    {"abc", std::nullopt},
    {"1.5", std::nullopt},
    {"0x10", std::nullopt},
    {"\n5", std::nullopt},
    {"5\n", std::nullopt},
    {"--5", std::nullopt},
};

TEST_F(DataExchangeTest, IntegerFieldAcceptsOrRefusesAsTheRulesSay) {
    for (const IntegerCase& row : kIntegerCases) {
        SCOPED_TRACE(std::string("text: \"") + row.text + "\"");
        // Each row is checked twice, on the parser alone and then through the edit, so a
        // difference between the two shows up.
        EXPECT_EQ(ParseDialogInteger(row.text), row.value);

        // All rows share one application, so the messages of the row before must go first.
        app.messages->texts.clear();
        // No row yields 12345, so finding it after a refusal proves that the member was not
        // written.
        dialog.number = 12345;
        SetText(kNumber, row.text);
        const bool ok = dialog.UpdateData(true);
        EXPECT_EQ(ok, row.value.has_value());
        if (row.value) {
            EXPECT_EQ(dialog.number, *row.value);
            EXPECT_TRUE(app.messages->texts.empty());
        } else {
            EXPECT_EQ(dialog.number, 12345);
            EXPECT_EQ(app.messages->texts, Strings{"Please enter an integer."});
        }
    }
}

TEST_F(DataExchangeTest, LoadingShowsPlainDecimalAndRewritesOnlyChangedText) {
    dialog.number = -42;
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(Text(kNumber), "-42");
    dialog.number = 1000000;
    dialog.UpdateData(false);
    EXPECT_EQ(Text(kNumber), "1000000");

    // Equal text is left alone: what the user selected stays selected.
    ASSERT_TRUE(ShowActive(dialog.GetSafeHwnd()));
    Press(Control(kNumber), Key::SelectAll);
    // The member still holds 1000000, the text already shown. Writing it again would drop the
    // selection, which the next check looks for.
    dialog.UpdateData(false);
    EXPECT_EQ(SelectedText(Control(kNumber)), "1000000");
}

TEST_F(DataExchangeTest, RefusalShowsMessageThenFocusesAndSelectsTheField) {
    ASSERT_TRUE(ShowActive(dialog.GetSafeHwnd()));
    // Puts the focus on the number edit, so that its later move to the text edit can be seen.
    Press(Control(kNumber), Key::End);
    // 8 is a valid number, so the exchange passes this field and stops at the text, whose 7
    // characters exceed the limit of 5.
    SetText(kNumber, "8");
    SetText(kText, "toolong");
    WindowHandle focusAtMessage = nullptr;
    // Notes the focus at the moment the message appears; after UpdateData returns it has already
    // moved.
    app.messages->onShow = [&] { focusAtMessage = Focused(); };

    EXPECT_FALSE(dialog.UpdateData(true));

    EXPECT_EQ(app.messages->texts, Strings{"Please enter no more than 5 characters."});
    EXPECT_EQ(app.messages->captions, Strings{AfxExecutableName()});
    // The caption is the name of the test executable, so renaming that target means changing this
    // text.
    EXPECT_EQ(app.messages->captions.front(), "ui_data_exchange_test");
    EXPECT_EQ(focusAtMessage, Control(kNumber)) << "the focus moves after the message";
    EXPECT_EQ(Focused(), Control(kText));
    EXPECT_EQ(SelectedText(Control(kText)), "toolong");
}

TEST_F(DataExchangeTest, ExchangeStopsAtTheFirstRefusedField) {
    ASSERT_TRUE(ShowActive(dialog.GetSafeHwnd()));
    SetText(kNumber, " ");
    // This text would be refused too. The single message expected below shows that the exchange
    // never got to it.
    SetText(kText, "toolong");
    // Only the widget is set. The member stays 0 unless the exchange reads the box, which comes
    // after the refused number.
    backend::SetCheckState(Control(kCheck), 1);

    EXPECT_FALSE(dialog.UpdateData(true));

    EXPECT_EQ(app.messages->texts, Strings{"Please enter an integer."});
    EXPECT_EQ(Focused(), Control(kNumber));
    EXPECT_EQ(SelectedText(Control(kNumber)), " ");
    EXPECT_EQ(dialog.check, 0) << "fields after the refused one are not read";
}

TEST_F(DataExchangeTest, StringLimitKeepsLongerTextButStopsTyping) {
    ASSERT_TRUE(ShowActive(dialog.GetSafeHwnd()));
    dialog.text = "abcdefgh";
    dialog.UpdateData(false);
    EXPECT_EQ(Text(kText), "abcdefgh") << "a longer text is shown whole";

    // The 8 characters already exceed the limit, so typing adds nothing, but deleting still works.
    Press(Control(kText), Key::End);
    Type(Control(kText), "x");
    EXPECT_EQ(Text(kText), "abcdefgh");
    Press(Control(kText), Key::Backspace);
    EXPECT_EQ(Text(kText), "abcdefg");

    SetText(kText, "abc");
    Press(Control(kText), Key::End);
    // Three characters leave room for two, so "d" and "e" go in and "fgh" is dropped. The 5
    // characters that result are within the limit and UpdateData accepts them.
    Type(Control(kText), "defgh");
    EXPECT_EQ(Text(kText), "abcde");
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.text, "abcde");
}

TEST_F(DataExchangeTest, CheckBoxTakesZeroOneTwoAndClearsOtherValues) {
    const struct {
        int member;
        int shown;  // 0 unchecked, 1 checked, 2 indeterminate
        int after;
    } rows[] = {
        {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 0, 0}, {-1, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.member);
        dialog.check = row.member;
        dialog.UpdateData(false);
        EXPECT_EQ(CheckShown(), row.shown);
        // Loading also corrects the member: 3 and -1 show as unchecked and become 0 in the member
        // itself.
        EXPECT_EQ(dialog.check, row.after);
        // A value no box state gives, so the check after reading shows that the member was really
        // written.
        dialog.check = 99;
        EXPECT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(dialog.check, row.after);
    }
    // A click on an indeterminate box checks it; the next one clears it.
    dialog.check = 2;
    dialog.UpdateData(false);
    Click(Control(kCheck));
    EXPECT_EQ(CheckShown(), 1);
    Click(Control(kCheck));
    EXPECT_EQ(CheckShown(), 0);
    // The blank part right of a short caption is part of the control too.
    ClickNearRightEnd(Control(kCheck));
    EXPECT_EQ(CheckShown(), 1);
}

TEST_F(DataExchangeTest, NotificationsAreDroppedWhileDataMovesNotDeferred) {
    ASSERT_TRUE(ShowActive(dialog.GetSafeHwnd()));
    Type(Control(kNumber), "12");
    EXPECT_EQ(dialog.changes, 2) << "the user's typing reaches the handler";

    dialog.number = 777;
    dialog.UpdateData(false);
    // Handles what is still queued, so a notification that was merely put off would be counted by
    // now.
    ProcessEvents();
    EXPECT_EQ(Text(kNumber), "777");
    EXPECT_EQ(dialog.changes, 2);

    // Also when the refusal path changes focus and selection.
    SetText(kNumber, "x");
    // This text was set outside an exchange, so its notification does reach the handler and the
    // count goes from 2 to 3.
    EXPECT_EQ(dialog.changes, 3);
    dialog.UpdateData(true);
    ProcessEvents();
    EXPECT_EQ(dialog.changes, 3);
}

}  // namespace
