#pragma once

#include <QTreeWidget>

#include <functional>

namespace dravik::ui::qt {

// Report-style list view; tells the owner about double clicks anywhere in
// it. Its keys work as in the platform's list view: coming in with Tab
// focuses the selected row, or else the first, without selecting it; the
// keys move from the focused row, and a move without Ctrl selects the row
// it lands on.
class ListView : public QTreeWidget {
public:
    explicit ListView(QWidget* parent);
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

}  // namespace dravik::ui::qt
