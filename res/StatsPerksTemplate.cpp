// Dialog template 133: the Stats and Perks page.
//
// Three columns: name, age and the seven primary statistics on the left; the
// experience, skill points and the statistics derived from the primaries in
// the middle; the perks on the right. Rows are 17 units apart so that the
// left and middle columns line up.

#include "character/CharacterTables.h"
#include "res/PageCaption.h"
#include "res/StatsPerksIds.h"
#include "res/Templates.h"

namespace dravik::res {

using namespace ui;

namespace {

constexpr const char* Label(Statistic statistic) {
    return StatisticAt(statistic).label.data();
}

constexpr int Row(int row) {
    return 10 + 17 * row;
}

constexpr std::uint32_t kDigits = kNumber | kAutoHScroll | kBorder | kTabStop;
constexpr std::uint32_t kText = kAutoHScroll | kBorder | kTabStop;

// Left column: labels end where the 30-unit edits begin.
constexpr int kLeftLabel = 5;
constexpr int kLeftLabelWidth = 40;
constexpr int kLeftEdit = 48;
// Middle column: 40-unit edits, then a unit of measure. Exp. and Skill
// Points show any 32-bit number (-2147483648 beside Skill Points' arrows),
// so theirs reach almost to the perks.
constexpr int kMidLabel = 116;
constexpr int kMidLabelWidth = 52;
constexpr int kMidEdit = 171;
constexpr int kUnit = 214;
constexpr int kWideMidEdit = 58;
// Right column: the two group boxes.
constexpr int kGroup = 232;
constexpr int kGroupWidth = 118;
constexpr int kInner = kGroup + 7;
constexpr int kInnerWidth = kGroupWidth - 14;

constexpr ControlTemplate LeftLabel(int row, const char* text) {
    return {kIdStatic,    ControlKind::Label, text, kLeftLabel,
            Row(row) + 2, kLeftLabelWidth,    8,    kAlignRight};
}
constexpr ControlTemplate LeftEdit(int row, int id, std::uint32_t style = kDigits, int width = 30) {
    return {id, ControlKind::Edit, nullptr, kLeftEdit, Row(row), width, 12, style};
}
constexpr ControlTemplate MidLabel(int row, const char* text) {
    return {kIdStatic,    ControlKind::Label, text, kMidLabel,
            Row(row) + 2, kMidLabelWidth,     8,    kAlignRight};
}
constexpr ControlTemplate MidEdit(int row, int id, std::uint32_t style = kDigits, int width = 40) {
    return {id, ControlKind::Edit, nullptr, kMidEdit, Row(row), width, 12, style};
}
constexpr ControlTemplate UnitLabel(int row, const char* text) {
    return {kIdStatic, ControlKind::Label, text, kUnit, Row(row) + 2, 14, 8, 0};
}
// An up-down control takes the edit just before it as its buddy and moves
// into that edit's right end.
constexpr ControlTemplate Spin(int row, int id, int buddyRight) {
    return {id, ControlKind::UpDown, nullptr, buddyRight, Row(row), 11, 12, kSpinStyle};
}
constexpr ControlTemplate LeftSpin(int row, int id) {
    return Spin(row, id, kLeftEdit + 30);
}
constexpr ControlTemplate MidSpin(int row, int id) {
    return Spin(row, id, kMidEdit + 40);
}

constexpr ControlTemplate kControls[] = {
    // Left column.
    LeftLabel(0, kNameLabel.data()),
    LeftEdit(0, IDC_NAME, kText, 65),
    LeftLabel(1, Label(Statistic::Age)),
    // Age steps up to five digits, so its edit is as wide as the middle ones.
    LeftEdit(1, IDC_AGE, kDigits, 40),
    Spin(1, IDC_SPIN_AGE, kLeftEdit + 40),
    LeftLabel(3, Label(Statistic::Strength)),
    LeftEdit(3, IDC_STRENGTH),
    LeftSpin(3, IDC_SPIN_STRENGTH),
    LeftLabel(4, Label(Statistic::Perception)),
    LeftEdit(4, IDC_PERCEPTION),
    LeftSpin(4, IDC_SPIN_PERCEPTION),
    LeftLabel(5, Label(Statistic::Endurance)),
    LeftEdit(5, IDC_ENDURANCE),
    LeftSpin(5, IDC_SPIN_ENDURANCE),
    LeftLabel(6, Label(Statistic::Charisma)),
    LeftEdit(6, IDC_CHARISMA),
    LeftSpin(6, IDC_SPIN_CHARISMA),
    LeftLabel(7, Label(Statistic::Intelligence)),
    LeftEdit(7, IDC_INTELLIGENCE),
    LeftSpin(7, IDC_SPIN_INTELLIGENCE),
    LeftLabel(8, Label(Statistic::Agility)),
    LeftEdit(8, IDC_AGILITY),
    LeftSpin(8, IDC_SPIN_AGILITY),
    LeftLabel(9, Label(Statistic::Luck)),
    LeftEdit(9, IDC_LUCK),
    LeftSpin(9, IDC_SPIN_LUCK),

    // Middle column; Skill Points also takes a typed minus sign.
    MidLabel(0, Label(Statistic::Experience)),
    MidEdit(0, IDC_EXPERIENCE, kDigits, kWideMidEdit),
    MidLabel(1, Label(Statistic::SkillPoints)),
    MidEdit(1, IDC_SKILL_POINTS, kText, kWideMidEdit),
    Spin(1, IDC_SPIN_SKILL_POINTS, kMidEdit + kWideMidEdit),
    MidLabel(3, Label(Statistic::HitPoints)),
    MidEdit(3, IDC_HIT_POINTS),
    MidSpin(3, IDC_SPIN_HIT_POINTS),
    MidLabel(4, Label(Statistic::MaxHitPoints)),
    MidEdit(4, IDC_MAX_HIT_POINTS),
    MidSpin(4, IDC_SPIN_MAX_HIT_POINTS),
    MidLabel(5, Label(Statistic::ArmorClass)),
    MidEdit(5, IDC_ARMOR_CLASS),
    MidSpin(5, IDC_SPIN_ARMOR_CLASS),
    MidLabel(6, Label(Statistic::ActionPoints)),
    MidEdit(6, IDC_ACTION_POINTS),
    MidSpin(6, IDC_SPIN_ACTION_POINTS),
    MidLabel(7, Label(Statistic::MeleeDamage)),
    MidEdit(7, IDC_MELEE_DAMAGE),
    MidSpin(7, IDC_SPIN_MELEE_DAMAGE),
    MidLabel(8, Label(Statistic::BonusDamage)),
    MidEdit(8, IDC_BONUS_DAMAGE),
    MidSpin(8, IDC_SPIN_BONUS_DAMAGE),
    MidLabel(9, Label(Statistic::HealingRate)),
    MidEdit(9, IDC_HEALING_RATE),
    MidSpin(9, IDC_SPIN_HEALING_RATE),
    MidLabel(10, Label(Statistic::CriticalChance)),
    MidEdit(10, IDC_CRITICAL_CHANCE),
    MidSpin(10, IDC_SPIN_CRITICAL_CHANCE),
    UnitLabel(10, "%"),
    MidLabel(11, Label(Statistic::CarryWeight)),
    MidEdit(11, IDC_CARRY_WEIGHT),
    MidSpin(11, IDC_SPIN_CARRY_WEIGHT),
    UnitLabel(11, "lbs"),

    // Right column.
    {kIdStatic, ControlKind::GroupBox, "Perks:", kGroup, 4, kGroupWidth, 142, 0},
    {IDC_PERK_LIST, ControlKind::ListBox, nullptr, kInner, 17, kInnerWidth, 122,
     kNotify | kNoIntegralHeight | kVScroll | kBorder | kTabStop},
    {kIdStatic, ControlKind::GroupBox, "Add/Delete Perk:", kGroup, 152, kGroupWidth,
     Row(11) + 12 - 152, 0},
    {IDC_PERK_COMBO, ControlKind::ComboBox, nullptr, kInner, 165, kInnerWidth, 120,
     kDropDownList | kSort | kVScroll | kTabStop},
    {IDC_ADD_PERK, ControlKind::PushButton, "Add", kInner, 184, 43, 14, kTabStop},
    {IDC_DELETE_PERK, ControlKind::PushButton, "Delete", kInner + kInnerWidth - 43, 184, 43, 14,
     kTabStop},
};

}  // namespace

extern const DialogTemplate kStatsPerksTemplate{
    IDD_STATS_PERKS, kPageCaption<Page::StatsPerks>.data(), 357, 221, 8, kControls};

}  // namespace dravik::res
