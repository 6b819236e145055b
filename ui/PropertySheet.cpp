// The property sheet's protocol: which page is shown, who may refuse being
// left, what OK, Apply and Cancel do. The backend builds the window
// (ui/qt/PropertySheet.cpp, ui/win32/PropertySheet.cpp).

#include "ui/PropertySheet.h"

#include "ui/ControlState.h"
#include "ui/DialogTemplate.h"
#include "ui/Modal.h"
#include "ui/ResourceLoader.h"
#include "ui/WindowRef.h"

#include <algorithm>

using namespace dravik::ui;

// The page.

CPropertyPage::CPropertyPage(unsigned templateId, unsigned captionId)
    : CDialog(templateId), m_captionId(captionId) {
    // Help is on unless the page clears this flag; ShowPage reads it at each showing, so a later
    // change takes effect then.
    m_psp.dwFlags = kPageHasHelp;
}

CPropertyPage::CPropertyPage(const dravik::ui::DialogTemplate& page) : CDialog(page) {
    m_psp.dwFlags = kPageHasHelp;
}

CPropertyPage::~CPropertyPage() {
    DestroyPageWindow();
}

// A flag set before Create is lost: Create starts with DestroyWindow, which resets each page.
void CPropertyPage::SetModified(bool changed) {
    m_modified = changed;
    if (m_pSheet) {
        m_pSheet->PageChanged();
    }
}

std::string CPropertyPage::GetCaption() const {
    // A caption id whose string is missing gives an empty text; the template's caption is not
    // tried then.
    if (m_captionId != 0) {
        return dravik::ui::LoadStringResource(static_cast<int>(m_captionId));
    }
    const dravik::ui::DialogTemplate* page = GetTemplate();
    return page && page->caption ? std::string(page->caption) : std::string();
}

bool CPropertyPage::OnSetActive() {
    if (m_firstSetActive) {
        m_firstSetActive = false;
    } else {
        UpdateData(false);
    }
    return true;
}

bool CPropertyPage::OnKillActive() {
    return UpdateData(true);
}

bool CPropertyPage::OnApply() {
    OnOK();
    return true;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

void CPropertyPage::DestroyPageWindow() {
    DestroyOwnedWindow();
    // The next window is initialised afresh, so its first showing must skip UpdateData(false)
    // again.
    m_firstSetActive = true;
    m_modified = false;
}

// The sheet.

CPropertySheet::CPropertySheet(std::string caption, CWnd* parent, unsigned selectPage)
    : m_caption(std::move(caption)), m_pParentWnd(parent), m_startPage(selectPage) {}

CPropertySheet::~CPropertySheet() {
    // The pages, members of the derived sheet, are already gone and have
    // taken their windows with them.
    m_window = nullptr;
    // Not DestroyWindow(), which would walk m_pages and reach pages already destroyed.
    DestroyOwnedWindow();
}

// The sheet stores only the pointer and does not delete the page, which must stay alive while the
// sheet uses it.
void CPropertySheet::AddPage(CPropertyPage* page) {
    page->m_pSheet = this;
    m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

// Shows a page without asking the current one, so SetActivePage and Apply run OnKillActive first.
// A page's window is made here at its first showing, and m_active is set before OnSetActive so
// that the page finds itself active there.
void CPropertySheet::ShowPage(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page || !m_window) {
        return;
    }
    if (!page->GetSafeHwnd()) {
        page->CreatePageWindow(PageArea(index));
    }
    m_active = index;
    ShowTab(index, page->m_psp.dwFlags & kPageHasHelp);
    page->OnSetActive();
}

bool CPropertySheet::SetActivePage(int index) {
    if (!GetPage(index)) {
        return false;
    }
    if (!m_window) {
        m_startPage = static_cast<unsigned>(index);
        return true;
    }
    if (index == m_active) {
        return true;
    }
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive()) {
        return false;
    }
    ShowPage(index);
    return true;
}

void CPropertySheet::PageChanged() {
    if (m_window) {
        SetApplyEnabled(std::any_of(m_pages.begin(), m_pages.end(),
                                    [](const CPropertyPage* page) { return page->m_modified; }));
    }
}

// The current page must agree to be left, then each page with a window gets OnApply in order until
// one refuses. With three open pages, if page 1 refuses, page 0 has already applied and is not
// undone, page 2 is not asked, and page 1 is brought to the front. The changed flags are cleared
// only when none refuses.
bool CPropertySheet::Apply() {
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive()) {
        return false;
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[i];
        if (page->GetSafeHwnd() && !page->OnApply()) {
            if (i != m_active) {
                // ShowPage, not SetActivePage, which would run the current page's OnKillActive a
                // second time.
                ShowPage(i);
            }
            return false;
        }
    }
    for (CPropertyPage* page : m_pages) {
        page->m_modified = false;
    }
    PageChanged();
    return true;
}

// Apply, disabled once it has saved, can keep no focus; the keys go on to
// where the player was, so that what is typed next lands in the field the
// player chose and nowhere else. The dialog manager's way of focusing an
// edit selects its text, on both backends.
void CPropertySheet::ReturnFocusAfterApply(WindowHandle before) {
    const CWnd* ok = GetDlgItem(kIdOk);
    backend::FocusControl(before ? before : ok ? ok->GetSafeHwnd() : nullptr, true);
}

void CPropertySheet::Cancel() {
    for (CPropertyPage* page : m_pages) {
        if (page->GetSafeHwnd()) {
            page->OnCancel();
        }
    }
    EndDialog(kIdCancel);
}

bool CPropertySheet::PressButton(int button) {
    if (!m_window) {
        return false;
    }
    switch (button) {
        case kSheetOk:
            if (!Apply()) {
                return false;
            }
            EndDialog(kIdOk);
            return true;
        case kSheetApplyNow: {
            // Asked first: the pages' message boxes move the focus.
            const WindowHandle before = FocusBeforeApply();
            if (!Apply()) {
                return false;
            }
            ReturnFocusAfterApply(before);
            return true;
        }
        case kSheetCancel:
            Cancel();
            return true;
        default:
            return false;
    }
}

bool CPropertySheet::Create(CWnd* parent) {
    DestroyWindow();
    if (m_pages.empty() || !MakeWindow(parent ? parent : m_pParentWnd)) {
        return false;
    }
    // A start page past the end becomes the last one: 5 with three pages shows page 2.
    ShowPage(std::min<int>(static_cast<int>(m_startPage), GetPageCount() - 1));
    backend::ShowCreatedWindow(GetSafeHwnd());
    if (CPropertyPage* page = GetActivePage()) {
        page->FocusFirstTabStop();
    }
    return true;
}

WindowHandle CPropertySheet::PageArea(int index) const {
    return m_window && index >= 0 && index < static_cast<int>(m_pageAreas.size())
               ? m_pageAreas[static_cast<std::size_t>(index)]
               : nullptr;
}

bool CPropertySheet::StepPage(int step) {
    const int count = GetPageCount();
    if (step == 0 || count == 0) {
        return false;
    }
    // Adding count keeps a step back from going negative: with three pages, -1 from page 0 gives
    // 2, and +1 from page 2 gives 0. The method returns true even if the current page refuses to
    // be left.
    SetActivePage((m_active + step + count) % count);
    return true;
}

int CPropertySheet::DoModal() {
    return ShowModal(*this);
}

// Page windows go before the sheet's window that contains them. m_pages is kept, so Create can
// build everything again; until then m_active of -1 makes GetActivePage return null.
void CPropertySheet::DestroyWindow() {
    for (CPropertyPage* page : m_pages) {
        page->DestroyPageWindow();
    }
    m_window = nullptr;
    m_pageAreas.clear();
    m_active = -1;
    DestroyOwnedWindow();
}
