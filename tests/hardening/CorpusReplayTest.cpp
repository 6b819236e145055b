// Replays the hardening corpus: the committed malformed savegames (and the
// same kinds made afresh), the inputs the fuzzer once crashed on, and the
// sound shapes, each through the checks the fuzzer makes, once with every
// backend of the world stream this build has.
#include "fuzz/SavegameExercise.h"
#include "savegame/CharacterSave.h"
#include "tests/builder/TempDir.h"
#include "tests/hardening/AllocationProbe.h"
#include "tests/hardening/CorpusCases.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dravik::test {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = DRAVIK_CORPUS_DIR;

class Replay : public ::testing::TestWithParam<std::shared_ptr<ICodec>> {
protected:
    // Load refuses `file` with exactly `message`, leaves it unchanged, and
    // the refused document writes nothing.
    void ExpectRefused(const std::string& what, const Bytes& file, const std::string& message) {
        SCOPED_TRACE(what);
        WriteFile(path, file);
        std::vector<std::string> said;
        CCharacterSave doc([&](const std::string& m) { said.push_back(m); }, NativeFileLayer(),
                           GetParam());
        EXPECT_EQ(doc.Load(path.c_str()), 0);
        EXPECT_EQ(said, std::vector<std::string>{MessageFor(message, path)});
        doc.Save();
        EXPECT_EQ(said.size(), 1u);
        EXPECT_EQ(ReadFile(path), file);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
            << "a refused load left a file behind";
    }

    // Runs the fuzzer's checks on `file`; a broken property fails the test.
    // In memory, as the fuzzer runs, when `memory` is given.
    hardening::ExerciseResult Exercise(const std::string& what, const Bytes& file,
                                       std::shared_ptr<hardening::MemoryFileLayer> memory = {}) {
        SCOPED_TRACE(what);
        return hardening::Exercise(path, file,
                                   [](const std::string& broken) { ADD_FAILURE() << broken; },
                                   {GetParam(), std::move(memory)});
    }

    TempDir dir;
    std::string path = dir.File("slot.sav");
};

std::vector<std::pair<std::string, std::string>> Manifest() {
    std::ifstream in(kCorpus / "refused" / "expected.txt");
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto tab = line.find('\t');
        entries.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return entries;
}

TEST_P(Replay, EveryCommittedMalformedSavegameIsRefusedWithItsMessage) {
    const auto entries = Manifest();
    ASSERT_GE(entries.size(), 40u);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(kCorpus / "refused")) {
        files += entry.path().extension() == ".sav";
    }
    EXPECT_EQ(files, entries.size()) << "every committed savegame has its message";
    for (const auto& [name, message] : entries) {
        const Bytes file = ReadFile((kCorpus / "refused" / name).string());
        ExpectRefused(name, file, message);
        EXPECT_FALSE(Exercise(name, file).loaded);
    }
}

TEST_P(Replay, EveryMalformedKindTheBuilderMakesIsRefusedWithItsMessage) {
    for (const CorpusCase& c : RefusedCases()) {
        ExpectRefused(c.name, c.file, c.message);
        EXPECT_FALSE(Exercise(c.name, c.file).loaded);
    }
}

TEST_P(Replay, InputsTheFuzzerFoundPassItsChecks) {
    const fs::path findings = kCorpus / "findings";
    ASSERT_TRUE(fs::is_directory(findings));
    for (const auto& entry : fs::directory_iterator(findings)) {
        if (entry.path().extension() == ".txt") {
            continue;  // what each finding was
        }
        Exercise(entry.path().filename().string(), ReadFile(entry.path().string()));
    }
}

TEST_P(Replay, SoundShapesSurviveEveryAccessorAndReadBackAfterSaving) {
    for (const CorpusCase& c : SoundShapes()) {
        for (const bool inMemory : {false, true}) {
            auto memory = inMemory ? std::make_shared<hardening::MemoryFileLayer>() : nullptr;
            const auto result = Exercise(c.name, c.file, memory);
            EXPECT_TRUE(result.loaded) << c.name;
            // Where the record's parts overlap its tags, the writes overwrite
            // the tags that located them, so the saved file's record lies
            // elsewhere (or nowhere); there is nothing to compare.
            EXPECT_TRUE(result.reloaded || c.name == "overlapping-blocks" ||
                        c.name == "hit-points-inside-combat-message")
                << c.name;
            if (memory) {
                EXPECT_EQ(memory->FileCount(), 1u) << c.name << ": no temporary file is left";
                EXPECT_EQ(memory->OpenCount(), 0u) << c.name << ": every handle is closed";
            }
        }
    }
}

TEST_P(Replay, AHugeLengthAllocatesOnlyWhatTheStreamCanProduce) {
    for (const std::int32_t d : {INT32_MAX, 1 << 30}) {
        WorldBlock block;
        block.data = BuildWorldData(SampleCharacter());
        block.declaredLength = d;
        const Bytes file = SavegameBuilder().Raw("FTSAVE").Section(block).Build();
        WriteFile(path, file);
        std::vector<std::string> said;
        CCharacterSave doc([&](const std::string& m) { said.push_back(m); }, NativeFileLayer(),
                           GetParam());
        ResetLargestAllocation();
        ASSERT_EQ(doc.Load(path.c_str()), 1) << (said.empty() ? "" : said.front());
        // The stream is under 2 KiB; deflate cannot make 64 MiB of it.
        EXPECT_LT(LargestAllocation(), std::size_t(64) << 20);
        EXPECT_STREQ(doc.GetName(), "Ann");
    }
}

std::vector<std::shared_ptr<ICodec>> Codecs() {
    std::vector<std::shared_ptr<ICodec>> codecs{ZlibCodec()};
    if (auto libdeflate = LibdeflateCodec()) {
        codecs.push_back(std::move(libdeflate));
    }
    return codecs;
}

INSTANTIATE_TEST_SUITE_P(EveryBackend, Replay, ::testing::ValuesIn(Codecs()),
                         [](const auto& info) { return std::string(info.param->Name()); });

}  // namespace
}  // namespace dravik::test
