#pragma once

#include "savegame/SaveResult.h"

// The abstract savegame document. Virtual operations in slot order:
// Save, Reload, Load, destructor.
class CSaveGame {
public:
    virtual dravik::SaveResult Save() = 0;
    virtual void Reload() = 0;
    virtual int Load(const char* path) = 0;
    virtual ~CSaveGame() = default;
};
