// Faults the hardening work found in the core, each shown on the smallest
// savegame that has it. The inputs are also in corpus/findings.
#include "character/Character.h"
#include "savegame/CharacterSave.h"
#include "tests/builder/TempDir.h"
#include "tests/hardening/CorpusCases.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace dravik::test {
namespace {

namespace fs = std::filesystem;

class Finding : public ::testing::Test {
protected:
    std::unique_ptr<CCharacterSave> Loaded(const Bytes& file) {
        WriteFile(path, file);
        auto doc = std::make_unique<CCharacterSave>(
            [this](const std::string& m) { messages.push_back(m); });
        EXPECT_EQ(doc->Load(path.c_str()), 1);
        return doc;
    }

    TempDir dir;
    std::string path = dir.File("slot.sav");
    std::vector<std::string> messages;
};

// The kill table ends 176 bytes before <combatMessage>; in a record packed
// tightly behind a long stretch of other data it covers the name's length
// field, so a kill count written before the name changes that length.
TEST_F(Finding, AKillCountOverTheNameLengthNeverMovesBytesOutsideTheWorldData) {
    struct Case {
        const char* what;
        std::int32_t storedLength;  // what slot 27 leaves in the name's length field
    };
    // Longer than everything behind the name, yet not past the places; and
    // negative, reaching before the world data's start.
    for (const Case c : {Case{"longer than the rest", 900}, Case{"negative", -1032}}) {
        SCOPED_TRACE(c.what);
        messages.clear();
        auto doc = Loaded(NameLengthUnderKillTable());
        Character(*doc).SetKills(27, c.storedLength);
        const std::string before = doc->GetName();
        doc->SetName("Zed");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("The name was not changed."), std::string::npos) << messages[0];
        EXPECT_EQ(doc->GetName(), before);
        EXPECT_EQ(Character(*doc).GetKills(27), c.storedLength);
    }
}

}  // namespace
}  // namespace dravik::test
