// Dialog template 136: the Kills page.

#include "res/Templates.h"

namespace dravik::res {

using namespace ui;

extern const DialogTemplate kKillsTemplate{IDD_KILLS, "Kills", 347, 221, "MS Sans Serif", 8, {}};

}  // namespace dravik::res
