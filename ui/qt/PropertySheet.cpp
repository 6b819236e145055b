// The property sheet's window on Qt: a tab widget whose tabs ask the sheet
// before they change, and the buttons under it.

#include "ui/PropertySheet.h"

#include "ui/Controls.h"
#include "ui/DialogTemplate.h"
#include "ui/SheetLayout.h"
#include "ui/WinApp.h"
#include "ui/qt/DialogWindow.h"
#include "ui/qt/Fonts.h"
#include "ui/qt/Native.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

using namespace dravik::ui;
using dravik::ui::qt::HandleOf;
using dravik::ui::qt::WidgetOf;

bool CPropertyPage::CreatePageWindow(WindowHandle container) {
    DestroyPageWindow();
    auto* window = new QWidget(WidgetOf(container));
    SetOwnedWindow(HandleOf(window));
    if (!BuildWindow(HandleOf(window))) {
        return false;
    }
    window->move(0, 0);
    window->show();
    m_firstSetActive = true;
    OnInitDialog();
    return true;
}

namespace {

// The area a page window lives in; as large as the largest page.
class PageContainer : public QWidget {
public:
    explicit PageContainer(QSize size) : m_size(size) { setFixedSize(size); }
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
    // Left and Right go to the page beside, Home and End to the first and
    // the last, as on a native tab control.
    void keyPressEvent(QKeyEvent* event) override {
        const int index = event->key() == Qt::Key_Left    ? currentIndex() - 1
                          : event->key() == Qt::Key_Right ? currentIndex() + 1
                          : event->key() == Qt::Key_Home  ? 0
                          : event->key() == Qt::Key_End   ? count() - 1
                                                          : -2;
        if (index == -2 || event->modifiers() != Qt::NoModifier) {
            QTabBar::keyPressEvent(event);
            return;
        }
        if (index >= 0 && index < count() && index != currentIndex()) {
            request(index);
        }
        event->accept();
    }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

class Tabs : public QTabWidget {
public:
    explicit Tabs(QWidget* parent) : QTabWidget(parent), m_bar(new TabBar) { setTabBar(m_bar); }
    TabBar* Bar() const { return m_bar; }
    // Goes a number of pages on; false when it took no step.
    std::function<bool(int)> step;

protected:
    // Ctrl+Tab, Ctrl+PageDown and the like change pages (PageStep).
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if ((event->modifiers() & Qt::ControlModifier) &&
            (tab || key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
            const PageKey page = tab                       ? PageKey::Tab
                                 : key == Qt::Key_PageDown ? PageKey::PageDown
                                                           : PageKey::PageUp;
            if (step(PageStep(page, key == Qt::Key_Backtab))) {
                event->accept();
                return;
            }
        }
        QTabWidget::keyPressEvent(event);
    }

private:
    TabBar* m_bar;
};

// Apply keeps in mind where the focus came from when a click gave Apply the
// focus, so that it can go back there once Apply has done its work. Focus
// that came by the keyboard, or a key pressed on Apply, makes Apply itself
// the control that had it.
class ApplyButton : public QPushButton {
public:
    ApplyButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
        QObject::connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget* old, QWidget* now) {
                             if (now == this) {
                                 m_before = m_byClick ? old : nullptr;
                             }
                         });
    }
    QWidget* Before() const { return m_before; }

protected:
    // Runs before QApplication::focusChanged names the widget it came from.
    void focusInEvent(QFocusEvent* event) override {
        m_byClick = event->reason() == Qt::MouseFocusReason;
        QPushButton::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        m_before = nullptr;
        QPushButton::focusOutEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        m_before = nullptr;
        QPushButton::keyPressEvent(event);
    }

private:
    bool m_byClick = false;
    QPointer<QWidget> m_before;
};

}  // namespace

class CPropertySheet::Window : public QDialog {
public:
    Window(CPropertySheet& sheet, QWidget* owner) : QDialog(owner), m_sheet(sheet) {
        qt::SetDialogWindowFlags(this);
    }
    void reject() override { m_sheet.PressButton(kSheetCancel); }
    bool focusNextPrevChild(bool next) override;

    // Create's steps: the tabs with a page area each, the buttons under
    // them, and the wiring that lets the current page refuse a tab change.
    QRect MakeTabs(bool& anyHelp);
    int MakeButtons(const QRect& tabs, bool help);
    void WireTabs();

    Tabs* tabs = nullptr;
    ApplyButton* apply = nullptr;
    QPushButton* help = nullptr;
    bool switching = false;  // the program is changing the current tab

private:
    CPropertySheet& m_sheet;
};

bool CPropertySheet::MakeWindow(CWnd* owner) {
    m_window = new Window(*this, WidgetOf(AfxModalOwner(owner)));
    SetOwnedWindow(HandleOf(m_window));
    m_window->setWindowTitle(qt::FromUtf8(m_caption));

    const DialogTemplate* first = m_pages.front()->GetTemplate();
    m_window->setFont(qt::DialogFont(first ? first->fontPoints : 8));
    const DialogUnits units = qt::UnitsOf(m_window->font());

    bool anyHelp = false;
    const QRect tabs = m_window->MakeTabs(anyHelp);
    const int bottom = m_window->MakeButtons(tabs, anyHelp);
    m_window->setFixedSize(tabs.right() + 1 + units.X(kSheetMargin),
                           bottom + units.Y(kSheetMargin));
    m_window->WireTabs();
    return true;
}

// The tab widget, a page area as large as the largest page on each tab, at
// the window's margin; returns its rectangle.
QRect CPropertySheet::Window::MakeTabs(bool& anyHelp) {
    QSize area;
    for (CPropertyPage* page : m_sheet.m_pages) {
        if (const DialogTemplate* t = page->GetTemplate()) {
            area = area.expandedTo(qt::PixelSize(qt::UnitsOf(qt::DialogFont(*t)), t->cx, t->cy));
        }
    }
    tabs = new Tabs(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    for (CPropertyPage* page : m_sheet.m_pages) {
        auto* container = new PageContainer(area);
        m_sheet.m_pageAreas.push_back(HandleOf(container));
        tabs->addTab(container, qt::FromUtf8(page->GetCaption()));
        anyHelp = anyHelp || (page->m_psp.dwFlags & kPageHasHelp);
    }
    const DialogUnits units = qt::UnitsOf(font());
    tabs->setGeometry(
        QRect(QPoint(units.X(kSheetMargin), units.Y(kSheetMargin)), tabs->sizeHint()));
    return tabs->geometry();
}

// OK, Cancel, Apply (disabled until a page is changed) and Help when asked
// for, right-aligned under the tabs; returns their bottom edge.
int CPropertySheet::Window::MakeButtons(const QRect& tabRect, bool withHelp) {
    const std::span<const SheetButton> buttons = SheetButtons(withHelp);
    const DialogUnits units = qt::UnitsOf(font());
    const int buttonWidth = units.X(kSheetButtonWidth);
    const int buttonHeight = units.Y(kSheetButtonHeight);
    const int gap = units.X(kSheetButtonGap);
    const int top = tabRect.bottom() + 1 + units.Y(kSheetMargin);
    int x = FirstSheetButtonLeft(tabRect.right() + 1, static_cast<int>(buttons.size()), buttonWidth,
                                 gap);
    for (const SheetButton& entry : buttons) {
        const QString text = QString::fromUtf8(entry.text);
        auto* button =
            entry.id == kIdApplyNow ? new ApplyButton(text, this) : new QPushButton(text, this);
        button->setGeometry(x, top, buttonWidth, buttonHeight);
        button->setObjectName(QStringLiteral("id%1").arg(entry.id));
        button->setAutoDefault(true);
        x += buttonWidth + gap;
        auto handle = std::make_unique<CButton>();
        handle->Attach(HandleOf(button));
        m_sheet.RegisterControl(entry.id, std::move(handle));
        if (const int press = entry.press) {
            CPropertySheet* sheet = &m_sheet;
            QObject::connect(button, &QPushButton::clicked, button,
                             [sheet, press] { sheet->PressButton(press); });
        }
        if (entry.id == kIdOk) {
            button->setDefault(true);
        } else if (entry.id == kIdApplyNow) {
            apply = static_cast<ApplyButton*>(button);
            button->setEnabled(false);
        } else if (entry.id == kIdHelp) {
            help = button;
        }
    }
    return top + buttonHeight;
}

void CPropertySheet::Window::WireTabs() {
    CPropertySheet* sheet = &m_sheet;
    tabs->Bar()->request = [sheet](int index) { sheet->SetActivePage(index); };
    tabs->step = [sheet](int step) { return sheet->StepPage(step); };
    QObject::connect(tabs, &QTabWidget::currentChanged, this, [this, sheet](int index) {
        // A change that did not come through the tab bar's request.
        if (switching || index == sheet->m_active) {
            return;
        }
        switching = true;
        tabs->setCurrentIndex(sheet->m_active);
        switching = false;
        sheet->SetActivePage(index);
    });
}

// Tab and Shift+Tab go round the sheet as on a native one: the page's
// controls, the buttons, then the tab strip, and the page again. Qt's chain
// has the tab strip first, and each page's controls last, as it is made.
bool CPropertySheet::Window::focusNextPrevChild(bool next) {
    QTabBar* strip = tabs->tabBar();
    const auto stop = [this, strip](QWidget* widget) {
        return widget != strip && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
               widget->isEnabled() && widget->isVisibleTo(this);
    };
    std::vector<QWidget*> stops;
    std::size_t afterButtons = 0;
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        if (stop(widget)) {
            stops.push_back(widget);
            if (widget->parentWidget() == this && qobject_cast<QPushButton*>(widget)) {
                afterButtons = stops.size();
            }
        }
    }
    stops.insert(stops.begin() + static_cast<std::ptrdiff_t>(afterButtons), strip);
    const auto at = std::find(stops.begin(), stops.end(), QApplication::focusWidget());
    if (at == stops.end()) {
        return QDialog::focusNextPrevChild(next);
    }
    const std::size_t here = static_cast<std::size_t>(at - stops.begin());
    const std::size_t count = stops.size();
    stops[(here + (next ? 1 : count - 1)) % count]->setFocus(next ? Qt::TabFocusReason
                                                                  : Qt::BacktabFocusReason);
    return true;
}

void CPropertySheet::ShowTab(int index, bool help) {
    m_window->switching = true;
    m_window->tabs->setCurrentIndex(index);
    m_window->switching = false;
    if (m_window->help) {
        m_window->help->setEnabled(help);
    }
}

void CPropertySheet::SetApplyEnabled(bool enabled) {
    if (m_window->apply) {
        m_window->apply->setEnabled(enabled);
    }
}

WindowHandle CPropertySheet::FocusBeforeApply() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus == m_window->apply) {
        focus = m_window->apply->Before();
    }
    return focus && m_window->isAncestorOf(focus) ? HandleOf(focus) : nullptr;
}

void CPropertySheet::EndDialog(int result) {
    if (m_window) {
        m_window->done(result);
    }
}
