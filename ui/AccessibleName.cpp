/*
 * Works out, from the template data alone, what a control is called and which control that name
 * comes from. AccessibleNameOf takes the template's given name first; failing that, the control's
 * kind picks one rule: its own text, the group box around it, or the nearest static control before
 * it. Text borrowed from a control passes through WithoutMnemonic, while a given name is used as
 * it stands.
 */
#include "ui/AccessibleName.h"

namespace dravik::ui {

namespace {

bool IsStatic(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::Icon || kind == ControlKind::Bitmap;
}

// Where the control begins: a combo box's height includes its dropped list.
bool Frames(const ControlTemplate& group, const ControlTemplate& control) {
    // Tests the top-left corner only, with the far edges excluded: a group at x 10 with cx 100
    // holds x from 10 to 109.
    return control.x >= group.x && control.y >= group.y && control.x < group.x + group.cx &&
           control.y < group.y + group.cy;
}

}  // namespace

std::string WithoutMnemonic(const char* text) {
    std::string shown;
    for (const char* c = text ? text : ""; *c != '\0'; ++c) {
        // Skips the mark and keeps what follows it, so "&File" gives "File" and "&&" gives "&"; an
        // '&' that ends the text stays.
        if (*c == '&' && c[1] != '\0') {
            ++c;
        }
        shown += *c;
    }
    return shown;
}

AccessibleName AccessibleNameOf(const DialogTemplate& dialog, std::size_t index) {
    const auto& controls = dialog.controls;
    // The index must be below controls.size(), as nothing checks it.
    const ControlTemplate& control = controls[index];
    if (control.name) {
        return {NameSource::Given, index, control.name};
    }
    switch (control.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::CheckBox:
        case ControlKind::GroupBox:
        case ControlKind::Label:
            return {NameSource::OwnText, index, WithoutMnemonic(control.text)};
        case ControlKind::Icon:
        case ControlKind::Bitmap:
        case ControlKind::UpDown:  // its buddy is the field; it never takes the focus
            return {};
        case ControlKind::ListBox:
        case ControlKind::ListView:
        case ControlKind::ComboBox:
            for (std::size_t i = 0; i < controls.size(); ++i) {
                // The first match in template order wins.
                if (controls[i].kind == ControlKind::GroupBox && Frames(controls[i], control)) {
                    return {NameSource::GroupTitle, i, WithoutMnemonic(controls[i].text)};
                }
            }
            return {};
        case ControlKind::Edit:
            break;
    }
    // The nearest static control before it, a picture too (which names nothing).
    for (std::size_t i = index; i-- > 0;) {
        if (IsStatic(controls[i].kind)) {
            // A picture ends the search, so a label further back is not borrowed by mistake.
            if (controls[i].kind != ControlKind::Label) {
                return {};
            }
            return {NameSource::Label, i, WithoutMnemonic(controls[i].text)};
        }
    }
    return {};
}

}  // namespace dravik::ui
