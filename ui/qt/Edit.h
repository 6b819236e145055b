#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

// The edits behind CEdit, with what the dialog conventions ask and Qt
// lacks: digits only, an input limit that keeps a longer text the program
// set, CR LF line breaks.
namespace dravik::ui::qt {

// Single-line edit.
class EditLine : public QLineEdit {
public:
    explicit EditLine(QWidget* parent);
    // Refuses typed and pasted text that is not all digits; the program can
    // still set any text.
    void SetDigitsOnly(bool on);
    // Limits what the user can type; unlike QLineEdit::setMaxLength it never
    // cuts a text that is already there or that the program sets.
    void SetLimit(int chars);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Digits only or limited: typing, pasting and dropping are checked.
    bool Filtered() const;
    void UpdateDrops();
    // How many characters typed over the selection still fit the limit.
    qsizetype Room() const;
    // Pastes as much of the clipboard's text as fits; in a digits-only edit,
    // nothing when that text is not all digits.
    void FilteredPaste(QClipboard::Mode mode);
    bool Refused(const QString& typed) const;

    bool m_digitsOnly = false;
    int m_limit = 0;  // 0: none
};

// Multi-line edit; its text uses CR LF line breaks like the platform edit
// the conventions describe.
class EditBox : public QPlainTextEdit {
public:
    explicit EditBox(QWidget* parent);
};

}  // namespace dravik::ui::qt
