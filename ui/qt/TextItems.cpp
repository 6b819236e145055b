#include "ui/qt/TextItems.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace dravik::ui::qt {

namespace {

// Where the items begin and end: 0, each boundary that starts or ends an
// item, the text's length. The finder only moves forward, so this ends.
QList<int> ItemBounds(const QString& text, QTextBoundaryFinder::BoundaryType type) {
    QList<int> bounds{0};
    QTextBoundaryFinder finder(type, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary()) {
        if (finder.boundaryReasons() &
            (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) {
            bounds.append(int(at));
        }
    }
    bounds.append(int(text.size()));
    return bounds;
}

QString Between(const QString& text, int from, int to, int* start, int* end) {
    *start = from;
    *end = to;
    return text.mid(from, to - from);
}

QString None(int* start, int* end) {
    *start = *end = -1;
    return {};
}

}  // namespace

QString TextItem(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                 TextItemPlace place, int* start, int* end) {
    const int length = int(text.size());
    if (text.isEmpty() || offset < 0 || offset > length) {
        return None(start, end);
    }
    QTextBoundaryFinder::BoundaryType type;
    switch (boundary) {
        case QAccessible::CharBoundary:
            type = QTextBoundaryFinder::Grapheme;
            break;
        case QAccessible::WordBoundary:
            type = QTextBoundaryFinder::Word;
            break;
        case QAccessible::SentenceBoundary:
            type = QTextBoundaryFinder::Sentence;
            break;
        default:
            // One line: it is the item at any offset, and none is before or after it.
            return place == TextItemPlace::At ? Between(text, 0, length, start, end)
                                              : None(start, end);
    }
    const QList<int> bounds = ItemBounds(text, type);
    // The last bound at or before the offset; the first one is 0.
    const auto k = std::upper_bound(bounds.begin(), bounds.end(), offset) - bounds.begin() - 1;
    switch (place) {
        case TextItemPlace::Before:
            if (k == 0) {
                return None(start, end);
            }
            return Between(text, bounds[k - 1], bounds[k], start, end);
        case TextItemPlace::At:
            if (offset == length) {
                return None(start, end);
            }
            return Between(text, bounds[k], bounds[k + 1], start, end);
        case TextItemPlace::After:
            if (offset == length || bounds[k + 1] == length) {
                return None(start, end);
            }
            return Between(text, bounds[k + 1], bounds[k + 2], start, end);
    }
    return None(start, end);
}

}  // namespace dravik::ui::qt
