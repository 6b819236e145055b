#pragma once

#include "character/FieldCatalogue.h"

#include <vector>

// The fields of a page, made from the field catalogue's rows for that page.
namespace dravik::editor {

// One field of a page: the catalogue row behind it, its edit (or check box)
// and its up-down control (0: none), which steps in row->arrows.
struct PageField {
    const FieldRow* row;
    int control;
    int upDown;
};

constexpr bool IsCheckBox(const PageField& field) {
    return field.row->value == ValueKind::Flag;
}

// The numbers and flags `page` shows one by one, in its exchange order.
std::vector<PageField> PageFields(Page page);

}  // namespace dravik::editor
