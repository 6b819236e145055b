// The layer's accessible interfaces, installed as a factory that Qt asks
// before its own:
// - line edits, Qt's own dialogs' too: Qt 6.4's never return when a screen
//   reader asks for the word or sentence at the end of the text (Ctrl+Right
//   there), so ours answer those through TextItems.h; an edit with arrows is
//   a spin button, with its number and range;
// - drop-down lists: on Linux Qt names one by its value ("Awareness"); ours
//   is named like any control and keeps the value as its value;
// - group boxes: a grouping named by its title.

#include "ui/qt/Accessibility.h"

#include "ui/AccessibleName.h"
#include "ui/qt/GroupBox.h"
#include "ui/qt/ItemList.h"
#include "ui/qt/TextItems.h"
#include "ui/qt/UpDown.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLabel>

#include <algorithm>

namespace dravik::ui::qt {

namespace {

class LineEditInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface,
                          public QAccessibleValueInterface {
public:
    explicit LineEditInterface(QLineEdit* edit) : QAccessibleWidget(edit) {}

    QAccessible::Role role() const override {
        return Arrows() ? QAccessible::SpinBox : QAccessible::EditableText;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Edit()->isReadOnly();
        state.editable = !Edit()->isReadOnly();
        state.passwordEdit = !Shown();
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Text() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
        } else if (!Edit()->isReadOnly()) {
            Edit()->setText(text);
        }
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
            case QAccessible::TextInterface:
                return static_cast<QAccessibleTextInterface*>(this);
            case QAccessible::EditableTextInterface:
                return Edit()->isReadOnly() ? nullptr
                                            : static_cast<QAccessibleEditableTextInterface*>(this);
            case QAccessible::ValueInterface:
                return Arrows() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
            default:
                return QAccessibleWidget::interface_cast(type);
        }
    }

    // The text.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Edit()->hasSelectedText()) {
            *start = int(Edit()->selectionStart());
            *end = *start + int(Edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            Edit()->deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            Edit()->setSelection(start, end - start);
        }
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return start > end ? QString() : Text().mid(start, end - start);
    }
    int characterCount() const override { return int(Text().size()); }
    // Measured from the text's left end; a text scrolled inside a narrow
    // edit is off by the scrolled part, which Qt keeps to itself.
    QRect characterRect(int offset) const override {
        const QString text = Text();
        if (offset < 0 || offset >= text.size()) {
            return {};
        }
        const QFontMetrics metrics(Edit()->font());
        const QRect inside = Edit()->contentsRect().marginsRemoved(Edit()->textMargins());
        const QRect rect(inside.left() + 2 + metrics.horizontalAdvance(text.left(offset)),
                         inside.top() + (inside.height() - metrics.height()) / 2,
                         metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height());
        return rect.translated(Edit()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        Edit()->setCursorPosition(end);
        Edit()->setCursorPosition(start);
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return Item(offset, boundary, TextItemPlace::Before, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return Item(offset, boundary, TextItemPlace::At, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return Item(offset, boundary, TextItemPlace::After, start, end);
    }

    // The editable text.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        Edit()->setText(Edit()->text().replace(start, end - start, text));
    }

    // The number of an edit with arrows.
    QVariant currentValue() const override { return Arrows()->Pos(); }
    void setCurrentValue(const QVariant& value) override {
        const int number = value.toInt();
        if (number >= Lowest() && number <= Highest()) {
            Edit()->setText(QString::number(number));
        }
    }
    QVariant maximumValue() const override { return Highest(); }
    QVariant minimumValue() const override { return Lowest(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    // A password's characters are not told.
    bool Shown() const { return Edit()->echoMode() == QLineEdit::Normal; }
    QString Text() const { return Shown() ? Edit()->text() : QString(); }
    // The up-down control whose buddy the edit is, if any.
    const UpDown* Arrows() const {
        const QWidget* parent = Edit()->parentWidget();
        for (const QObject* sibling : parent ? parent->children() : QObjectList()) {
            const auto* arrows = dynamic_cast<const UpDown*>(sibling);
            if (arrows && arrows->Buddy() == Edit()) {
                return arrows;
            }
        }
        return nullptr;
    }
    int Lowest() const { return std::min(Arrows()->Lower(), Arrows()->Upper()); }
    int Highest() const { return std::max(Arrows()->Lower(), Arrows()->Upper()); }
    QString Item(int offset, QAccessible::TextBoundaryType boundary, TextItemPlace place,
                 int* start, int* end) const {
        // -2 stands for the caret, -1 for the end of the text.
        if (offset == -2) {
            offset = cursorPosition();
        } else if (offset == -1) {
            offset = characterCount();
        }
        return TextItem(Text(), offset, boundary, place, start, end);
    }
};

class ComboBoxInterface : public QAccessibleWidget {
public:
    explicit ComboBoxInterface(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Combo()->currentText() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Combo()->view()->isVisible();
        state.hasPopup = true;
        return state;
    }
    // The dropped-down list.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == Combo()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            return;
        }
        if (Combo()->view()->isVisible()) {
            Combo()->hidePopup();
        } else {
            Combo()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// Qt asks with each class name of the object, its own first; the layer's
// widgets have no meta-object of their own, so they come as their Qt class.
// Line edits and drop-down lists are taken by their Qt class: a widget may
// be asked for while its Qt part is still being made.
QAccessibleInterface* Interfaces(const QString& className, QObject* object) {
    if (className == QLatin1String("QLineEdit")) {
        if (auto* edit = qobject_cast<QLineEdit*>(object)) {
            return new LineEditInterface(edit);
        }
    } else if (className == QLatin1String("QComboBox")) {
        auto* combo = qobject_cast<QComboBox*>(object);
        if (combo && !combo->isEditable()) {
            return new ComboBoxInterface(combo);
        }
    } else if (className == QLatin1String("QWidget")) {
        if (auto* group = dynamic_cast<GroupFrame*>(object)) {
            return new QAccessibleWidget(group, QAccessible::Grouping);
        }
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = (QAccessible::installFactory(&Interfaces), true);
    (void)installed;
}

void NameControls(const DialogTemplate& dialog, const std::vector<QWidget*>& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const AccessibleName name = AccessibleNameOf(dialog, i);
        const QString text = QString::fromUtf8(name.text);
        auto* label =
            name.source == NameSource::Label ? qobject_cast<QLabel*>(controls[name.from]) : nullptr;
        // A buddy turns a '&' in the label's text into a mnemonic, which
        // the label's shown text no longer is.
        if (label && !label->text().contains(u'&')) {
            label->setBuddy(controls[i]);
        } else if (name.source == NameSource::Label || name.source == NameSource::GroupTitle ||
                   name.source == NameSource::Given ||
                   dialog.controls[i].kind == ControlKind::GroupBox) {
            controls[i]->setAccessibleName(text);
        }
    }
}

}  // namespace dravik::ui::qt
