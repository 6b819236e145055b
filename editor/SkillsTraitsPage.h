#pragma once

#include "editor/EditPage.h"

// The Skills and Traits page (template 135): the eighteen skills, their
// "Tag" boxes and the twenty-seven traits, each group in alphabetical order
// of its labels. Tags are stored before skills, so a skill keeps the number
// shown when its tag changes.
class CDravikEditPage2 : public CDravikEditPage {
public:
    CDravikEditPage2();
};
