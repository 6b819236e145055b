// The up-down control and CSpinButtonCtrl's operations on it.

#include "ui/qt/UpDown.h"

#include "ui/Controls.h"
#include "ui/IntegerField.h"
#include "ui/UpDown.h"
#include "ui/qt/Native.h"

#include <QKeyEvent>

namespace dravik::ui::qt {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    for (QToolButton* button : {m_up, m_down}) {
        // Clicking an arrow leaves the focus where it was, for instance in the buddy.
        button->setFocusPolicy(Qt::NoFocus);
        // A held arrow repeats after 400 ms and then every 60 ms. Each repeat emits `clicked` and
        // so takes another step.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(400);
        button->setAutoRepeatInterval(60);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    setFocusPolicy(Qt::NoFocus);
}

// The buddy's text is read and written only with `setBuddyInt`, and its arrow keys are watched
// only with `arrowKeys`; the two are independent.
void UpDown::SetBuddy(QLineEdit* buddy, bool setBuddyInt, bool arrowKeys) {
    m_buddy = buddy;
    m_setBuddyInt = setBuddyInt;
    if (buddy && arrowKeys) {
        buddy->installEventFilter(this);
    }
}

// Stores the limits as given, so `lower` may be the larger. The position and the buddy's text do
// not change until the next step.
void UpDown::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
}

// The number in the buddy comes first, so a step starts from what the user typed: after typing 7,
// the next step counts from 7 and not from the last stored position. Text that does not parse
// falls back to that stored position.
int UpDown::Pos() const {
    if (m_buddy && m_setBuddyInt) {
        if (const std::optional<int> value = ParseDialogInteger(ToUtf8(m_buddy->text()))) {
            return *value;
        }
    }
    return m_pos;
}

// Takes +1 for up and -1 for down. With a range from 10 to 0 the sign is turned round, so the up
// arrow passes -1 and moves toward 0.
void UpDown::Step(int arrow) {
    // The up arrow moves toward the upper limit, even when it is the smaller.
    m_pos = SteppedPosition(m_lower, m_upper, Pos(), m_upper >= m_lower ? arrow : -arrow);
    WriteBuddy();
}

void UpDown::WriteBuddy() {
    if (m_buddy && m_setBuddyInt) {
        const QString text = FromUtf8(FormatDialogInteger(m_pos));
        // Setting the same text again would still move the cursor and drop the selection.
        if (m_buddy->text() != text) {
            m_buddy->setText(text);
        }
    }
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // A disabled up-down leaves the keys to the edit.
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? +1 : -1);
            // The key is used up here and does not reach the edit.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 21 is split into 10 and 11.
    m_down->setGeometry(0, half, width(), height() - half);
}

}  // namespace dravik::ui::qt

using dravik::ui::qt::HandleOf;
using dravik::ui::qt::UpDown;
using dravik::ui::qt::WidgetOf;

namespace {

// Null when the handle's widget is not an UpDown; the operations below then do nothing or return
// null.
UpDown* UpDownOf(const CWnd& control) {
    return dynamic_cast<UpDown*>(WidgetOf(control.GetSafeHwnd()));
}

}  // namespace

void CSpinButtonCtrl::SetRange(short lower, short upper) {
    if (UpDown* spin = UpDownOf(*this)) {
        spin->SetRange(lower, upper);
    }
}

// Without an up-down both arguments keep the values they came with, so a caller should set them
// first.
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    if (auto* spin = UpDownOf(*this)) {
        lower = spin->Lower();
        upper = spin->Upper();
    }
}

dravik::ui::WindowHandle CSpinButtonCtrl::GetBuddy() const {
    auto* spin = UpDownOf(*this);
    return spin ? HandleOf(spin->Buddy()) : nullptr;
}
