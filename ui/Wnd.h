#pragma once

#include "ui/MessageMap.h"
#include "ui/Types.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>

class CDataExchange;
class CMenu;
class CWnd;

namespace dravik::ui {
struct DialogTemplate;
void BuildControls(CWnd& owner, QWidget& window, const DialogTemplate& dialog);
}  // namespace dravik::ui

// A handle to one window of the layer: a dialog, a property sheet or page, or
// a control inside them. It refers to a Qt widget that Qt's parent chain owns;
// the handle never outlives the use it was made for (a control's handle lives
// as long as its dialog's window, a member control object is bound again by
// every data exchange). A window that was built from a template owns handles
// of its controls, found by id with GetDlgItem.
class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    QWidget* GetSafeHwnd() const { return m_hWnd.data(); }

    // The control with this id, or nullptr. The second form also checks the
    // control's kind: GetDlgItem<CSpinButtonCtrl>(1122).
    CWnd* GetDlgItem(int id) const;
    template <class T>
    T* GetDlgItem(int id) const {
        return dynamic_cast<T*>(GetDlgItem(id));
    }

    // The window's text: a control's contents, a dialog's title.
    void SetText(const QString& text);
    QString GetText() const;
    // The text of the control with this id; empty when there is none.
    QString GetControlText(int id) const;
    void SetIcon(const QIcon& icon, bool bigIcon);

    // On Windows the window's system menu; here the same items form the
    // window's context menu, since the window manager's menu cannot take
    // items of ours. Choosing an item calls OnSysCommand with its id.
    CMenu* GetSystemMenu(bool revert);

    // Runs DoDataExchange: true moves and checks control contents into the
    // members and stops at the first refused field (result false); false
    // fills the controls from the members. While it runs, notifications from
    // this window's controls are dropped.
    bool UpdateData(bool saveAndValidate = true);

    // Binds this handle to a widget (DDX_Control does this for members).
    void Attach(QWidget* widget);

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
    // Deletes the widget if this handle made it.
    void DestroyOwnedWidget();
    void SetOwnedWidget(QWidget* widget);

    QPointer<QWidget> m_hWnd;

private:
    friend void dravik::ui::BuildControls(CWnd&, QWidget&, const dravik::ui::DialogTemplate&);

    std::map<int, std::unique_ptr<CWnd>> m_controls;
    std::unique_ptr<CMenu> m_systemMenu;
    int m_updateDepth = 0;
    bool m_ownsWidget = false;
};

// The items of a window's system menu (see CWnd::GetSystemMenu).
class CMenu {
public:
    explicit CMenu(CWnd& window) : m_window(window) {}
    bool AppendItem(unsigned flags, unsigned id = 0, const QString& text = {});

private:
    CWnd& m_window;
};
