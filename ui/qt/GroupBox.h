#pragma once

#include <QWidget>

namespace dravik::ui::qt {

// Group box: an etched frame with its title set into the top line.
class GroupFrame : public QWidget {
public:
    GroupFrame(const QString& text, QWidget* parent);
    QString text() const { return m_text; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

}  // namespace dravik::ui::qt
