// Dravik, a character editor for Fallout Tactics savegames.

#include "app/DravikApp.h"

CDravikApp theApp;

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
