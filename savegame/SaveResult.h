#pragma once

#include <cstdint>
#include <string>

// What one Save did to the savegame on disk. Callers act on the outcome;
// the message is what the document also gave its reporter.
namespace dravik {

enum class SaveOutcome : std::uint8_t {
    Saved,             // the new savegame is on disk
    SavedWithWarning,  // on disk, but the message warns (its folder may not be flushed)
    NotSaved,          // the new savegame is not on disk: the file is as it was, or as
                       // another program wrote it meanwhile (the message says which)
    MayBeDamaged,      // written over in place, and its old bytes could not be put back
    MovedAside,        // not saved, and the old savegame, moved aside to make room, could
                       // not be moved back: it lies under the name the message gives
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::NotSaved;
    std::string message;  // empty only when Saved

    bool Saved() const {
        return outcome == SaveOutcome::Saved || outcome == SaveOutcome::SavedWithWarning;
    }
};

}  // namespace dravik
