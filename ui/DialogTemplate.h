#pragma once

#include <cstdint>
#include <span>

// Dialog templates as data: what a dialog or property page holds, laid out in
// dialog units (x and y in quarters of the dialog font's average character
// width and in eighths of its height). The resource folder defines the
// templates; the layer builds the windows from them.
namespace dravik::ui {

// The id of a control the program never looks up (labels, frames, pictures).
inline constexpr int kIdStatic = -1;

enum class ControlKind : std::uint8_t {
    PushButton,
    DefPushButton,
    Edit,
    Label,
    GroupBox,
    CheckBox,  // automatic: a click toggles it
    ListView,
    ListBox,
    ComboBox,
    UpDown,
    Icon,    // picture showing an icon resource
    Bitmap,  // picture showing a bitmap resource
};

// Style bits of a control. Only the ones a kind understands have an effect.
enum ControlStyle : std::uint32_t {
    kTabStop = 1u << 0,
    kDisabled = 1u << 1,
    kBorder = 1u << 2,
    kVScroll = 1u << 3,
    kHScroll = 1u << 4,
    // Edits.
    kMultiLine = 1u << 5,
    kReadOnly = 1u << 6,
    kAutoHScroll = 1u << 7,
    kNumber = 1u << 8,  // the keyboard can type digits only
    // Labels.
    kAlignRight = 1u << 9,
    kAlignCenter = 1u << 10,
    // List views.
    kReport = 1u << 11,
    kSingleSel = 1u << 12,
    kShowSelAlways = 1u << 13,
    // List and combo boxes.
    kSort = 1u << 14,
    kNotify = 1u << 15,
    kNoIntegralHeight = 1u << 16,
    kDropDownList = 1u << 17,
    // Up-down controls.
    kAutoBuddy = 1u << 18,        // takes the control before it as buddy
    kSetBuddyInt = 1u << 19,      // writes its position into the buddy
    kAlignBuddyRight = 1u << 20,  // sits at the buddy's right edge
    kArrowKeys = 1u << 21,        // Up and Down in the buddy step it
    kNoThousands = 1u << 22,
};

// The style every up-down control of the editor has.
inline constexpr std::uint32_t kSpinStyle =
    kAutoBuddy | kSetBuddyInt | kAlignBuddyRight | kArrowKeys | kNoThousands;

struct ControlTemplate {
    int id = -1;  // -1: no id
    ControlKind kind = ControlKind::Label;
    const char* text = nullptr;  // UTF-8; "&&" stands for one '&'
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::uint32_t style = 0;
    int resource = 0;  // icon or bitmap id of a picture
    // UTF-8; what assistive technology calls the control where neither its
    // own text nor the label before it says what it is (ui/AccessibleName.h).
    const char* name = nullptr;
};

struct DialogTemplate {
    int id = 0;
    const char* caption = nullptr;  // UTF-8; for a page, its tab's text
    int cx = 0;
    int cy = 0;
    int fontPoints = 8;  // the dialog font's size; the face is the platform's
    std::span<const ControlTemplate> controls;
};

// The application's resources by number, which it hands to the layer at
// start-up (SetResourceTables): each lookup answers nullptr, nullptr or an
// empty list for a number it does not know.
struct ResourceTables {
    const DialogTemplate* (*findDialogTemplate)(int id) = nullptr;
    const char* (*findString)(int id) = nullptr;  // UTF-8
    // The image files of an icon (one per size) or a bitmap.
    std::span<const char* const> (*imageFiles)(int id) = nullptr;
};

}  // namespace dravik::ui
