// Dialog template 146: the Resistances page.

#include "res/ComposedName.h"
#include "res/PageCaption.h"
#include "res/ResistancesIds.h"
#include "res/Templates.h"

#include <array>
#include <cstddef>

namespace dravik::res {

using namespace ui;

namespace {

// Six damage-type rows: label, threshold edit, "/", percent edit, "%".
// Radiation and Poison below them, percent only, under the percent column.
constexpr int kTop = 7;
// Edits are 12 units high, which leaves 2 between rows.
constexpr int kPitch = 14;
constexpr int kLabelX = 7;
constexpr int kLabelWidth = 48;
// Each position builds on the one before: threshold 58, slash 97, percent 106, percent mark 145. A
// wider edit therefore moves all that stands to its right.
constexpr int kThresholdX = kLabelX + kLabelWidth + 3;
constexpr int kEditWidth = 38;  // -16383 beside the arrows
constexpr int kSlashX = kThresholdX + kEditWidth + 1;
constexpr int kMarkWidth = 8;
constexpr int kPercentX = kSlashX + kMarkWidth + 1;
constexpr int kPercentMarkX = kPercentX + kEditWidth + 1;
// 7 + 6 * 14 + 6 = 97; the last damage-type row starts at 77 and its edits end at 89.
constexpr int kLowerTop = kTop + kDamageTypeCount * kPitch + 6;  // a gap sets them apart

// Only the pointer of the text is kept, so it must end in a NUL. The 2 units added to y centre the
// 8-unit label on a 12-unit edit.
constexpr ControlTemplate Label(std::string_view text, int x, int y, int width,
                                std::uint32_t align) {
    return {kIdStatic, ControlKind::Label, text.data(), x, y + 2, width, 8, align};
}
constexpr ControlTemplate NumberEdit(int id, int x, int y, const char* name = nullptr) {
    return {id,      ControlKind::Edit,
            nullptr, x,
            y,       kEditWidth,
            12,      kNumber | kAutoHScroll | kBorder | kTabStop,
            0,       name};
}

// A damage type's two numbers share its label, and the percent's field
// follows the "/", so both are named: "Normal threshold", "Normal resistance".
constexpr auto kRowNames = [] {
    // The templates keep pointers into these names, so the array must be a constant with static
    // storage; pointers to a local one would not compile in kControls.
    std::array<std::array<ComposedName, 2>, kDamageTypeCount> names{};
    for (std::size_t i = 0; i < kResistanceRows.size(); ++i) {
        // Names follow the rows on screen, while kDamageTypes is indexed by the type's own number.
        const std::string_view type = kDamageTypes[static_cast<int>(kResistanceRows[i].type)].name;
        names[i] = {ComposedName{type, "threshold"}, ComposedName{type, "resistance"}};
    }
    return names;
}();
// Takes the left edge of the edit, not its own: for the threshold column, 58 gives 96.
constexpr ControlTemplate UpDown(int id, int x, int y) {
    return {id, ControlKind::UpDown, nullptr, x + kEditWidth, y, 11, 12, kSpinStyle};
}

constexpr auto kControls = [] {
    // Seven controls for each of six types and four for each lower row make 50. A control more in
    // the loops would run past the end and fail to compile; one fewer would leave an empty entry.
    std::array<ControlTemplate, kDamageTypeCount * 7 + 2 * 4> controls{};
    std::size_t n = 0;
    int y = kTop;
    for (std::size_t i = 0; i < kResistanceRows.size(); ++i) {
        const ResistanceRow& row = kResistanceRows[i];
        controls[n++] = Label(kDamageTypes[static_cast<int>(row.type)].label, kLabelX, y,
                              kLabelWidth, kAlignRight);
        controls[n++] = NumberEdit(row.thresholdEdit, kThresholdX, y, kRowNames[i][0].c_str());
        controls[n++] = UpDown(row.thresholdUpDown, kThresholdX, y);
        controls[n++] = Label("/", kSlashX, y, kMarkWidth, kAlignCenter);
        controls[n++] = NumberEdit(row.percentEdit, kPercentX, y, kRowNames[i][1].c_str());
        controls[n++] = UpDown(row.percentUpDown, kPercentX, y);
        controls[n++] = Label("%", kPercentMarkX, y, kMarkWidth, kAlignCenter);
        y += kPitch;
    }
    // These two are statistics, not damage types, so their labels come from StatisticAt.
    struct Lower {
        Statistic statistic;
        int edit;
        int upDown;
    };
    constexpr Lower kLower[] = {
        {Statistic::RadiationResistance, IDC_RADIATION, IDC_SPIN_RADIATION},
        {Statistic::PoisonResistance, IDC_POISON, IDC_SPIN_POISON},
    };
    y = kLowerTop;
    for (const Lower& row : kLower) {
        // The label spans the unused threshold column: 106 - 3 - 7 = 96 units, ending 3 before the
        // percent edit.
        controls[n++] = Label(StatisticAt(row.statistic).label, kLabelX, y, kPercentX - 3 - kLabelX,
                              kAlignRight);
        controls[n++] = NumberEdit(row.edit, kPercentX, y);
        controls[n++] = UpDown(row.upDown, kPercentX, y);
        controls[n++] = Label("%", kPercentMarkX, y, kMarkWidth, kAlignCenter);
        y += kPitch;
    }
    return controls;
}();

}  // namespace

extern const DialogTemplate kResistancesTemplate{
    IDD_RESISTANCES, kPageCaption<Page::Resistances>.data(), 347, 221, 8, kControls};

}  // namespace dravik::res
