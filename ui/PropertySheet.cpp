#include "ui/PropertySheet.h"

#include "ui/Controls.h"
#include "ui/DialogTemplate.h"
#include "ui/DialogUnits.h"
#include "ui/ResourceLoader.h"
#include "ui/Services.h"
#include "ui/Widgets.h"
#include "ui/WinApp.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <functional>

using namespace dravik::ui;

// The page.

CPropertyPage::CPropertyPage(unsigned templateId, unsigned captionId)
    : CDialog(templateId), m_captionId(captionId) {
    m_psp.dwFlags = kPageHasHelp;
}

CPropertyPage::CPropertyPage(const dravik::ui::DialogTemplate& page) : CDialog(page) {
    m_psp.dwFlags = kPageHasHelp;
}

CPropertyPage::~CPropertyPage() {
    DestroyPageWindow();
}

void CPropertyPage::SetModified(bool changed) {
    m_modified = changed;
    if (m_pSheet) {
        m_pSheet->PageChanged();
    }
}

QString CPropertyPage::GetCaption() const {
    if (m_captionId != 0) {
        return dravik::ui::LoadStringResource(static_cast<int>(m_captionId));
    }
    const dravik::ui::DialogTemplate* page = GetTemplate();
    return page && page->caption ? QString::fromUtf8(page->caption) : QString();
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

bool CPropertyPage::CreatePageWindow(QWidget* container) {
    DestroyPageWindow();
    auto* window = new QWidget(container);
    SetOwnedWidget(window);
    if (!BuildWindow(window)) {
        return false;
    }
    window->move(0, 0);
    window->show();
    m_firstSetActive = true;
    OnInitDialog();
    return true;
}

void CPropertyPage::DestroyPageWindow() {
    DestroyOwnedWidget();
    m_firstSetActive = true;
    m_modified = false;
}

// The sheet's window.

namespace {

// The area a page window lives in; as large as the largest page.
class PageArea : public QWidget {
public:
    PageArea(QSize size) : m_size(size) { setFixedSize(size); }
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

// A tab bar that asks before it changes tabs, so the current page can
// refuse being left before anything else is shown.
class TabBar : public QTabBar {
public:
    std::function<void(int)> request;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int index = tabAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
            event->accept();
            request(index);
            return;
        }
        QTabBar::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? +1 : 0;
        if (step != 0) {
            const int index = currentIndex() + step;
            if (index >= 0 && index < count()) {
                request(index);
            }
            event->accept();
            return;
        }
        QTabBar::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

class Tabs : public QTabWidget {
public:
    explicit Tabs(QWidget* parent) : QTabWidget(parent), m_bar(new TabBar) { setTabBar(m_bar); }
    TabBar* Bar() const { return m_bar; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool control = event->modifiers() & Qt::ControlModifier;
        int step = 0;
        if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown)) {
            step = +1;
        } else if (control && (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp)) {
            step = -1;
        }
        if (step != 0 && count() > 0) {
            m_bar->request((currentIndex() + step + count()) % count());
            event->accept();
            return;
        }
        QTabWidget::keyPressEvent(event);
    }

private:
    TabBar* m_bar;
};

}  // namespace

class CPropertySheet::Window : public QDialog {
public:
    Window(CPropertySheet& sheet, QWidget* owner) : QDialog(owner), m_sheet(sheet) {
        dravik::ui::detail::SetDialogWindowFlags(this);
    }
    void reject() override { m_sheet.PressButton(kSheetCancel); }

    Tabs* tabs = nullptr;
    QPushButton* apply = nullptr;
    QPushButton* help = nullptr;
    bool switching = false;  // the program is changing the current tab

private:
    CPropertySheet& m_sheet;
};

CPropertySheet::CPropertySheet(const QString& caption, CWnd* parent, unsigned selectPage)
    : m_caption(caption), m_pParentWnd(parent), m_startPage(selectPage) {}

CPropertySheet::~CPropertySheet() {
    // The pages, members of the derived sheet, are already gone and have
    // taken their windows with them.
    m_containers.clear();
    m_window = nullptr;
    DestroyOwnedWidget();
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    page->m_pSheet = this;
    m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

bool CPropertySheet::Create(CWnd* parent) {
    DestroyWindow();
    if (m_pages.empty()) {
        return false;
    }
    m_window = new Window(*this, AfxModalOwner(parent ? parent : m_pParentWnd));
    SetOwnedWidget(m_window);
    m_window->setWindowTitle(m_caption);

    const dravik::ui::DialogTemplate* first = m_pages.front()->GetTemplate();
    const QFont font = dravik::ui::DialogFont(first ? first->fontPoints : 8);
    m_window->setFont(font);
    const dravik::ui::DialogUnits units(font);

    bool anyHelp = false;
    const QRect tabs = MakeTabs(font, anyHelp);
    const int bottom = MakeButtons(tabs, anyHelp);
    m_window->setFixedSize(tabs.right() + 1 + units.X(7), bottom + units.Y(7));
    WireTabs();

    const int start = std::min<int>(static_cast<int>(m_startPage), GetPageCount() - 1);
    ShowPage(start);
    if (CPropertyPage* page = GetActivePage()) {
        page->FocusFirstTabStop();
    }
    return true;
}

// The tab widget, a page area as large as the largest page on each tab, at
// the window's margin; returns its rectangle.
QRect CPropertySheet::MakeTabs(const QFont& font, bool& anyHelp) {
    QSize area;
    for (CPropertyPage* page : m_pages) {
        if (const dravik::ui::DialogTemplate* t = page->GetTemplate()) {
            const dravik::ui::DialogUnits pageUnits(dravik::ui::DialogFont(*t));
            area = area.expandedTo(pageUnits.Size(t->cx, t->cy));
        }
    }
    auto* tabs = new Tabs(m_window);
    m_window->tabs = tabs;
    tabs->setObjectName(QStringLiteral("tabs"));
    for (CPropertyPage* page : m_pages) {
        auto* container = new PageArea(area);
        m_containers.push_back(container);
        tabs->addTab(container, page->GetCaption());
        anyHelp = anyHelp || (page->m_psp.dwFlags & kPageHasHelp);
    }
    const dravik::ui::DialogUnits units(font);
    tabs->setGeometry(QRect(QPoint(units.X(7), units.Y(7)), tabs->sizeHint()));
    return tabs->geometry();
}

// OK, Cancel, Apply (disabled until a page is changed) and Help when asked
// for, right-aligned under the tabs; returns their bottom edge.
int CPropertySheet::MakeButtons(const QRect& tabs, bool help) {
    struct ButtonEntry {
        int id;
        const char* text;
        int press;
    };
    std::vector<ButtonEntry> buttons{{kIdOk, "OK", kSheetOk},
                                     {kIdCancel, "Cancel", kSheetCancel},
                                     {kIdApplyNow, "&Apply", kSheetApplyNow}};
    if (help) {
        buttons.push_back({kIdHelp, "Help", 0});
    }
    const dravik::ui::DialogUnits units(m_window->font());
    const int buttonWidth = units.X(50);
    const int buttonHeight = units.Y(14);
    const int gap = units.X(4);
    const int top = tabs.bottom() + 1 + units.Y(7);
    int x = tabs.right() + 1 - static_cast<int>(buttons.size()) * buttonWidth -
            (static_cast<int>(buttons.size()) - 1) * gap;
    for (const ButtonEntry& entry : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(entry.text), m_window);
        button->setGeometry(x, top, buttonWidth, buttonHeight);
        button->setObjectName(QStringLiteral("id%1").arg(entry.id));
        button->setAutoDefault(true);
        x += buttonWidth + gap;
        auto handle = std::make_unique<CButton>();
        handle->Attach(button);
        RegisterControl(entry.id, std::move(handle));
        if (const int press = entry.press) {
            QObject::connect(button, &QPushButton::clicked, button,
                             [this, press] { PressButton(press); });
        }
        if (entry.id == kIdOk) {
            button->setDefault(true);
        } else if (entry.id == kIdApplyNow) {
            m_window->apply = button;
            button->setEnabled(false);
        } else if (entry.id == kIdHelp) {
            m_window->help = button;
        }
    }
    return top + buttonHeight;
}

void CPropertySheet::WireTabs() {
    m_window->tabs->Bar()->request = [this](int index) { SetActivePage(index); };
    QObject::connect(m_window->tabs, &QTabWidget::currentChanged, m_window, [this](int index) {
        // A change that did not come through the tab bar's request.
        if (!m_window || m_window->switching || index == m_active) {
            return;
        }
        const int wanted = index;
        {
            m_window->switching = true;
            m_window->tabs->setCurrentIndex(m_active);
            m_window->switching = false;
        }
        SetActivePage(wanted);
    });
}

void CPropertySheet::ShowPage(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page || !m_window) {
        return;
    }
    if (!page->GetSafeHwnd()) {
        page->CreatePageWindow(m_containers[index]);
    }
    m_active = index;
    m_window->switching = true;
    m_window->tabs->setCurrentIndex(index);
    m_window->switching = false;
    if (m_window->help) {
        m_window->help->setEnabled(page->m_psp.dwFlags & kPageHasHelp);
    }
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
    if (m_window && m_window->apply) {
        const bool any = std::any_of(m_pages.begin(), m_pages.end(),
                                     [](const CPropertyPage* page) { return page->m_modified; });
        m_window->apply->setEnabled(any);
    }
}

bool CPropertySheet::Apply() {
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive()) {
        return false;
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[i];
        if (page->GetSafeHwnd() && !page->OnApply()) {
            if (i != m_active) {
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
        case kSheetApplyNow:
            return Apply();
        case kSheetCancel:
            Cancel();
            return true;
        default:
            return false;
    }
}

void CPropertySheet::EndDialog(int result) {
    if (m_window) {
        m_window->done(result);
    }
}

int CPropertySheet::DoModal() {
    if (!Create()) {
        return -1;
    }
    m_window->setWindowModality(Qt::ApplicationModal);
    const int result = m_window->exec();
    QWidget* owner = m_window->parentWidget();
    DestroyWindow();
    dravik::ui::ActivateOwner(owner);
    return result;
}

void CPropertySheet::DestroyWindow() {
    for (CPropertyPage* page : m_pages) {
        page->DestroyPageWindow();
    }
    m_containers.clear();
    m_window = nullptr;
    m_active = -1;
    DestroyOwnedWidget();
}
