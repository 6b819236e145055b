/*
 * Binds the kills dialog template to the catalogue's kills rows; CDravikEditPage does the rest.
 */
#include "editor/KillsPage.h"

#include "res/Resources.h"

CDravikEditPage3::CDravikEditPage3()
    : CDravikEditPage(dravik::res::IDD_KILLS, dravik::Page::Kills) {}
