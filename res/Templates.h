#pragma once

#include "res/Resources.h"

// The templates, one per file, gathered by FindDialogTemplate.
namespace dravik::res {

extern const ui::DialogTemplate kAboutTemplate;
extern const ui::DialogTemplate kPickerTemplate;
extern const ui::DialogTemplate kStatsPerksTemplate;
extern const ui::DialogTemplate kSkillsTraitsTemplate;
extern const ui::DialogTemplate kKillsTemplate;
extern const ui::DialogTemplate kResistancesTemplate;

}  // namespace dravik::res
