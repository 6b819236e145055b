// Builds a window's controls from its template.

#include "ui/Controls.h"
#include "ui/DialogTemplate.h"
#include "ui/DialogUnits.h"
#include "ui/ResourceLoader.h"
#include "ui/Wnd.h"
#include "ui/qt/Accessibility.h"
#include "ui/qt/CheckBox.h"
#include "ui/qt/Edit.h"
#include "ui/qt/Fonts.h"
#include "ui/qt/GroupBox.h"
#include "ui/qt/Images.h"
#include "ui/qt/ItemList.h"
#include "ui/qt/ListView.h"
#include "ui/qt/Native.h"
#include "ui/qt/UpDown.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <vector>

namespace dravik::ui::qt {

namespace {

// A label shows "&&" as "&" and a single '&' not at all.
QString LabelText(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The '&' is skipped and the character after it is taken as it is: "&File" gives "File"
        // and "A && B" gives "A & B". An '&' at the very end has nothing after it and is kept.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// A picture: an icon at 32 x 32 in the top-left corner, or a bitmap scaled
// to fit the control with its proportions kept, centred. Each is drawn from
// the image that suits the screen's density, so it stays sharp on a screen
// with two device pixels per pixel.
class Picture : public QWidget {
public:
    Picture(QWidget* parent, QIcon picture, QSize natural, bool icon)
        : QWidget(parent), m_picture(std::move(picture)), m_natural(natural), m_icon(icon) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // Without an image or a natural size the control stays blank.
        if (m_picture.isNull() || m_natural.isEmpty()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QRect target;
        if (m_icon) {
            // Never larger than 32 x 32, but cut down on each side to a smaller control: 20 x 40
            // gives a target of 20 x 32.
            target = QRect(QPoint(0, 0), size().boundedTo(QSize(32, 32)));
        } else {
            // A 200 x 100 bitmap in a 100 x 100 control becomes 100 x 50, and centring puts its
            // top at (100 - 50) / 2 = 25.
            const QSize shown = m_natural.scaled(size(), Qt::KeepAspectRatio);
            target = QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                           shown);
        }
        // The image with at least as many pixels as the target has device
        // pixels; a smaller one only when there is none.
        painter.drawPixmap(target,
                           m_picture.pixmap(target.size(), painter.device()->devicePixelRatioF()));
    }

private:
    QIcon m_picture;
    QSize m_natural;
    bool m_icon;
};

// True when at least one bit of `style` is set, so a mask of several bits would match on any one
// of them.
bool Has(const ControlTemplate& control, std::uint32_t style) {
    return (control.style & style) != 0;
}

// What a maker gives back: the control's widget and its handle.
struct Made {
    // Owned by the window, its Qt parent. The handle is owned by this struct until BuildControls
    // registers it.
    QWidget* widget = nullptr;
    std::unique_ptr<CWnd> handle;
    // False overrides the template's tab stop style in SetFocusPolicy.
    bool focusable = true;
};

// What the makers share while one window is built.
struct Building {
    // Notify's callbacks keep this plain pointer, so the target must live as long as the controls
    // can send anything.
    CWnd* target;
    QWidget& window;
    QWidget* previous = nullptr;  // the control made just before
    // Collected here and lowered once all controls exist.
    std::vector<QWidget*> groupBoxes;
};

// Tells `target` that control `id` sent `code`.
auto Notify(CWnd* target, int id, unsigned code) {
    // Captures the three values and not the Building, which is a local of BuildControls and gone
    // by the time a signal arrives.
    return [target, id, code] { target->SendNotify(id, code); };
}

Made MakeButton(const ControlTemplate& control, const QString& text, Building& b) {
    auto* button = new QPushButton(text, &b.window);
    // Enter presses whichever such button has the focus; the template's default button is the one
    // that starts out as the default.
    button->setAutoDefault(true);
    button->setDefault(control.kind == ControlKind::DefPushButton);
    // The button is also the connection's context object, so the connection ends with it.
    QObject::connect(button, &QPushButton::clicked, button,
                     Notify(b.target, control.id, kButtonClicked));
    return {button, std::make_unique<CButton>()};
}

Made MakeCheckBox(const ControlTemplate& control, const QString& text, Building& b) {
    auto* box = new CheckBox(&b.window);
    box->setText(text);
    // `clicked` comes from the user's action and not from setChecked, so changing the state in
    // code sends no notification.
    QObject::connect(box, &QCheckBox::clicked, box, Notify(b.target, control.id, kButtonClicked));
    return {box, std::make_unique<CButton>()};
}

Made MakeGroupBox(const QString& text, Building& b) {
    auto* group = new GroupFrame(text, &b.window);
    b.groupBoxes.push_back(group);
    return {group, std::make_unique<CButton>(), false};
}

Made MakeLabel(const ControlTemplate& control, const QString& text, Building& b) {
    auto* label = new QLabel(LabelText(text), &b.window);
    // Keeps QLabel from taking text that looks like markup for rich text; "<b>" is shown as
    // written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Right wins over centre when both bits are set; with neither, the text is left-aligned.
    const Qt::Alignment horizontal = Has(control, kAlignRight)    ? Qt::AlignRight
                                     : Has(control, kAlignCenter) ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignTop);
    return {label, std::make_unique<CStatic>(), false};
}

// Without kMultiLine this makes a one-line field, where the digits-only style applies; with it, a
// text box, where the scroll styles apply. Both send kEditChanged.
Made MakeEdit(const ControlTemplate& control, Building& b) {
    if (!Has(control, kMultiLine)) {
        auto* line = new EditLine(&b.window);
        line->setReadOnly(Has(control, kReadOnly));
        line->SetDigitsOnly(Has(control, kNumber));
        line->setFrame(Has(control, kBorder));
        // `textChanged` also fires when code changes the text, so SetControlText with a new text
        // notifies the target just as typing does.
        QObject::connect(line, &QLineEdit::textChanged, line,
                         Notify(b.target, control.id, kEditChanged));
        return {line, std::make_unique<CEdit>()};
    }
    auto* box = new EditBox(&b.window);
    box->setReadOnly(Has(control, kReadOnly));
    // setReadOnly sets the interaction flags itself and leaves selection by mouse only, so
    // keyboard selection has to be added after that call.
    if (Has(control, kReadOnly)) {
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    box->setVerticalScrollBarPolicy(Has(control, kVScroll) ? Qt::ScrollBarAlwaysOn
                                                           : Qt::ScrollBarAlwaysOff);
    // Long lines either run on and scroll sideways or wrap at the widget's width, never both.
    box->setLineWrapMode(Has(control, kHScroll) ? QPlainTextEdit::NoWrap
                                                : QPlainTextEdit::WidgetWidth);
    if (!Has(control, kBorder)) {
        box->setFrameShape(QFrame::NoFrame);
    }
    QObject::connect(box, &QPlainTextEdit::textChanged, box,
                     Notify(b.target, control.id, kEditChanged));
    return {box, std::make_unique<CEdit>()};
}

Made MakeListView(const ControlTemplate& control, Building& b) {
    auto* view = new ListView(&b.window);
    view->setSelectionMode(Has(control, kSingleSel) ? QAbstractItemView::SingleSelection
                                                    : QAbstractItemView::ExtendedSelection);
    // The last column keeps its own width instead of filling the rest of the view.
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    // The column header is shown in report style only.
    view->setHeaderHidden(!Has(control, kReport));
    if (!Has(control, kBorder)) {
        view->setFrameShape(QFrame::NoFrame);
    }
    view->onDoubleClick = Notify(b.target, control.id, kDoubleClicked);
    return {view, std::make_unique<CListCtrl>()};
}

Made MakeListBox(const ControlTemplate& control, Building& b) {
    auto* list = new ListBox(&b.window);
    list->sorted = Has(control, kSort);
    // A list box reports selection changes only when its template asks for it; otherwise no
    // callback is set here.
    if (Has(control, kNotify)) {
        list->onSelChange = Notify(b.target, control.id, kListSelectionChanged);
    }
    list->setVerticalScrollBarPolicy(Has(control, kVScroll) ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
    if (!Has(control, kBorder)) {
        list->setFrameShape(QFrame::NoFrame);
    }
    return {list, std::make_unique<CListBox>()};
}

// The template's height includes the dropped-down list; `rect` becomes the
// closed box's.
Made MakeComboBox(const ControlTemplate& control, QRect& rect, Building& b) {
    auto* combo = new ComboBox(&b.window);
    combo->sorted = Has(control, kSort);
    // With a template height of 100, a closed box of 24 and a font height of 16, an item takes 18
    // and the list shows (100 - 24) / 18 = 4 items. `rect` shrinks to 24.
    const int boxHeight = std::min(combo->sizeHint().height(), rect.height());
    const int itemHeight = std::max(1, combo->fontMetrics().height() + 2);
    // A template height with no room for a list gives 0 here, which is raised to one item.
    combo->setMaxVisibleItems(std::max(1, (rect.height() - boxHeight) / itemHeight));
    rect.setHeight(boxHeight);
    return {combo, std::make_unique<CComboBox>()};
}

// Takes the control made just before as buddy; aligned at the buddy's right
// edge it sits inside the buddy's right end, and the buddy gives up the room.
Made MakeUpDown(const ControlTemplate& control, QRect& rect, Building& b) {
    auto* spin = new UpDown(&b.window);
    // Only a one-line edit can be a buddy. If the control before is anything else, or there is
    // none, the up-down stands alone and keeps its template rectangle.
    auto* buddy = Has(control, kAutoBuddy) ? qobject_cast<QLineEdit*>(b.previous) : nullptr;
    if (buddy) {
        spin->SetBuddy(buddy, Has(control, kSetBuddyInt), Has(control, kArrowKeys));
        if (Has(control, kAlignBuddyRight)) {
            // The buddy already has its final pixel geometry, because BuildControls places each
            // control before it makes the next.
            QRect edit = buddy->geometry();
            // At most half of the buddy is taken. An edit at x = 10, 60 wide, with an up-down 11
            // wide shrinks to 49; its right() is then 58, so the up-down covers 59 to 69 and the
            // two together fill the old 60.
            const int width = std::min(rect.width(), edit.width() / 2);
            edit.setWidth(edit.width() - width);
            buddy->setGeometry(edit);
            rect = QRect(edit.right() + 1, edit.top(), width, edit.height());
        }
    }
    // Never takes the focus; with kArrowKeys, the keyboard reaches it through the buddy's event
    // filter.
    return {spin, std::make_unique<CSpinButtonCtrl>(), false};
}

Made MakePicture(const ControlTemplate& control, Building& b) {
    // Every other kind that gets here is drawn as a bitmap, scaled to fit.
    const bool icon = control.kind == ControlKind::Icon;
    auto* picture =
        new Picture(&b.window, IconImages(control.resource), ImageSize(control.resource), icon);
    return {picture, std::make_unique<CStatic>(), false};
}

// `rect` comes in as the template's rectangle in pixels. The combo box and up-down makers change
// it, so the caller must apply it only after this returns.
Made MakeControl(const ControlTemplate& control, QRect& rect, Building& b) {
    const QString text = control.text ? QString::fromUtf8(control.text) : QString();
    switch (control.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
            return MakeButton(control, text, b);
        case ControlKind::CheckBox:
            return MakeCheckBox(control, text, b);
        case ControlKind::GroupBox:
            return MakeGroupBox(text, b);
        case ControlKind::Label:
            return MakeLabel(control, text, b);
        case ControlKind::Edit:
            return MakeEdit(control, b);
        case ControlKind::ListView:
            return MakeListView(control, b);
        case ControlKind::ListBox:
            return MakeListBox(control, b);
        case ControlKind::ComboBox:
            return MakeComboBox(control, rect, b);
        case ControlKind::UpDown:
            return MakeUpDown(control, rect, b);
        case ControlKind::Icon:
        case ControlKind::Bitmap:
            return MakePicture(control, b);
    }
    // Reached only by a kind that none of the cases name.
    return MakePicture(control, b);
}

// Focus: controls that never take it, tab stops in template order, and the
// rest by click only.
void SetFocusPolicy(QWidget* widget, const ControlTemplate& control, bool focusable,
                    QWidget*& previousTabStop) {
    if (!focusable) {
        widget->setFocusPolicy(Qt::NoFocus);
    } else if (Has(control, kTabStop)) {
        widget->setFocusPolicy(Qt::StrongFocus);
        // Each tab stop is linked behind the one before it, which makes a chain in template order;
        // the first has nothing to follow.
        if (previousTabStop) {
            QWidget::setTabOrder(previousTabStop, widget);
        }
        previousTabStop = widget;
    } else {
        widget->setFocusPolicy(Qt::ClickFocus);
    }
}

}  // namespace

}  // namespace dravik::ui::qt

// Creates the controls in template order, and that order matters: it sets the tab order and
// decides which edit an up-down takes as buddy. The owner receives a handle for each control with
// an id of its own, while the window owns the widgets.
void dravik::ui::BuildControls(CWnd& owner, WindowHandle handle, const DialogTemplate& dialog) {
    using namespace dravik::ui::qt;
    InstallAccessibleInterfaces();
    QWidget& window = *WidgetOf(handle);
    const QFont font = DialogFont(dialog);
    // Set before any control is made, so that the children inherit it and the combo box measures
    // its items with it. The dialog units come from the same font, which keeps positions and text
    // in proportion.
    window.setFont(font);
    const DialogUnits units = UnitsOf(font);
    Building building{&owner, window, nullptr, {}};
    QWidget* previousTabStop = nullptr;
    std::vector<QWidget*> widgets;

    for (const ControlTemplate& control : dialog.controls) {
        QRect rect = PixelRect(units, control.x, control.y, control.cx, control.cy);
        Made made = MakeControl(control, rect, building);
        QWidget* widget = made.widget;
        // Must follow MakeControl, which may have changed `rect`.
        widget->setGeometry(rect);
        widget->setEnabled(!Has(control, kDisabled));
        SetFocusPolicy(widget, control, made.focusable, previousTabStop);
        // Controls with kIdStatic cannot be looked up by id, so their handle is dropped at the end
        // of this pass; the widget stays in the window.
        if (control.id != kIdStatic) {
            widget->setObjectName(QStringLiteral("id%1").arg(control.id));
            // Attached before the move, which leaves `made.handle` empty.
            made.handle->Attach(HandleOf(widget));
            owner.RegisterControl(control.id, std::move(made.handle));
        }
        // Set for every control, labels and group boxes included, so an up-down's edit must come
        // directly before it in the template.
        building.previous = widget;
        widgets.push_back(widget);
    }
    // `widgets` has one entry per template control, in the same order.
    NameControls(dialog, widgets);
    // Group boxes are drawn behind the controls they frame.
    for (QWidget* group : building.groupBoxes) {
        // Each call puts a box below all its siblings, so the last group box in the template ends
        // up lowest.
        group->lower();
    }
}
