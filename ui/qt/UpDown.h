#pragma once

#include <QLineEdit>
#include <QToolButton>

namespace dravik::ui::qt {

// Up-down control: two arrow buttons that step a position within a range,
// never wrapping, and write it into the buddy edit in plain decimal.
class UpDown : public QWidget {
public:
    explicit UpDown(QWidget* parent);
    void SetBuddy(QLineEdit* buddy, bool setBuddyInt, bool arrowKeys);
    QLineEdit* Buddy() const { return m_buddy; }
    void SetRange(int lower, int upper);
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    // The buddy's number when it reads as one, else the last position.
    int Pos() const;
    // One step as the up (+1) or down (-1) arrow makes it.
    void Step(int arrow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void WriteBuddy();

    QToolButton* m_up;
    QToolButton* m_down;
    QLineEdit* m_buddy = nullptr;
    bool m_setBuddyInt = false;
    int m_lower = 100;  // the platform control's initial range: 100 down to 0
    int m_upper = 0;
    int m_pos = 0;
};

}  // namespace dravik::ui::qt
