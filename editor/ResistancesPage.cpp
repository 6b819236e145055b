/*
 * Joins the Resistances dialog template and catalogue page in one constructor.
 */
#include "editor/ResistancesPage.h"

#include "res/Resources.h"

CDravikEditPage4::CDravikEditPage4()
    : CDravikEditPage(dravik::res::IDD_RESISTANCES, dravik::Page::Resistances) {}
