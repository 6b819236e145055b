#pragma once

#include "ui/Wnd.h"

namespace dravik::ui {
struct DialogTemplate;
}

// A dialog built from a template. DoModal makes its window, runs
// OnInitDialog, shows it modally and returns the result EndDialog gave;
// the window is destroyed before DoModal returns. Enter presses the default
// button, Esc and the close box call OnCancel; the buttons with ids kIdOk and
// kIdCancel call OnOK and OnCancel.
class CDialog : public CWnd {
public:
    explicit CDialog(unsigned templateId, CWnd* parent = nullptr);
    // A dialog whose template is not among the application's resources.
    explicit CDialog(const dravik::ui::DialogTemplate& dialog, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual int DoModal();
    // Makes the window without running a modal loop (for tests and
    // pictures); DestroyWindow or the destructor removes it.
    bool Create(CWnd* parent = nullptr);
    void DestroyWindow();
    void EndDialog(int result);

    const dravik::ui::DialogTemplate* GetTemplate() const;

    // The base runs UpdateData(false) and returns true: the focus then goes
    // to the first control with a tab stop.
    virtual bool OnInitDialog();
    // The base runs UpdateData(true) and ends the dialog with kIdOk when it
    // succeeds.
    virtual void OnOK();
    // The base ends the dialog with kIdCancel.
    virtual void OnCancel();

protected:
    const MessageMap* GetMessageMap() const override;
    // Builds the controls into `window` and sizes it to the template.
    bool BuildWindow(dravik::ui::WindowHandle window);
    void FocusFirstTabStop();

    unsigned m_templateId;
    const dravik::ui::DialogTemplate* m_pTemplate = nullptr;
    CWnd* m_pParentWnd;

private:
    // Backend: makes the dialog's top-level window, owned by the parent's;
    // the window runs InitWindow as soon as it exists.
    bool MakeWindow(const dravik::ui::DialogTemplate& dialog);
    // The new window's first steps: it becomes the dialog's own, takes its
    // controls and runs OnInitDialog, which may leave the focus to the layer.
    void InitWindow(dravik::ui::WindowHandle window);
};
