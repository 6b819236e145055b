// The text of any window as the conventions see it.

#include "ui/qt/GroupBox.h"
#include "ui/qt/Native.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace dravik::ui::qt {

// Asks the widget's type in turn and reads the text where that type keeps it. A null widget gives
// an empty text.
QString ControlText(const QWidget* widget) {
    if (!widget) {
        return {};
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return line->text();
    }
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) {
        QString text = box->toPlainText();
        // Qt separates lines with "\n", while callers see "\r\n". "a\nb" thus comes back as four
        // characters, and a length counts two for each line break.
        text.replace(u'\n', QStringLiteral("\r\n"));
        return text;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* group = dynamic_cast<const GroupFrame*>(widget)) {
        return group->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->currentText();
    }
    // Everything else, such as a dialog window itself, answers with its title.
    return widget->windowTitle();
}

void SetControlText(QWidget* widget, const QString& text) {
    if (!widget) {
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // A text that differs from the old one emits textChanged, which MakeEdit has connected to
        // kEditChanged.
        line->setText(text);
        // Like the platform edit, a new text is shown from its start.
        line->setCursorPosition(0);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        QString plain = text;
        // Undoes the conversion in ControlText, so a text read there and set here keeps its line
        // breaks.
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        box->setPlainText(plain);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* group = dynamic_cast<GroupFrame*>(widget)) {
        group->setText(text);
    } else {
        widget->setWindowTitle(text);
    }
}

// Does nothing for a null widget or one that is not an edit, since both casts then give null.
void SelectAllText(QWidget* widget) {
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->selectAll();
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        box->selectAll();
    }
}

}  // namespace dravik::ui::qt
