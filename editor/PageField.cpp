/*
 * Builds the list of fields for a page from the catalogue's rows, leaving out text rows, and sorts
 * it by place, so callers get the exchange order whatever order the catalogue has.
 */
#include "editor/PageField.h"

#include "res/FieldControls.h"

#include <algorithm>

namespace dravik::editor {

std::vector<PageField> PageFields(Page page) {
    std::vector<PageField> fields;
    for (const FieldRow& row : FieldCatalogue()) {
        if (row.page == page && row.value != ValueKind::Text) {
            const res::Controls controls = res::ControlsOf(row.field);
            fields.push_back({&row, controls.control, controls.upDown});
        }
    }
    std::sort(fields.begin(), fields.end(),
              [](const PageField& a, const PageField& b) { return a.row->place < b.row->place; });
    return fields;
}

}  // namespace dravik::editor
