/*
 * Looks up dialog templates, strings and image names by resource number, and offers the three
 * lookups to the dialog layer as one table of functions. An unknown number gives nullptr, or an
 * empty span for images. The results point to data with static storage, so callers free nothing
 * and may keep them.
 */
#include "res/Resources.h"

#include "res/Templates.h"

namespace dravik::res {

const ui::DialogTemplate* FindDialogTemplate(int id) {
    // A template can be found only if it is listed here. Its own id is compared, so the order of
    // the list does not matter.
    static const ui::DialogTemplate* const kTemplates[] = {
        &kAboutTemplate,        &kPickerTemplate, &kStatsPerksTemplate,
        &kSkillsTraitsTemplate, &kKillsTemplate,  &kResistancesTemplate,
    };
    for (const ui::DialogTemplate* dialog : kTemplates) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    return nullptr;
}

const char* FindString(int id) {
    // Line breaks are written as \r\n, the form a Windows multi-line edit control needs.
    switch (id) {
        case IDS_ABOUTBOX:
            return "&About Dravik...";
        case IDS_README:
            return "DRAVIK README:\r\n\r\n\r\nThis is a character editor for Interplay's Fallout "
                   "Tactics which can edit your character stats, perks, skills and more.\r\n\r\n"
                   "Before using this editor, you should make a backup of the savegame you "
                   "intend to edit just in case . This editor modifies XXX.SAV only.\r\n\r\n"
                   "Also note that the editor does not limit the values you may enter in "
                   "certain fields. Don't expect the game to work reasonably if you enter "
                   "unreasonable values.\r\n\r\n";
        case IDS_KNOWN_BUGS:
            return "Known Bugs/Features:\r\n\r\n- The age displayed shows the age of your "
                   "character at the start of the game and not the current age.\r\n\r\n- "
                   "Changes in stats due to certain perks, traits, radiation, addiction and "
                   "injuries are not taken into account. Thus the stats you see in the game may "
                   "not correspond to the ones in the editor.";
        default:
            return nullptr;
    }
}

std::span<const char* const> ImageFiles(int id) {
#ifdef _WIN32
    // Resources of the executable (res/win32/dravik.rc) under the same
    // numbers; the names say so in the resource compiler's own notation.
    // The title picture also at twice its density (IDB_TITLE_2X).
    static const char* const kIcon[] = {"#128"};
    // The numbers are spelled out as text, so they must be changed by hand together with IDB_TITLE
    // and IDB_TITLE_2X.
    static const char* const kTitle[] = {"#129", "#130"};
#else
    // Each picture also at twice its density, for screens with two device
    // pixels per pixel (icon-32 is the 16-pixel icon's).
    static const char* const kIcon[] = {":/dravik/icon-32.png", ":/dravik/icon-16.png",
                                        ":/dravik/icon-64.png"};
    static const char* const kTitle[] = {":/dravik/title.png", ":/dravik/title@2x.png"};
#endif
    // The spans do not own their elements, which is why the arrays above are static. IDB_TITLE_2X
    // has no case of its own: asking for 130 gives an empty span, and the larger picture comes
    // with IDB_TITLE.
    switch (id) {
        case IDR_MAINFRAME:
            return kIcon;
        case IDB_TITLE:
            return kTitle;
        default:
            return {};
    }
}

const ui::ResourceTables& Tables() {
    // Built on the first call; later calls return the same object.
    static const ui::ResourceTables tables{FindDialogTemplate, FindString, ImageFiles};
    return tables;
}

}  // namespace dravik::res
