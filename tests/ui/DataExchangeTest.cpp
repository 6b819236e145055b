// Dialog data exchange on real widgets: the integer and string field rules,
// check boxes, refusals, and notifications dropped while data moves.

#include "tests/ui/GuiTestSupport.h"
#include "ui/Controls.h"
#include "ui/DataExchange.h"
#include "ui/Dialog.h"
#include "ui/DialogTemplate.h"
#include "ui/IntegerField.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <climits>
#include <optional>

namespace {

using namespace dravik::ui;
using dravik::test::Q;
using dravik::test::ShowActive;
using dravik::test::Strings;
using dravik::test::TestApp;
using dravik::test::U;
using dravik::test::Widget;

constexpr int kNumber = 100;
constexpr int kText = 101;
constexpr int kCheck = 102;

constexpr ControlTemplate kControls[] = {
    {kNumber, ControlKind::Edit, nullptr, 10, 10, 60, 12, kBorder | kTabStop},
    {kText, ControlKind::Edit, nullptr, 10, 30, 60, 12, kBorder | kTabStop},
    {kCheck, ControlKind::CheckBox, "Check", 10, 50, 60, 10, kTabStop},
};
constexpr DialogTemplate kTemplate{9001, "Fields", 120, 70, "MS Sans Serif", 8, kControls};

class FieldDialog : public CDialog {
public:
    FieldDialog() : CDialog(kTemplate) {}
    int number = 0;
    std::string text;
    int check = 0;
    int changes = 0;  // kEditChanged of the number edit that reached the handler

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kNumber, number);
        DDX_Text(pDX, kText, text);
        DDV_MaxChars(pDX, text, 5);
        DDX_Check(pDX, kCheck, check);
    }
    const MessageMap* GetMessageMap() const override {
        static const MessageMap map{CDialog::GetMessageMap(),
                                    {ON_EN_CHANGE(kNumber, &FieldDialog::OnChangeNumber)}};
        return &map;
    }
    void OnChangeNumber() { ++changes; }
};

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    QLineEdit* Edit(int id) {
        return qobject_cast<QLineEdit*>(Widget(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }
    QCheckBox* Check() {
        return qobject_cast<QCheckBox*>(Widget(dialog.GetDlgItem(kCheck)->GetSafeHwnd()));
    }

    TestApp app;
    FieldDialog dialog;
};

struct IntegerCase {
    const char* text;
    std::optional<int> value;  // nullopt: refused
};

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
        EXPECT_EQ(ParseDialogInteger(row.text), row.value);

        app.messages->texts.clear();
        dialog.number = 12345;
        Edit(kNumber)->setText(QString::fromLatin1(row.text));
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
    EXPECT_EQ(Edit(kNumber)->text(), "-42");
    dialog.number = 1000000;
    dialog.UpdateData(false);
    EXPECT_EQ(Edit(kNumber)->text(), "1000000");

    // Equal text is left alone: the caret stays where the user put it.
    Edit(kNumber)->setCursorPosition(2);
    dialog.UpdateData(false);
    EXPECT_EQ(Edit(kNumber)->cursorPosition(), 2);
}

TEST_F(DataExchangeTest, RefusalShowsMessageThenFocusesAndSelectsTheField) {
    ASSERT_TRUE(ShowActive(Widget(dialog.GetSafeHwnd())));
    Edit(kNumber)->setFocus();
    Edit(kNumber)->setText("8");
    Edit(kText)->setText("toolong");
    QWidget* focusAtMessage = nullptr;
    app.messages->onShow = [&] { focusAtMessage = QApplication::focusWidget(); };

    EXPECT_FALSE(dialog.UpdateData(true));

    EXPECT_EQ(app.messages->texts, Strings{"Please enter no more than 5 characters."});
    EXPECT_EQ(app.messages->captions, Strings{AfxExecutableName()});
    EXPECT_EQ(app.messages->captions.front(), "ui_data_exchange_test");
    EXPECT_EQ(focusAtMessage, Edit(kNumber)) << "the focus moves after the message";
    EXPECT_EQ(QApplication::focusWidget(), Edit(kText));
    EXPECT_EQ(Edit(kText)->selectedText(), "toolong");
}

TEST_F(DataExchangeTest, ExchangeStopsAtTheFirstRefusedField) {
    ASSERT_TRUE(ShowActive(Widget(dialog.GetSafeHwnd())));
    Edit(kNumber)->setText(" ");
    Edit(kText)->setText("toolong");
    Check()->setChecked(true);

    EXPECT_FALSE(dialog.UpdateData(true));

    EXPECT_EQ(app.messages->texts, Strings{"Please enter an integer."});
    EXPECT_EQ(QApplication::focusWidget(), Edit(kNumber));
    EXPECT_EQ(Edit(kNumber)->selectedText(), " ");
    EXPECT_EQ(dialog.check, 0) << "fields after the refused one are not read";
}

TEST_F(DataExchangeTest, StringLimitKeepsLongerTextButStopsTyping) {
    ASSERT_TRUE(ShowActive(Widget(dialog.GetSafeHwnd())));
    dialog.text = "abcdefgh";
    dialog.UpdateData(false);
    QLineEdit* edit = Edit(kText);
    EXPECT_EQ(edit->text(), "abcdefgh") << "a longer text is shown whole";

    edit->setFocus();
    edit->end(false);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "abcdefgh");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "abcdefg");

    edit->setText("abc");
    edit->end(false);
    QTest::keyClicks(edit, "defgh");
    EXPECT_EQ(edit->text(), "abcde");
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.text, "abcde");
}

TEST_F(DataExchangeTest, CheckBoxTakesZeroOneTwoAndClearsOtherValues) {
    const struct {
        int member;
        Qt::CheckState shown;
        int after;
    } rows[] = {
        {0, Qt::Unchecked, 0}, {1, Qt::Checked, 1},    {2, Qt::PartiallyChecked, 2},
        {3, Qt::Unchecked, 0}, {-1, Qt::Unchecked, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.member);
        dialog.check = row.member;
        dialog.UpdateData(false);
        EXPECT_EQ(Check()->checkState(), row.shown);
        EXPECT_EQ(dialog.check, row.after);
        dialog.check = 99;
        EXPECT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(dialog.check, row.after);
    }
    // A click on an indeterminate box checks it; the next one clears it.
    dialog.check = 2;
    dialog.UpdateData(false);
    QTest::mouseClick(Check(), Qt::LeftButton);
    EXPECT_EQ(Check()->checkState(), Qt::Checked);
    QTest::mouseClick(Check(), Qt::LeftButton);
    EXPECT_EQ(Check()->checkState(), Qt::Unchecked);
    // The blank part right of a short caption is part of the control too.
    const QPoint blank(Check()->width() - 2, Check()->height() / 2);
    QTest::mouseClick(Check(), Qt::LeftButton, Qt::NoModifier, blank);
    EXPECT_EQ(Check()->checkState(), Qt::Checked);
}

TEST_F(DataExchangeTest, NotificationsAreDroppedWhileDataMovesNotDeferred) {
    ASSERT_TRUE(ShowActive(Widget(dialog.GetSafeHwnd())));
    Edit(kNumber)->setFocus();
    QTest::keyClicks(Edit(kNumber), "12");
    EXPECT_EQ(dialog.changes, 2) << "the user's typing reaches the handler";

    dialog.number = 777;
    dialog.UpdateData(false);
    QApplication::processEvents();
    EXPECT_EQ(Edit(kNumber)->text(), "777");
    EXPECT_EQ(dialog.changes, 2);

    // Also when the refusal path changes focus and selection.
    Edit(kNumber)->setText("x");
    EXPECT_EQ(dialog.changes, 3);
    dialog.UpdateData(true);
    QApplication::processEvents();
    EXPECT_EQ(dialog.changes, 3);
}

}  // namespace
