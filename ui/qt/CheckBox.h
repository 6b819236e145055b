#pragma once

#include <QCheckBox>

// The automatic check box, which shows the indeterminate state the program
// sets but never makes it from a click.
namespace dravik::ui::qt {

class CheckBox : public QCheckBox {
public:
    explicit CheckBox(QWidget* parent);

protected:
    // A click checks an unchecked or indeterminate box and clears a checked
    // one; the indeterminate state comes only from the program.
    void nextCheckState() override;
    // The whole control answers a click, also the blank part beside a short
    // caption, as the template's rectangle promises.
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace dravik::ui::qt
