#pragma once

#include "ui/WinApp.h"

// The application object: runs the savegame picker as the only main window;
// the program ends when the picker closes.
class CDravikApp : public CWinApp {
public:
    BOOL InitInstance() override;
};
