/*
 * Joins the Skills and Traits template to its catalogue page.
 */
#include "editor/SkillsTraitsPage.h"

#include "res/Resources.h"

CDravikEditPage2::CDravikEditPage2()
    : CDravikEditPage(dravik::res::IDD_SKILLS_TRAITS, dravik::Page::SkillsTraits) {}
