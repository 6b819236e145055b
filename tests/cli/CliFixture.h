#pragma once

#include "tests/builder/SavegameBuilder.h"
#include "tests/builder/TempDir.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Runs the built dravik-cli on savegames the builder writes into a private
// temporary folder.
namespace dravik::test {

struct CliResult {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs dravik-cli with `args` (no shell involved) and collects its output;
// standard input is `input`.
CliResult RunCli(const std::vector<std::string>& args, const std::string& input = {});

#ifndef _WIN32
// The same with standard output going to the file `output` (/dev/full);
// `out` stays empty.
CliResult RunCliWithOutputTo(const std::vector<std::string>& args, const std::string& output);

// The same as a user without special rights: as root, the program runs as
// nobody (files it must reach need to be open to others). A `fileSizeLimit`
// other than 0 is the largest file in bytes it may write (ulimit -f), with
// SIGXFSZ as the system sets it up for a new process: it ends the process.
CliResult RunCliUnprivileged(const std::vector<std::string>& args,
                             std::uint64_t fileSizeLimit = 0);
#endif

class CliTest : public ::testing::Test {
protected:
    std::filesystem::path Folder() const { return m_folder.Path(); }
    // Writes `bytes` to `name` inside the folder and returns its path.
    std::string WriteSavegame(const Bytes& bytes, const std::string& name = "game.sav");
    std::string WriteSavegame(const RecordSpec& record, const std::string& name = "game.sav") {
        return WriteSavegame(BuildSavegame(record), name);
    }
    // `show --json` of `path`, parsed; fails the test when it does not run.
    nlohmann::ordered_json ShowJson(const std::string& path);

private:
    TempDir m_folder;
};

// A record whose values differ from the sample's defaults in every group:
// negative numbers, a tag byte of 2, a perk at index 100, a rank of -1.
RecordSpec VariedCharacter();

}  // namespace dravik::test
