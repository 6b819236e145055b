#pragma once

#include "editor/EditPage.h"

// The Kills page (template 136): forty-three kill counters, one per kind of
// opponent, in alphabetical order of the labels (APC first, Wolf last).
// Slot 41 of the kill table has no field and is never touched.
class CDravikEditPage3 : public CDravikEditPage {
public:
    CDravikEditPage3();
};
