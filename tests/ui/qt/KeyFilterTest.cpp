// Qt's key events carry modifiers and a clipboard the native edit never
// sees as such: the digits-only and limited edits filter what reaches
// them by the typed text, not by the key, so Alt, Meta and pastes cannot
// slip past. Only the Qt backend has this filter; on Windows the edit
// control does it itself.

#include "tests/ui/qt/QtTestSupport.h"
#include "ui/DataExchange.h"
#include "ui/Dialog.h"
#include "ui/DialogTemplate.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

using namespace dravik::ui;
using dravik::test::ShowActive;
using dravik::test::TestApp;
using dravik::test::Widget;

constexpr int kDigits = 202;
constexpr int kLimited = 207;

constexpr ControlTemplate kControls[] = {
    {kDigits, ControlKind::Edit, nullptr, 10, 10, 40, 12, kNumber | kBorder | kTabStop},
    {kLimited, ControlKind::Edit, nullptr, 10, 30, 40, 12, kBorder | kTabStop},
};
constexpr DialogTemplate kTemplate{9003, "Keys", 80, 50, 8, kControls};

class EditsDialog : public CDialog {
public:
    EditsDialog() : CDialog(kTemplate) {}
    std::string limited;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kLimited, limited);
        DDV_MaxChars(pDX, limited, 5);
    }
};

class KeyFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(ShowActive(Widget(dialog.GetSafeHwnd())));
    }
    QLineEdit* Edit(int id) {
        return qobject_cast<QLineEdit*>(Widget(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }

    TestApp app;
    EditsDialog dialog;
};

// A character the edit refuses stays out whatever the modifiers held with
// it, while Ctrl's commands keep working; a paste with a non-digit in it
// leaves a digits-only edit as it was.
TEST_F(KeyFilterTest, RefusedCharactersStayOutWhateverTheModifiers) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
    constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
    const struct {
        int id;
        const char* clipboard;
        std::vector<Key> keys;
        const char* after;  // the edit starts with "41" (digits) or "abcde" (limited)
    } rows[] = {
        {kDigits, "", {{Qt::Key_Z, kAlt}}, "41"},
        {kDigits, "", {{Qt::Key_Z, kAlt | Qt::ShiftModifier}}, "41"},
        {kDigits, "", {{Qt::Key_Z, Qt::MetaModifier}}, "41"},
        {kDigits, "", {{Qt::Key_Z, kCtrl | kAlt}}, "41"},
        {kDigits, "7x", {{Qt::Key_V, kCtrl}}, "41"},
        {kDigits, "73", {{Qt::Key_V, kCtrl}}, "4173"},
        {kDigits, "", {{Qt::Key_2, {}}, {Qt::Key_Z, kCtrl}}, "41"},
        {kDigits,
         "",
         {{Qt::Key_A, kCtrl}, {Qt::Key_X, kCtrl}, {Qt::Key_V, kCtrl}, {Qt::Key_V, kCtrl}},
         "4141"},
        {kLimited, "", {{Qt::Key_Z, kAlt}}, "abcde"},
        {kLimited, "", {{Qt::Key_Z, Qt::MetaModifier}}, "abcde"},
        {kLimited,
         "",
         {{Qt::Key_A, kCtrl},
          {Qt::Key_C, kCtrl},
          {Qt::Key_End, {}},
          {Qt::Key_Backspace, {}},
          {Qt::Key_Backspace, {}},
          {Qt::Key_V, kCtrl}},
         "abcab"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(&row - rows);
        QLineEdit* edit = Edit(row.id);
        edit->setText(row.id == kDigits ? "41" : "abcde");
        edit->setFocus();
        edit->end(false);
        QApplication::clipboard()->setText(row.clipboard);
        for (const Key& key : row.keys) {
            QTest::keyClick(edit, key.key, key.modifiers);
        }
        EXPECT_EQ(edit->text(), QString(row.after));
    }
}

}  // namespace
