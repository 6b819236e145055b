// The toolkit-independent half of CWnd: the window it holds or owns,
// controls by id, data exchange and the message map. The backend defines
// the rest (ui/qt/Wnd.cpp, ui/win32/Wnd.cpp).

#include "ui/Wnd.h"

#include "ui/DataExchange.h"
#include "ui/WindowRef.h"

using dravik::ui::WindowHandle;

CWnd::CWnd() : m_ref(dravik::ui::backend::MakeWindowRef()) {}

CWnd::~CWnd() {
    DestroyOwnedWindow();
}

WindowHandle CWnd::GetSafeHwnd() const {
    return m_ref->Get();
}

void CWnd::Attach(WindowHandle window) {
    // Attaching the window already held changes nothing, ownership included. For another window,
    // an owned one is destroyed first and the control handles are dropped.
    if (GetSafeHwnd() != window) {
        DestroyOwnedWindow();
    }
    m_ref->Set(window);
}

void CWnd::SetOwnedWindow(WindowHandle window) {
    DestroyOwnedWindow();
    m_ref->Set(window);
    // Set last, because DestroyOwnedWindow clears the flag.
    m_ownsWindow = true;
}

void CWnd::DestroyOwnedWindow() {
    // Copied before both members are cleared; while DeleteWindow runs, SendNotify finds no window
    // and returns 0.
    const WindowHandle window = GetSafeHwnd();
    const bool owned = m_ownsWindow;
    // Forgotten first: what the window sends while it goes reaches no one.
    m_ref->Set(nullptr);
    m_ownsWindow = false;
    if (owned && window) {
        dravik::ui::backend::DeleteWindow(window);
    }
    DropControls();
}

CWnd* CWnd::GetDlgItem(int id) const {
    const auto it = m_controls.find(id);
    // A handle whose window the toolkit has destroyed stays in the map but counts as missing.
    return it == m_controls.end() || !it->second->GetSafeHwnd() ? nullptr : it->second.get();
}

std::string CWnd::GetControlText(int id) const {
    const CWnd* control = GetDlgItem(id);
    return control ? control->GetText() : std::string();
}

void CWnd::OnSysCommand(unsigned, std::intptr_t) {}

namespace {

// Counts a running data exchange for as long as it is in scope.
class UpdateScope {
public:
    // A count and not a flag, so that an inner UpdateData does not let notifications through while
    // the outer one still runs.
    explicit UpdateScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~UpdateScope() { --m_depth; }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    int& m_depth;
};

}  // namespace

bool CWnd::UpdateData(bool saveAndValidate) {
    // The destructor lowers the count on every way out, also when an exception other than Failure
    // passes through.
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
    // An empty map without a base, which ends the chain SendNotify walks.
    static const MessageMap map{nullptr, {}};
    return &map;
}

std::intptr_t CWnd::SendNotify(int id, unsigned code) {
    if (m_updateDepth > 0 || !GetSafeHwnd()) {
        return 0;
    }
    // The search starts at the most derived map and stops at the first match, so a derived class's
    // entry hides its base's entry for the same id and code.
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (const MessageEntry& entry : map->entries) {
            if (entry.code != code || entry.id != id) {
                continue;
            }
            if (entry.plain) {
                (this->*entry.plain)();
                return 0;
            }
            // The control may have no handle here; the header then carries a null window but still
            // the id and code.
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

void CWnd::RegisterControl(int id, std::unique_ptr<CWnd> control) {
    // A second control with the same id replaces the first one's handle.
    m_controls[id] = std::move(control);
}

void CWnd::DropControls() {
    m_controls.clear();
    m_systemMenu.reset();
}
