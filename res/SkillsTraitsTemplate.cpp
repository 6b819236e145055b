// Dialog template 135: the Skills and Traits page.

#include "res/Templates.h"

namespace dravik::res {

using namespace ui;

extern const DialogTemplate kSkillsTraitsTemplate{
    IDD_SKILLS_TRAITS, "Skills && Traits", 347, 221, "MS Sans Serif", 8, {}};

}  // namespace dravik::res
