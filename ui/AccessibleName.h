#pragma once

#include "ui/DialogTemplate.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What assistive technology (a screen reader) calls each control of a
// template, decided once for both backends. Windows names a field after the
// static text just before it in the template's order, whatever lies between;
// the rule here is that one, so the Qt backend ties the same label to the
// field and the Win32 backend leaves Windows to find it. Where that label
// would not say what the control is, the template gives the name.
namespace dravik::ui {

enum class NameSource : std::uint8_t {
    None,        // nothing names it
    OwnText,     // a button, check box, group box or label: its own text
    Label,       // the static text before it in the template's order
    GroupTitle,  // a list or combo box: the title of the group box around it
    Given,       // the template's ControlTemplate::name
};

struct AccessibleName {
    NameSource source = NameSource::None;
    std::size_t from = 0;  // the label's or group box's index (Label, GroupTitle)
    std::string text;      // UTF-8, without mnemonic marks
};

AccessibleName AccessibleNameOf(const DialogTemplate& dialog, std::size_t index);

// A template text as shown: "&&" is one '&', a single '&' marks a mnemonic.
std::string WithoutMnemonic(const char* text);

}  // namespace dravik::ui
