// CWnd's window operations on Qt.

#include "ui/Wnd.h"

#include "ui/ResourceLoader.h"
#include "ui/qt/Images.h"
#include "ui/qt/Native.h"
#include "ui/qt/Widgets.h"

#include <QAction>

using dravik::ui::WindowHandle;
using dravik::ui::qt::FromUtf8;
using dravik::ui::qt::HandleOf;
using dravik::ui::qt::ToUtf8;
using dravik::ui::qt::WidgetOf;

QWidget* dravik::ui::qt::WidgetOf(const CWnd& window) {
    return WidgetOf(window.GetSafeHwnd());
}

CWnd::CWnd() : m_ref(std::make_unique<dravik::ui::WindowRef>()) {}

CWnd::~CWnd() {
    DestroyOwnedWindow();
}

WindowHandle CWnd::GetSafeHwnd() const {
    return HandleOf(m_ref->widget.data());
}

void CWnd::SetText(std::string_view text) {
    dravik::ui::qt::SetControlText(m_ref->widget, FromUtf8(text));
}

std::string CWnd::GetText() const {
    return ToUtf8(dravik::ui::qt::ControlText(m_ref->widget));
}

void CWnd::SetIcon(const dravik::ui::Icon& icon, bool bigIcon) {
    // Qt keeps one icon with all its sizes; the large and the small image
    // are both in it.
    Q_UNUSED(bigIcon);
    if (m_ref->widget) {
        m_ref->widget->setWindowIcon(dravik::ui::qt::IconImages(icon.resource));
    }
}

CMenu* CWnd::GetSystemMenu(bool revert) {
    QWidget* window = m_ref->widget;
    if (!window || !window->isWindow()) {
        return nullptr;
    }
    if (revert) {
        for (QAction* action : window->actions()) {
            window->removeAction(action);
            delete action;
        }
        return nullptr;
    }
    if (!m_systemMenu) {
        m_systemMenu = std::make_unique<CMenu>(*this);
    }
    return m_systemMenu.get();
}

bool CMenu::AppendItem(unsigned flags, unsigned id, std::string_view text) {
    QWidget* window = m_window.m_ref->widget;
    if (!window) {
        return false;
    }
    auto* action = new QAction(window);
    if (flags & dravik::ui::kMenuSeparator) {
        action->setSeparator(true);
    } else {
        action->setText(FromUtf8(text));
        CWnd* target = &m_window;
        QObject::connect(action, &QAction::triggered, window,
                         [target, id] { target->OnSysCommand(id, 0); });
    }
    window->addAction(action);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    return true;
}

void CWnd::Attach(WindowHandle window) {
    if (GetSafeHwnd() != window) {
        DestroyOwnedWindow();
    }
    m_ref->widget = WidgetOf(window);
}

void CWnd::SetOwnedWindow(WindowHandle window) {
    DestroyOwnedWindow();
    m_ref->widget = WidgetOf(window);
    m_ownsWindow = true;
}

void CWnd::DestroyOwnedWindow() {
    if (m_ownsWindow && m_ref->widget) {
        QWidget* widget = m_ref->widget.data();
        m_ref->widget = nullptr;
        m_ownsWindow = false;
        delete widget;
    }
    m_ownsWindow = false;
    m_ref->widget = nullptr;
    DropControls();
}
