#pragma once

#include "ui/MessageMap.h"
#include "ui/Types.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class CDataExchange;
class CMenu;
class CWnd;

namespace dravik::ui {
struct DialogTemplate;
struct Icon;
// The backend's reference to a window (ui/WindowRef.h).
class WindowRef;
// The backend's template builder, which registers the controls it makes.
void BuildControls(CWnd& owner, WindowHandle window, const DialogTemplate& dialog);
}  // namespace dravik::ui

// A handle to one window of the layer: a dialog, a property sheet or page, or
// a control inside them. The window belongs to the toolkit's parent chain;
// the handle never outlives the use it was made for (a control's handle lives
// as long as its dialog's window, a member control object is bound again by
// every data exchange). A window that was built from a template owns handles
// of its controls, found by id with GetDlgItem. Text crosses the layer as
// UTF-8; a byte sequence that is not UTF-8 shows as a replacement character.
class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The window, or nullptr when there is none (never made, or destroyed).
    dravik::ui::WindowHandle GetSafeHwnd() const;

    // The control with this id, or nullptr. The second form also checks the
    // control's kind: GetDlgItem<CSpinButtonCtrl>(1122).
    CWnd* GetDlgItem(int id) const;
    template <class T>
    T* GetDlgItem(int id) const {
        return dynamic_cast<T*>(GetDlgItem(id));
    }

    // The window's text: a control's contents, a dialog's title.
    void SetText(std::string_view text);
    std::string GetText() const;
    // The text of the control with this id; empty when there is none.
    std::string GetControlText(int id) const;
    void SetIcon(const dravik::ui::Icon& icon, bool bigIcon);

    // The window's system menu. On Linux, where the window manager's menu
    // cannot take items of ours, the same items form the window's context
    // menu. Choosing an item calls OnSysCommand with its id.
    CMenu* GetSystemMenu(bool revert);

    // Runs DoDataExchange: true moves and checks control contents into the
    // members and stops at the first refused field (result false); false
    // fills the controls from the members. While it runs, notifications from
    // this window's controls are dropped.
    bool UpdateData(bool saveAndValidate = true);

    // Binds this handle to a window (DDX_Control does this for members).
    void Attach(dravik::ui::WindowHandle window);

    // A control of this window reports `code`; runs the handler the message
    // map names, unless data exchange is running. Returns the handler's
    // result for notifications that carry one (0 otherwise).
    std::intptr_t SendNotify(int id, unsigned code);

    virtual void OnSysCommand(unsigned id, std::intptr_t param);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual const MessageMap* GetMessageMap() const;

    // Window building and teardown, for the dialog classes.
    void RegisterControl(int id, std::unique_ptr<CWnd> control);
    void DropControls();
    // Makes `window` this handle's own: it is destroyed with the handle.
    void SetOwnedWindow(dravik::ui::WindowHandle window);
    // Destroys the window if this handle made it, and forgets it.
    void DestroyOwnedWindow();

private:
    friend void dravik::ui::BuildControls(CWnd&, dravik::ui::WindowHandle,
                                          const dravik::ui::DialogTemplate&);

    std::unique_ptr<dravik::ui::WindowRef> m_ref;
    std::map<int, std::unique_ptr<CWnd>> m_controls;
    std::unique_ptr<CMenu> m_systemMenu;
    int m_updateDepth = 0;
    bool m_ownsWindow = false;
};

// The items of a window's system menu (see CWnd::GetSystemMenu).
class CMenu {
public:
    explicit CMenu(CWnd& window) : m_window(window) {}
    bool AppendItem(unsigned flags, unsigned id = 0, std::string_view text = {});

private:
    CWnd& m_window;
};
