#include "ui/IntegerField.h"

#include <cstdint>
#include <limits>

namespace dravik::ui {

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

std::optional<int> ParseDialogInteger(const QString& text) {
    const QString s = text.left(31);
    qsizetype i = 0;
    while (i < s.size() && IsBlank(s[i])) {
        ++i;
    }
    if (i == s.size()) {
        return std::nullopt;
    }
    const QChar first = s[i];
    bool negative = false;
    if (s[i] == u'+' || s[i] == u'-') {
        negative = s[i] == u'-';
        ++i;
    }
    const qsizetype digitsStart = i;
    // Accumulate the magnitude, saturating just past the 32-bit range.
    constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t magnitude = 0;
    while (i < s.size() && IsDigit(s[i])) {
        magnitude = std::min<std::int64_t>(magnitude * 10 + (s[i].unicode() - u'0'), kCap);
        ++i;
    }
    if (i == digitsStart) {
        return std::nullopt;
    }
    while (i < s.size() && IsBlank(s[i])) {
        ++i;
    }
    if (i != s.size()) {
        return std::nullopt;
    }
    if (magnitude == 0 && first != u'0') {
        return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

QString FormatDialogInteger(int value) {
    return QString::number(value);
}

}  // namespace dravik::ui
