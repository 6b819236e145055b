#pragma once

#include "ui/Dialog.h"

#include <string>
#include <vector>

class CPropertySheet;

// One page of a property sheet, built from a page template whose caption is
// the tab's text. Its window is made the first time the page is shown.
class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(unsigned templateId, unsigned captionId = 0);
    explicit CPropertyPage(const dravik::ui::DialogTemplate& page);
    ~CPropertyPage() override;

    // Marks the page as changed (enables the sheet's Apply) or unchanged.
    void SetModified(bool changed = true);
    // The tab's text: the caption string if one was given, else the
    // template's caption ("&&" shows as '&').
    std::string GetCaption() const;

    // Each showing: the base runs UpdateData(false), except at the first
    // showing, whose OnInitDialog has just done it; returns true.
    virtual bool OnSetActive();
    // Leaving: the base runs UpdateData(true); false keeps the page shown.
    virtual bool OnKillActive();
    // OK and Apply: the base calls OnOK and returns true.
    virtual bool OnApply();
    // The base does nothing (the sheet, not the page, closes).
    void OnOK() override;
    // Cancel: the base does nothing.
    void OnCancel() override;

    // The page's descriptor; kPageHasHelp asks the sheet for a Help button.
    struct PageDescriptor {
        unsigned dwFlags = 0;
    } m_psp;

private:
    friend class CPropertySheet;
    // Makes the page's window inside `container` (backend).
    bool CreatePageWindow(dravik::ui::WindowHandle container);
    void DestroyPageWindow();

    CPropertySheet* m_pSheet = nullptr;
    unsigned m_captionId = 0;
    bool m_firstSetActive = true;
    bool m_modified = false;
};

namespace dravik::ui {
// The buttons PressButton presses.
inline constexpr int kSheetOk = 1;
inline constexpr int kSheetCancel = 2;
inline constexpr int kSheetApplyNow = 3;
}  // namespace dravik::ui

// A modal property sheet: pages as tabs in the order added, and the buttons
// OK, Cancel and Apply (and Help when a page asks for it).
//
// Leaving a page calls its OnKillActive; false keeps it. OK and Apply first
// let the current page refuse being left, then call OnApply on every page
// whose window exists, in page order; OK then closes. Cancel, Esc and the
// close box apply nothing. After Apply the focus goes back to the control
// that had it when Apply was pressed (clicked, or its Alt key), or to OK
// when it was Apply's own (Space or Enter there).
class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(std::string caption, CWnd* parent = nullptr, unsigned selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    // Shows another page (the current one may refuse being left).
    bool SetActivePage(int index);

    virtual int DoModal();
    // Makes and shows the window without a modal loop (tests, pictures).
    bool Create(CWnd* parent = nullptr);
    void DestroyWindow();
    void EndDialog(int result);
    // Acts as if the user pressed the button.
    bool PressButton(int button);

    const std::string& GetCaption() const { return m_caption; }

private:
    friend class CPropertyPage;
    // The sheet's window, which the backend defines: the tabs with a page
    // area each, and the buttons under them.
    class Window;
    void PageChanged();
    void ShowPage(int index);
    bool Apply();
    void Cancel();
    void ReturnFocusAfterApply(dravik::ui::WindowHandle before);
    // Goes `step` pages on, round from the last to the first; false when
    // there is no step to take.
    bool StepPage(int step);
    // The area page `index` is shown in.
    dravik::ui::WindowHandle PageArea(int index) const;
    // Backend: makes the sheet's window with its tabs, page areas and
    // buttons, owned by `owner`'s window; brings a tab to the front and
    // enables Help as its page asks; enables Apply.
    bool MakeWindow(CWnd* owner);
    void ShowTab(int index, bool help);
    void SetApplyEnabled(bool enabled);
    // Backend: the control in the sheet that had the focus when Apply was
    // pressed; null when Apply had it itself, or nothing in the sheet did.
    dravik::ui::WindowHandle FocusBeforeApply() const;

    std::string m_caption;
    CWnd* m_pParentWnd;
    unsigned m_startPage;
    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    Window* m_window = nullptr;
    // One per page, made with the window.
    std::vector<dravik::ui::WindowHandle> m_pageAreas;
};
