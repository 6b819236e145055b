#pragma once

#include "tests/builder/SavegameBuilder.h"

#include <string>
#include <vector>

// The savegames of the hardening corpus, all made by the builder: one of
// each kind Load refuses, and sound savegames of every shape Load accepts.
namespace dravik::test {

struct CorpusCase {
    std::string name;  // file name without ".sav"
    Bytes file;
    // The message Load gives, with "{path}" where it names the file; empty
    // for a savegame Load accepts.
    std::string message;
};

std::vector<CorpusCase> RefusedCases();
std::vector<CorpusCase> SoundShapes();

// A sound savegame whose record is packed so tightly behind 1000 bytes of
// other data that kill slot 27 is the name's length field; D announces
// 5000 bytes more than the world data holds.
Bytes NameLengthUnderKillTable();

// `message` with "{path}" replaced by `path`.
std::string MessageFor(const std::string& message, const std::string& path);

}  // namespace dravik::test
