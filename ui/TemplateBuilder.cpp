// Builds a window's controls from its template.

#include "ui/Controls.h"
#include "ui/DialogTemplate.h"
#include "ui/DialogUnits.h"
#include "ui/ResourceLoader.h"
#include "ui/Widgets.h"
#include "ui/Wnd.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <vector>

namespace dravik::ui {

namespace {

using namespace detail;

// A label shows "&&" as "&" and a single '&' not at all.
QString LabelText(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after an '&' is copied as it stands, so the second of a pair is not read
        // as another marker: "R&&D &x" gives "R&D x". An '&' that ends the text has nothing to
        // mark and is kept.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// A picture: an icon at its natural size, or a bitmap scaled to fit the
// control with its proportions kept, centred.
class Picture : public QWidget {
public:
    Picture(QWidget* parent, QPixmap pixmap, bool icon)
        : QWidget(parent), m_pixmap(std::move(pixmap)), m_icon(icon) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // With a null pixmap the control stays in the layout but paints nothing.
        if (m_pixmap.isNull()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QSize size = m_pixmap.size().scaled(this->size(), Qt::KeepAspectRatio);
        if (m_icon) {
            // The scaling above can also enlarge, so an icon is held to 32 pixels each way. It
            // shrinks in a smaller control, and it sits at the top left instead of being centred.
            size = size.boundedTo(QSize(32, 32));
            painter.drawPixmap(QRect(QPoint(0, 0), size), m_pixmap);
            return;
        }
        // A 100x50 bitmap in a 60x60 control is scaled to 60x30 and starts at (0, 15).
        const QPoint origin((width() - size.width()) / 2, (height() - size.height()) / 2);
        painter.drawPixmap(QRect(origin, size), m_pixmap);
    }

private:
    QPixmap m_pixmap;
    bool m_icon;
};

// True as soon as one of the bits in `style` is set, so a mask of several bits matches on a part
// of them.
bool Has(const ControlTemplate& control, std::uint32_t style) {
    return (control.style & style) != 0;
}

}  // namespace

// Makes one widget per template entry, in template order. The switch creates the widget, connects
// its signals to the owner's SendNotify and picks the handle class that GetDlgItem<T> later
// checks; the code after the switch does what all kinds share: geometry, enabling, focus and
// registration. The order of the entries matters, since it decides the Tab order and which edit an
// up-down control belongs to.
void BuildControls(CWnd& owner, QWidget& window, const DialogTemplate& dialog) {
    const QFont font = DialogFont(dialog);
    // Set before any control exists: children take their font from the window, and the combo box
    // below measures itself with it. The dialog units come from the same font, so that positions
    // and text scale together.
    window.setFont(font);
    const DialogUnits units(font);
    // The connections below keep this raw pointer, so the owner must stay alive as long as the
    // controls can signal.
    CWnd* target = &owner;

    QWidget* previous = nullptr;
    QWidget* previousTabStop = nullptr;
    std::vector<QWidget*> groupBoxes;

    for (const ControlTemplate& control : dialog.controls) {
        const QString text = control.text ? QString::fromUtf8(control.text) : QString();
        const int id = control.id;
        QRect rect = units.Rect(control.x, control.y, control.cx, control.cy);
        QWidget* widget = nullptr;
        std::unique_ptr<CWnd> handle;
        // Cleared by the kinds that must not take the focus; it outweighs kTabStop further down.
        bool focusable = true;

        switch (control.kind) {
            case ControlKind::PushButton:
            case ControlKind::DefPushButton: {
                auto* button = new QPushButton(text, &window);
                // In a QDialog an auto-default button becomes the default while it has the focus,
                // so Enter presses it. setDefault marks the button Enter presses otherwise.
                button->setAutoDefault(true);
                button->setDefault(control.kind == ControlKind::DefPushButton);
                QObject::connect(button, &QPushButton::clicked, button,
                                 [target, id] { target->SendNotify(id, BN_CLICKED); });
                widget = button;
                handle = std::make_unique<CButton>();
                break;
            }
            case ControlKind::CheckBox: {
                auto* box = new CheckBox(&window);
                box->setText(text);
                // Unlike toggled, clicked is not emitted when code calls setChecked, so only the
                // user's clicks are reported.
                QObject::connect(box, &QCheckBox::clicked, box,
                                 [target, id] { target->SendNotify(id, BN_CLICKED); });
                widget = box;
                handle = std::make_unique<CButton>();
                break;
            }
            case ControlKind::GroupBox: {
                auto* group = new GroupFrame(text, &window);
                groupBoxes.push_back(group);
                widget = group;
                handle = std::make_unique<CButton>();
                focusable = false;
                break;
            }
            case ControlKind::Label: {
                auto* label = new QLabel(LabelText(text), &window);
                // Without this QLabel guesses the format, and a text that looks like markup would
                // be rendered as rich text.
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(true);
                // Right wins if both alignment bits are set; with neither the text is aligned
                // left.
                const Qt::Alignment horizontal = Has(control, kAlignRight)    ? Qt::AlignRight
                                                 : Has(control, kAlignCenter) ? Qt::AlignHCenter
                                                                              : Qt::AlignLeft;
                label->setAlignment(horizontal | Qt::AlignTop);
                widget = label;
                handle = std::make_unique<CStatic>();
                focusable = false;
                break;
            }
            case ControlKind::Edit: {
                if (Has(control, kMultiLine)) {
                    auto* box = new EditBox(&window);
                    box->setReadOnly(Has(control, kReadOnly));
                    if (Has(control, kReadOnly)) {
                        box->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                                     Qt::TextSelectableByKeyboard);
                    }
                    box->setVerticalScrollBarPolicy(
                        Has(control, kVScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                    // With kHScroll long lines run on and scroll sideways; without it they wrap at
                    // the control's width.
                    box->setLineWrapMode(Has(control, kHScroll) ? QPlainTextEdit::NoWrap
                                                                : QPlainTextEdit::WidgetWidth);
                    if (!Has(control, kBorder)) {
                        box->setFrameShape(QFrame::NoFrame);
                    }
                    QObject::connect(box, &QPlainTextEdit::textChanged, box,
                                     [target, id] { target->SendNotify(id, EN_CHANGE); });
                    widget = box;
                } else {
                    auto* line = new EditLine(&window);
                    line->setReadOnly(Has(control, kReadOnly));
                    line->SetDigitsOnly(Has(control, kNumber));
                    line->setFrame(Has(control, kBorder));
                    // textChanged also fires when code sets the text. SendNotify drops the report
                    // only while the owner's data exchange runs, so at other times such a change
                    // can reach the EN_CHANGE handler.
                    QObject::connect(line, &QLineEdit::textChanged, line,
                                     [target, id] { target->SendNotify(id, EN_CHANGE); });
                    widget = line;
                }
                handle = std::make_unique<CEdit>();
                break;
            }
            case ControlKind::ListView: {
                auto* view = new ListView(&window);
                view->setSelectionMode(Has(control, kSingleSel)
                                           ? QAbstractItemView::SingleSelection
                                           : QAbstractItemView::ExtendedSelection);
                view->header()->setStretchLastSection(false);
                view->header()->setSectionsMovable(false);
                // Without kReport the columns stay, but their header is not shown.
                view->setHeaderHidden(!Has(control, kReport));
                if (!Has(control, kBorder)) {
                    view->setFrameShape(QFrame::NoFrame);
                }
                view->onClick = [target, id] { target->SendNotify(id, NM_CLICK); };
                view->onDoubleClick = [target, id] { target->SendNotify(id, NM_DBLCLK); };
                widget = view;
                handle = std::make_unique<CListCtrl>();
                break;
            }
            case ControlKind::ListBox: {
                auto* list = new ListBox(&window);
                list->sorted = Has(control, kSort);
                // Without kNotify the callbacks are left unset and the owner hears nothing from
                // this list.
                if (Has(control, kNotify)) {
                    list->onSelChange = [target, id] { target->SendNotify(id, LBN_SELCHANGE); };
                    list->onDoubleClick = [target, id] { target->SendNotify(id, LBN_DBLCLK); };
                }
                list->setVerticalScrollBarPolicy(Has(control, kVScroll) ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
                if (!Has(control, kBorder)) {
                    list->setFrameShape(QFrame::NoFrame);
                }
                widget = list;
                handle = std::make_unique<CListBox>();
                break;
            }
            case ControlKind::ComboBox: {
                auto* combo = new ComboBox(&window);
                combo->sorted = Has(control, kSort);
                // The template's height includes the dropped-down list.
                const int boxHeight = std::min(combo->sizeHint().height(), rect.height());
                const int itemHeight = std::max(1, combo->fontMetrics().height() + 2);
                // For a template height of 120, a box of 24 and items of 18, (120 - 24) / 18 gives
                // 5 visible items. If the template leaves no room for a list, the outer max still
                // allows one.
                combo->setMaxVisibleItems(std::max(1, (rect.height() - boxHeight) / itemHeight));
                // Only the closed box is placed below; the rest of the height was used up as the
                // list's item count.
                rect.setHeight(boxHeight);
                // activated reports the user's choice, even of the item already current, and not a
                // change made by code.
                QObject::connect(combo, &QComboBox::activated, combo,
                                 [target, id] { target->SendNotify(id, CBN_SELCHANGE); });
                widget = combo;
                handle = std::make_unique<CComboBox>();
                break;
            }
            case ControlKind::UpDown: {
                auto* spin = new UpDown(&window);
                // The buddy is the control directly before this one in the template, and only if
                // it is a single-line edit. With another kind there, or none, the cast gives null
                // and the up-down control stands alone at its own place.
                auto* buddy =
                    Has(control, kAutoBuddy) ? qobject_cast<QLineEdit*>(previous) : nullptr;
                if (buddy) {
                    spin->SetBuddy(buddy, Has(control, kSetBuddyInt), Has(control, kArrowKeys));
                    if (Has(control, kAlignBuddyRight)) {
                        // Sits inside the buddy's right end; the buddy gives up the room.
                        QRect edit = buddy->geometry();
                        // At most half of the edit is taken. With an edit 80 wide at left 10 and
                        // arrows 16 wide, the edit shrinks to 64 and covers 10 to 73.
                        const int width = std::min(rect.width(), edit.width() / 2);
                        edit.setWidth(edit.width() - width);
                        buddy->setGeometry(edit);
                        // QRect's right() is the last column inside, hence the + 1: in the same
                        // example the arrows cover 74 to 89, where the edit used to end.
                        rect = QRect(edit.right() + 1, edit.top(), width, edit.height());
                    }
                }
                widget = spin;
                handle = std::make_unique<CSpinButtonCtrl>();
                focusable = false;
                break;
            }
            case ControlKind::Icon:
            case ControlKind::Bitmap: {
                const bool icon = control.kind == ControlKind::Icon;
                QPixmap pixmap = icon ? LoadIconResource(control.resource).pixmap(QSize(32, 32))
                                      : LoadBitmapResource(control.resource);
                widget = new Picture(&window, std::move(pixmap), icon);
                handle = std::make_unique<CStatic>();
                focusable = false;
                break;
            }
        }

        // Done after the switch because the combo box and up-down cases change `rect`.
        widget->setGeometry(rect);
        widget->setEnabled(!Has(control, kDisabled));
        widget->setProperty("dravikId", id);
        if (id != IDC_STATIC) {
            widget->setObjectName(QStringLiteral("id%1").arg(id));
        }
        if (!focusable) {
            widget->setFocusPolicy(Qt::NoFocus);
        } else if (Has(control, kTabStop)) {
            widget->setFocusPolicy(Qt::StrongFocus);
            // Linking each tab stop to the one before makes Tab follow the template's order.
            if (previousTabStop) {
                QWidget::setTabOrder(previousTabStop, widget);
            }
            previousTabStop = widget;
        } else {
            // A control without kTabStop can still be clicked into, but Tab passes over it.
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        // Controls with IDC_STATIC get no registered handle, so GetDlgItem does not find them;
        // their unused handle is destroyed at the end of this pass. The map holds one handle per
        // id, so controls sharing an id would replace each other there.
        if (id != IDC_STATIC) {
            handle->Attach(widget, id);
            owner.RegisterControl(id, std::move(handle));
        }
        // Set for every kind, so even a label between an edit and its up-down control breaks the
        // pairing.
        previous = widget;
    }
    // Group boxes are drawn behind the controls they frame.
    for (QWidget* group : groupBoxes) {
        // Each call puts its box beneath all its siblings, so where group boxes overlap, the last
        // one in the template ends up at the bottom.
        group->lower();
    }
}

}  // namespace dravik::ui
