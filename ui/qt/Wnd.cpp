// CWnd's window operations on Qt.

#include "ui/Wnd.h"

#include "ui/ResourceLoader.h"
#include "ui/WindowRef.h"
#include "ui/qt/Images.h"
#include "ui/qt/Native.h"

#include <QAction>

using dravik::ui::WindowHandle;
using dravik::ui::qt::FromUtf8;
using dravik::ui::qt::HandleOf;
using dravik::ui::qt::ToUtf8;
using dravik::ui::qt::WidgetOf;

// Resolves the window's handle through the overload that takes a handle.
QWidget* dravik::ui::qt::WidgetOf(const CWnd& window) {
    return WidgetOf(window.GetSafeHwnd());
}

namespace {

// Follows the widget, and reads as null once Qt has deleted it.
class WidgetRef : public dravik::ui::WindowRef {
public:
    WindowHandle Get() const override { return HandleOf(m_widget.data()); }
    void Set(WindowHandle window) override { m_widget = WidgetOf(window); }

private:
    // QPointer resets itself when the widget is destroyed, which is why no one has to clear the
    // reference.
    QPointer<QWidget> m_widget;
};

}  // namespace

std::unique_ptr<dravik::ui::WindowRef> dravik::ui::backend::MakeWindowRef() {
    return std::make_unique<WidgetRef>();
}

// Deletes at once, child widgets included, instead of waiting for the event loop. Deleting null
// does nothing.
void dravik::ui::backend::DeleteWindow(WindowHandle window) {
    delete WidgetOf(window);
}

void dravik::ui::backend::ShowCreatedWindow(WindowHandle) {}

void CWnd::SetText(std::string_view text) {
    dravik::ui::qt::SetControlText(WidgetOf(*this), FromUtf8(text));
}

std::string CWnd::GetText() const {
    return ToUtf8(dravik::ui::qt::ControlText(WidgetOf(*this)));
}

void CWnd::SetIcon(const dravik::ui::Icon& icon, bool bigIcon) {
    // Qt keeps one icon with all its sizes; the large and the small image
    // are both in it.
    Q_UNUSED(bigIcon);
    if (QWidget* window = WidgetOf(*this)) {
        window->setWindowIcon(dravik::ui::qt::IconImages(icon.resource));
    }
}

CMenu* CWnd::GetSystemMenu(bool revert) {
    QWidget* window = WidgetOf(*this);
    if (!window || !window->isWindow()) {
        return nullptr;
    }
    if (revert) {
        // actions() returns a copy of the list, so removing entries inside the loop does not
        // disturb it. m_systemMenu stays, and items appended later go to the emptied window.
        for (QAction* action : window->actions()) {
            window->removeAction(action);
            delete action;
        }
        return nullptr;
    }
    // Created on first use and owned by this CWnd; later calls return the same object.
    if (!m_systemMenu) {
        m_systemMenu = std::make_unique<CMenu>(*this);
    }
    return m_systemMenu.get();
}

bool CMenu::AppendItem(unsigned flags, unsigned id, std::string_view text) {
    QWidget* window = WidgetOf(m_window);
    if (!window) {
        return false;
    }
    // The window is the parent and deletes the action with itself, unless GetSystemMenu has
    // removed it before.
    auto* action = new QAction(window);
    if (flags & dravik::ui::kMenuSeparator) {
        action->setSeparator(true);
    } else {
        action->setText(FromUtf8(text));
        // The handler keeps a bare pointer, so the CWnd must live as long as the widget can
        // trigger the action.
        CWnd* target = &m_window;
        QObject::connect(action, &QAction::triggered, window,
                         [target, id] { target->OnSysCommand(id, 0); });
    }
    window->addAction(action);
    // Qt builds the context menu from the window's actions, in the order they were added.
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    return true;
}
