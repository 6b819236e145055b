#pragma once

#include "ui/WinApp.h"

// The application object: registers the resources with the dialog layer,
// runs the savegame picker as the only main window; the program ends when
// the picker closes.
class CDravikApp : public CWinApp {
public:
    CDravikApp();
    bool InitInstance() override;
};
