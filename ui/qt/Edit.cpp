// The edits: digits-only input and the input limit.

#include "ui/qt/Edit.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace dravik::ui::qt {

namespace {

bool AllDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool AllPrintable(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// The text a key types into a line edit: its printable text, whatever the
// modifiers (Alt+Z types "z"), unless Ctrl or Ctrl+Shift make it a command.
QString TypedText(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return {};
    }
    const QString text = event->text();
    return AllPrintable(text) ? text : QString();
}

}  // namespace

EditLine::EditLine(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(32767);
}

void EditLine::SetDigitsOnly(bool on) {
    m_digitsOnly = on;
    UpdateDrops();
}

void EditLine::SetLimit(int chars) {
    m_limit = chars > 0 ? chars : 0;
    UpdateDrops();
}

void EditLine::UpdateDrops() {
    // Dropped text would bypass the checks.
    setAcceptDrops(m_limit == 0 && !m_digitsOnly);
}

bool EditLine::Filtered() const {
    return m_limit > 0 || m_digitsOnly;
}

qsizetype EditLine::Room() const {
    return m_limit - (text().size() - selectedText().size());
}

bool EditLine::Refused(const QString& typed) const {
    if (typed.isEmpty()) {
        return false;
    }
    if (m_digitsOnly && !AllDigits(typed)) {
        return true;
    }
    // A text the program made longer than the limit can still shrink.
    return m_limit > 0 && typed.size() > Room();
}

void EditLine::FilteredPaste(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    QString pasted = QGuiApplication::clipboard()->text(mode);
    pasted.replace(u'\n', u' ');
    // A digits-only edit refuses a paste with anything else in it.
    if (m_digitsOnly && !AllDigits(pasted)) {
        return;
    }
    if (m_limit > 0) {
        pasted = pasted.left(std::max<qsizetype>(Room(), 0));
    }
    if (!pasted.isEmpty()) {
        insert(pasted);
    }
}

void EditLine::keyPressEvent(QKeyEvent* event) {
    if (Filtered() && event->matches(QKeySequence::Paste)) {
        FilteredPaste(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (Refused(TypedText(event))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditLine::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the X11 selection.
    if (Filtered() && event->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection()) {
        FilteredPaste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void EditLine::inputMethodEvent(QInputMethodEvent* event) {
    if (Refused(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void EditLine::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (Filtered()) {
        if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            paste->disconnect();
            connect(paste, &QAction::triggered, this,
                    [this] { FilteredPaste(QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

EditBox::EditBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

}  // namespace dravik::ui::qt
