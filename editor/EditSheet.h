#pragma once

#include "editor/KillsPage.h"
#include "editor/ResistancesPage.h"
#include "editor/SkillsTraitsPage.h"
#include "editor/StatsPerksPage.h"
#include "savegame/CharacterSave.h"
#include "ui/PropertySheet.h"

#include <memory>
#include <string>

namespace dravik {
class IFileLayer;
}

// The modal sheet in which one savegame is edited. It owns the document and
// the four pages; constructing it loads the savegame and, when the savegame
// cannot be understood, ends the process with exit status 1 after the
// document's message. Everything else is the pages' and the sheet protocol's.
class CDravikEditSheet : public CPropertySheet {
public:
    // `savegamePath` as the bytes the file system knows it by (UTF-8 on
    // Windows); `caption` is UTF-8. The document reads and writes through
    // `files`.
    CDravikEditSheet(const std::string& savegamePath, std::string caption, CWnd* parent = nullptr,
                     unsigned selectPage = 0,
                     std::shared_ptr<dravik::IFileLayer> files = dravik::NativeFileLayer());
    ~CDravikEditSheet() override;

    CCharacterSave& GetDocument() { return m_document; }

private:
    // Declaration order is construction order; destruction runs backwards,
    // so the document goes first, then the pages.
    CDravikEditPage4 m_page4;
    CDravikEditPage3 m_page3;
    CDravikEditPage2 m_page2;
    CDravikEditPage1 m_page1;
    CCharacterSave m_document;
};
