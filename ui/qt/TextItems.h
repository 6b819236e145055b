#pragma once

#include <QAccessible>
#include <QString>

// The characters, words and sentences of a text as assistive technology asks
// for them (QAccessibleTextInterface's textBeforeOffset, textAtOffset and
// textAfterOffset). Qt 6.4's own answers loop forever at the end of a text
// and wherever the text starts with what is not a word, which freezes the
// program while a screen reader runs; these walk the text's boundaries once
// and always return.
namespace dravik::ui::qt {

enum class TextItemPlace { Before, At, After };

// The item of `boundary` type at, before or after `offset` in `text`, with
// its start and end. Where there is none (at the end of the text, before the
// first item, an offset outside the text), an empty text and -1 for both
// ends, as Qt answers. Any other boundary type: the whole text is the one
// item. Where Qt's own answers return, they give the same items, apart from
// a few at the ends of the text.
QString TextItem(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                 TextItemPlace place, int* start, int* end);

}  // namespace dravik::ui::qt
