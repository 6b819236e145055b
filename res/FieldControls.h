#pragma once

#include "character/Character.h"

// The controls that show each field of the character: the template's ids
// as the field catalogue's rows name the fields.
namespace dravik::res {

struct Controls {
    int control;  // the edit or check box; 0 when no page shows the field
    int upDown;   // 0: none
};

Controls ControlsOf(Field field);

}  // namespace dravik::res
