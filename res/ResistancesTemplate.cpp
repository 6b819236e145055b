// Dialog template 146: the Resistances page.

#include "res/Templates.h"

namespace dravik::res {

using namespace ui;

extern const DialogTemplate kResistancesTemplate{
    IDD_RESISTANCES, "Resistances", 347, 221, "MS Sans Serif", 8, {}};

}  // namespace dravik::res
