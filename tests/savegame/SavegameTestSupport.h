#pragma once

#include "savegame/CharacterSave.h"
#include "tests/builder/SavegameBuilder.h"
#include "tests/builder/TempDir.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dravik::test {

class FaultyFileLayer;

// How the native file layer words the reasons tests provoke. Windows takes
// its texts from the system, in the system's language.
#ifdef _WIN32
inline const std::string kMissingReason = NativeFileLayer()->Describe(2);  // ERROR_FILE_NOT_FOUND
inline const std::string kFolderReason = NativeFileLayer()->Describe(5);   // ERROR_ACCESS_DENIED
inline const std::string kIoErrorReason = NativeFileLayer()->Describe(1117);
inline const std::string kDiskFullReason = NativeFileLayer()->Describe(112);
#else
inline const std::string kMissingReason = "No such file or directory";
inline const std::string kFolderReason = "Is a directory";
inline const std::string kIoErrorReason = "Input/output error";
inline const std::string kDiskFullReason = "No space left on device";
#endif

// Owns a folder with one savegame and the messages the document reports.
class SavegameTest : public ::testing::Test {
protected:
    SavegameTest() : path(dir.File("slot1.sav")) {}

    void Write(const Bytes& bytes) { WriteFile(path, bytes); }
    Bytes OnDisk() const { return ReadFile(path); }
    // A document on `files` (the native layer by default) reporting here.
    std::unique_ptr<CCharacterSave> Document(std::shared_ptr<IFileLayer> files = nullptr);
    // A document that loaded `bytes` from the savegame.
    std::unique_ptr<CCharacterSave> Loaded(const Bytes& bytes,
                                           std::shared_ptr<IFileLayer> files = nullptr);
    // After a save that `files` made fail: the document still agrees with the
    // file on disk. Once the faults are gone, a save writes exactly what the
    // rules give for its state and leaves no other file in the folder.
    void ExpectDocumentInStep(CCharacterSave& document, FaultyFileLayer& files);

    TempDir dir;
    std::string path;
    std::vector<std::string> messages;
};

// A save with faults that a test chooses, as the fault sweeps make them:
// `original` loaded through a fresh faulty layer over `inner`, the
// character renamed `newName`, then saved.
class FaultedSaveTest : public SavegameTest {
protected:
    // Saves with `arm` choosing the faults, numbered from the save's first
    // operation; returns the layer, to read its log. The message the result
    // carries is the one the reporter got.
    std::shared_ptr<FaultyFileLayer> SaveWith(const std::function<void(FaultyFileLayer&)>& arm,
                                              std::unique_ptr<CCharacterSave>& document);

    Bytes original;
    std::string newName;
    std::shared_ptr<IFileLayer> inner = NativeFileLayer();
    bool denyTemporaries = false;  // a folder that takes no temporary file
    SaveResult result;
};

#ifndef _WIN32
// Runs `body` in a child process and returns its exit status (-1 when it
// did not exit normally). The child never returns into the test.
int InChild(const std::function<int()>& body);
#endif

// `world` as Save compresses it with this build's codec.
Bytes Deflated(const Bytes& world);

// A builder-made savegame as Save writes it: the last world stream
// compressed again by this build's codec, the section size following.
Bytes AsSaved(const Bytes& file);

// Ann's savegame, and the same savegame as Save writes it once she is
// renamed Bartholomew: the before and after of the tests that save in odd
// places.
const Bytes& Before();
const Bytes& After();

// The name record: customName, 4 other bytes, L + 4, L, name, 4 other
// bytes, "Item Type" (or whatever `itemType` says).
Bytes NameRecord(const std::string& name, std::int32_t length, std::int32_t lengthPlusFour,
                 const std::string& itemType = "Item Type");

// Player's record pieces without the 708-byte blocks in between, for world
// data whose places are laid out by hand.
Bytes Tags(const std::string& tag, std::size_t paddingAfter);

// A savegame around world data laid out by hand.
Bytes SavegameAround(const Bytes& world);

}  // namespace dravik::test
