#include "ui/Wnd.h"

#include "ui/DataExchange.h"
#include "ui/Widgets.h"

#include <QAction>

using dravik::ui::detail::ControlText;
using dravik::ui::detail::SetControlText;

CWnd::CWnd() = default;

CWnd::~CWnd() {
    DestroyOwnedWidget();
}

CWnd* CWnd::GetDlgItem(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() || !it->second->GetSafeHwnd() ? nullptr : it->second.get();
}

void CWnd::SetText(const QString& text) {
    SetControlText(m_hWnd, text);
}

QString CWnd::GetText() const {
    return ControlText(m_hWnd);
}

QString CWnd::GetControlText(int id) const {
    const CWnd* control = GetDlgItem(id);
    return control ? control->GetText() : QString();
}

void CWnd::SetIcon(const QIcon& icon, bool bigIcon) {
    // Qt keeps one icon with all its sizes; the large and the small image
    // are both in it.
    Q_UNUSED(bigIcon);
    if (m_hWnd) {
        m_hWnd->setWindowIcon(icon);
    }
}

CMenu* CWnd::GetSystemMenu(bool revert) {
    if (!m_hWnd || !m_hWnd->isWindow()) {
        return nullptr;
    }
    if (revert) {
        for (QAction* action : m_hWnd->actions()) {
            m_hWnd->removeAction(action);
            delete action;
        }
        return nullptr;
    }
    if (!m_systemMenu) {
        m_systemMenu = std::make_unique<CMenu>(*this);
    }
    return m_systemMenu.get();
}

bool CMenu::AppendItem(unsigned flags, unsigned id, const QString& text) {
    QWidget* window = m_window.GetSafeHwnd();
    if (!window) {
        return false;
    }
    auto* action = new QAction(window);
    if (flags & dravik::ui::kMenuSeparator) {
        action->setSeparator(true);
    } else {
        action->setText(text);
        CWnd* target = &m_window;
        QObject::connect(action, &QAction::triggered, window,
                         [target, id] { target->OnSysCommand(id, 0); });
    }
    window->addAction(action);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    return true;
}

void CWnd::OnSysCommand(unsigned, std::intptr_t) {}

namespace {

// Counts a running data exchange for as long as it is in scope.
class UpdateScope {
public:
    explicit UpdateScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~UpdateScope() { --m_depth; }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    int& m_depth;
};

}  // namespace

bool CWnd::UpdateData(bool saveAndValidate) {
    const UpdateScope scope(m_updateDepth);
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchange::Failure&) {
        return false;
    }
    return true;
}

void CWnd::DoDataExchange(CDataExchange*) {}

const MessageMap* CWnd::GetMessageMap() const {
    static const MessageMap map{nullptr, {}};
    return &map;
}

std::intptr_t CWnd::SendNotify(int id, unsigned code) {
    if (m_updateDepth > 0 || !m_hWnd) {
        return 0;
    }
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (const MessageEntry& entry : map->entries) {
            if (entry.code != code || entry.id != id) {
                continue;
            }
            if (entry.plain) {
                (this->*entry.plain)();
                return 0;
            }
            CWnd* control = GetDlgItem(id);
            dravik::ui::NotifyHeader header{control ? control->GetSafeHwnd() : nullptr,
                                            static_cast<unsigned>(id), code};
            std::intptr_t result = 0;
            (this->*entry.notify)(&header, &result);
            return result;
        }
    }
    return 0;
}

void CWnd::Attach(QWidget* widget) {
    if (m_hWnd != widget) {
        DestroyOwnedWidget();
    }
    m_hWnd = widget;
}

void CWnd::RegisterControl(int id, std::unique_ptr<CWnd> control) {
    m_controls[id] = std::move(control);
}

void CWnd::DropControls() {
    m_controls.clear();
    m_systemMenu.reset();
}

void CWnd::SetOwnedWidget(QWidget* widget) {
    DestroyOwnedWidget();
    m_hWnd = widget;
    m_ownsWidget = true;
}

void CWnd::DestroyOwnedWidget() {
    if (m_ownsWidget && m_hWnd) {
        QWidget* widget = m_hWnd.data();
        m_hWnd = nullptr;
        m_ownsWidget = false;
        delete widget;
    }
    m_ownsWidget = false;
    m_hWnd = nullptr;
    DropControls();
}
