#pragma once

#include "editor/EditPage.h"

// The Resistances page (template 146): threshold and percent of the six
// damage types, and the radiation and poison resistances. The rows on
// screen run in another order than the types are stored.
class CDravikEditPage4 : public CDravikEditPage {
public:
    CDravikEditPage4();
};
