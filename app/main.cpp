// Dravik, a character editor for Fallout Tactics savegames.

#include "app/DravikApp.h"
#include "dravik/Version.h"
#include "savegame/FileLayer.h"

#include <cstdio>
#include <cstring>

CDravikApp theApp;

int main(int argc, char** argv) {
    dravik::IgnoreFileSizeSignal();
    // The editor's one option of its own, answered before the toolkit needs a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("Dravik " DRAVIK_VERSION);
        return 0;
    }
    return AfxWinMain(argc, argv);
}
