// The Qt backend's accessible interfaces as AT-SPI reads them: the text of a
// line edit asked word by word up to its end (Qt 6.4's own answer never
// returns there, which froze the editor under a screen reader), number
// fields as spin buttons, a field tied to its label, a combo box named by its
// group and not by its value.

#include "tests/ui/GuiTestSupport.h"
#include "tests/ui/qt/QtTestSupport.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/DialogTemplate.h"
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QLineEdit>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace dravik::ui;
using dravik::test::TestApp;
using dravik::test::Widget;

constexpr int kName = 300;
constexpr int kStrength = 301;
constexpr int kStrengthSpin = 302;
constexpr int kCombo = 303;

// The arrows begin at 78, where the strength edit ends (48 + 30), and the combo box lies inside
// the group box: 127 to 213 within 120 to 220.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::Label, "Name:", 5, 12, 40, 8, kAlignRight},
    {kName, ControlKind::Edit, nullptr, 48, 10, 65, 12, kAutoHScroll | kBorder | kTabStop},
    {-1, ControlKind::Label, "Strength:", 5, 29, 40, 8, kAlignRight},
    {kStrength, ControlKind::Edit, nullptr, 48, 27, 30, 12, kNumber | kBorder | kTabStop},
    {kStrengthSpin, ControlKind::UpDown, nullptr, 78, 27, 11, 12, kSpinStyle},
    {-1, ControlKind::GroupBox, "Add/Delete Perk:", 120, 4, 100, 40, 0},
    {kCombo, ControlKind::ComboBox, nullptr, 127, 17, 86, 80, kDropDownList | kTabStop},
};
constexpr DialogTemplate kTemplate{9003, "Fields", 230, 60, 8, kControls};

class AccessibleTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    // Qt owns the interface it returns, so callers must not delete it. The dialog must already
    // have its window.
    QAccessibleInterface* Accessible(int id) {
        return QAccessible::queryAccessibleInterface(Widget(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }

    TestApp app;
    CDialog dialog{kTemplate};
};

// Ends the test program with a failure, instead of letting it hang, when
// the guarded calls have not returned in time.
class Watchdog {
public:
    Watchdog(std::string what, std::chrono::seconds bound)
        : m_thread([this, what = std::move(what), bound] {
              std::unique_lock<std::mutex> lock(m_mutex);
              // False means the time ran out with m_done still false; the predicate also covers a
              // finish before the wait began and a spurious wake.
              if (!m_returned.wait_for(lock, bound, [this] { return m_done; })) {
                  std::fprintf(stderr, "FAILED: %s did not return within %lld s\n", what.c_str(),
                               static_cast<long long>(bound.count()));
                  std::fflush(stderr);
                  // The guarded thread is stuck in its call and can't be stopped from here, so the
                  // process ends at once, without destructors; hence the flush before it.
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~Watchdog() {
        {
            // The flag changes under the mutex so that the waiting thread can't miss it between
            // its check and its sleep. The lock ends before the join, or the thread could never
            // wake and finish.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_returned.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_returned;
    bool m_done = false;
    // Declared last: members are built in this order, and the thread uses the mutex, the condition
    // variable and the flag as soon as it starts.
    std::thread m_thread;
};

TEST_F(AccessibleTextTest, EveryWordAndSentenceUpToTheEndReturns) {
    QAccessibleTextInterface* text = Accessible(kName)->textInterface();
    ASSERT_NE(text, nullptr);
    int start = 0;
    int end = 0;
    for (const char* name : {"Max Stone", "-5", " x", "Mr. X.", "x"}) {
        dialog.GetDlgItem(kName)->SetText(name);
        const int length = text->characterCount();
        // Puts the caret after the last character without selecting, for the offset of -2 below,
        // which stands for the caret.
        static_cast<QLineEdit*>(Widget(dialog.GetDlgItem(kName)->GetSafeHwnd()))->end(false);
        SCOPED_TRACE(name);
        {
            // What a screen reader asks on Ctrl+Right at the end of the field.
            Watchdog watchdog(std::string("the word at the end of \"") + name + '"',
                              std::chrono::seconds(5));
            EXPECT_EQ(text->textAtOffset(length, QAccessible::WordBoundary, &start, &end), "");
            EXPECT_EQ(text->textAtOffset(-2, QAccessible::SentenceBoundary, &start, &end), "");
        }
        Watchdog watchdog(std::string("a text item of \"") + name + '"', std::chrono::seconds(10));
        // Offsets run past both ends: for "-5", of length 2, they go from -2 to 3, which makes 6
        // offsets, 4 boundaries and 3 calls, 72 in all. The answers are not checked, just that the
        // calls return.
        for (int offset = -2; offset <= length + 1; ++offset) {
            for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                        QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
                text->textBeforeOffset(offset, boundary, &start, &end);
                text->textAtOffset(offset, boundary, &start, &end);
                text->textAfterOffset(offset, boundary, &start, &end);
            }
        }
    }
    dialog.GetDlgItem(kName)->SetText("Max Stone");
    EXPECT_EQ(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), "Max");
    // In "Max Stone" the space is at 3 and "Stone" takes 4 to 8; the end is one past the last
    // character, so 9.
    EXPECT_EQ(text->textAtOffset(5, QAccessible::WordBoundary, &start, &end), "Stone");
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 9);
    EXPECT_EQ(text->textBeforeOffset(9, QAccessible::WordBoundary, &start, &end), "Stone");
    // The gap between words is an item of its own, so after "Max" comes the space and not "Stone".
    EXPECT_EQ(text->textAfterOffset(0, QAccessible::WordBoundary, &start, &end), " ");
}

TEST_F(AccessibleTextTest, ANumberWithArrowsIsASpinButton) {
    // The range set on the arrows is what the edit must report as its minimum and maximum.
    dialog.GetDlgItem<CSpinButtonCtrl>(kStrengthSpin)->SetRange(1, 12);
    dialog.GetDlgItem(kStrength)->SetText("5");
    QAccessibleInterface* strength = Accessible(kStrength);
    EXPECT_EQ(strength->role(), QAccessible::SpinBox);
    EXPECT_EQ(strength->text(QAccessible::Name), "Strength:");
    EXPECT_EQ(strength->text(QAccessible::Value), "5");
    QAccessibleValueInterface* value = strength->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 5);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 12);
    ASSERT_NE(strength->textInterface(), nullptr) << "and its digits are text";

    QAccessibleInterface* name = Accessible(kName);
    EXPECT_EQ(name->role(), QAccessible::EditableText);
    // No arrows belong to this field, so it stays plain text and offers no value interface.
    EXPECT_EQ(name->valueInterface(), nullptr);
    const auto labels = name->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Name:") << "tied to its label";
}

TEST_F(AccessibleTextTest, AComboBoxIsNamedByItsGroupNotByItsValue) {
    auto* combo = dialog.GetDlgItem<CComboBox>(kCombo);
    combo->AddString("Awareness");
    // Selects the one entry, so the box has a value that its name could be mistaken for.
    combo->SetCurSel(0);
    QAccessibleInterface* accessible = Accessible(kCombo);
    EXPECT_EQ(accessible->role(), QAccessible::ComboBox);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Add/Delete Perk:");
    EXPECT_EQ(accessible->text(QAccessible::Value), "Awareness");
    ASSERT_EQ(accessible->childCount(), 1) << "its list";
}

}  // namespace
