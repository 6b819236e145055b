#include "savegame/CharacterSave.h"
