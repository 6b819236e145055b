/*
 * Pins down how dravik-cli reads its command line and where its answers go: help, the version and
 * the perk list to standard output with status 0, usage errors to standard error with status 2,
 * output that cannot be written reported there with status 1. The UsageTest cases need no
 * savegame, as they are about the arguments and built-in text. The CliTest cases write one first
 * and then drive whole commands, to try a full output device, the -- marker and the places where
 * --json may stand.
 */
#include "dravik/Version.h"
#include "tests/cli/CliFixture.h"

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <tuple>

namespace dravik::test {
namespace {

TEST(UsageTest, HelpForTheToolAndEachCommand) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--help"}, "Usage: dravik-cli COMMAND"},
        {{"help"}, "Usage: dravik-cli COMMAND"},
        {{"find", "--help"}, "Usage: dravik-cli find [GAME_FOLDER|--all]"},
        {{"show", "--help"}, "Usage: dravik-cli show SAVEGAME [--json]"},
        {{"set", "--help"}, "Usage: dravik-cli set SAVEGAME [--json FILE] [KEY=VALUE...]"},
        {{"perks", "--help"}, "Usage: dravik-cli perks"},
    };
    for (const auto& [args, usage] : cases) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.status, 0) << args[0];
        EXPECT_TRUE(result.out.starts_with(usage)) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

TEST(UsageTest, VersionIsTheProjectVersion) {
    const CliResult result = RunCli({"--version"});
    EXPECT_EQ(result.status, 0);
    // DRAVIK_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(result.out, "Dravik " DRAVIK_VERSION "\n");
    EXPECT_EQ(result.err, "");
}

TEST(UsageTest, UsageErrorsPrintTheUsageAndExitWithTwo) {
    // Besides unknown words and surplus operands, these cover a set with nothing to change, a
    // --json with its file missing or empty, and one given twice.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "Usage: dravik-cli COMMAND"},
        {{"frobnicate"}, "Usage: dravik-cli COMMAND"},
        {{"find", "--all", "a"}, "Usage: dravik-cli find"},
        {{"find", "a", "b"}, "Usage: dravik-cli find"},
        {{"show"}, "Usage: dravik-cli show"},
        {{"show", "a.sav", "--yaml"}, "Usage: dravik-cli show"},
        {{"show", "a.sav", "b.sav"}, "Usage: dravik-cli show"},
        {{"set"}, "Usage: dravik-cli set"},
        {{"set", "a.sav"}, "Usage: dravik-cli set"},
        {{"set", "a.sav", "--json"}, "Usage: dravik-cli set"},
        {{"set", "a.sav", "--json="}, "Usage: dravik-cli set"},
        {{"set", "a.sav", "--json", "a.json", "--json=b.json"}, "Usage: dravik-cli set"},
        {{"set", "a.sav", "--yaml=a.json"}, "Usage: dravik-cli set"},
        {{"find", "a", "--nul"}, "Usage: dravik-cli find"},
        {{"perks", "extra"}, "Usage: dravik-cli perks"},
    };
    for (const auto& [args, usage] : cases) {
        const CliResult result = RunCli(args);
        // back() on an empty vector is undefined, and the first case passes no arguments.
        const std::string what = args.empty() ? "(none)" : args.back();
        EXPECT_EQ(result.status, 2) << what;
        EXPECT_NE(result.err.find(usage), std::string::npos) << what << ": " << result.err;
        EXPECT_EQ(result.out, "") << what;
    }
}

TEST(UsageTest, PerksListsEveryPerkOnceWithIndexKeyAndName) {
    const CliResult result = RunCli({"perks"});
    ASSERT_EQ(result.status, 0);
    std::istringstream lines(result.out);
    std::set<std::string> keys;
    int expectedIndex = 0;
    // expectedIndex steps with each line, so after the loop it is the number of lines read: 101,
    // for the indexes 0 to 100.
    for (std::string line; std::getline(lines, line); ++expectedIndex) {
        std::istringstream words(line);
        int index = -1;
        std::string key, name;
        words >> index >> key;
        // What is left of the line after the padding is the name, blanks included, as in "Divine
        // Favor".
        std::getline(words >> std::ws, name);
        EXPECT_EQ(index, expectedIndex) << line;
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
        EXPECT_FALSE(name.empty()) << line;
    }
    EXPECT_EQ(expectedIndex, 101);
    EXPECT_NE(result.out.find(" 41  tag                   Tag!\n"), std::string::npos);
    EXPECT_NE(result.out.find("100  divine_favor          Divine Favor\n"), std::string::npos);
}

TEST_F(CliTest, OutputThatCannotBeWrittenFailsWithOne) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no device that refuses every write, as /dev/full does";
#else
    const std::string path = WriteSavegame(SampleCharacter());
    const std::vector<std::vector<std::string>> cases{
        {"show", path}, {"show", path, "--json"}, {"find", Folder().string()}, {"perks"}};
    for (const auto& args : cases) {
        const CliResult result = RunCliWithOutputTo(args, "/dev/full");
        EXPECT_EQ(result.status, 1) << args[0];
        // Writing to /dev/full fails for lack of space. The expected text is taken from the
        // standard library's message for that error, so the platform's wording need not be spelled
        // out here.
        EXPECT_NE(result.err.find("cannot write the output: " +
                                  std::make_error_code(std::errc::no_space_on_device).message()),
                  std::string::npos)
            << args[0] << ": " << result.err;
    }
#endif
}

// "--" ends the options: what follows is an operand even when it starts
// with '-', and so names a savegame, game folder or KEY=VALUE that does not
// exist rather than being an option.
TEST_F(CliTest, DoubleDashEndsTheOptions) {
    const std::string path = WriteSavegame(SampleCharacter());
    // The first four get as far as looking for the file or folder and exit with 1. In the last,
    // --json=a.json is read as KEY=VALUE, and its unknown key gives 2.
    const std::vector<std::tuple<std::vector<std::string>, int, std::string>> cases{
        {{"show", "--", "--json"}, 1, "\"--json\""},
        {{"show", "--", "--help"}, 1, "\"--help\""},
        {{"find", "--", "-0"}, 1, "'-0'"},
        {{"set", "--", "-x.sav", "stats.luck=3"}, 1, "\"-x.sav\""},
        {{"set", path, "--", "--json=a.json"}, 2, "unknown key '--json'"},
    };
    for (const auto& [args, status, message] : cases) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.status, status) << args.back();
        EXPECT_NE(result.err.find(message), std::string::npos) << args.back() << ": " << result.err;
        // Even the status 2 above comes without the usage text, unlike the malformed command lines
        // in the usage test.
        EXPECT_EQ(result.err.find("Usage:"), std::string::npos) << args.back();
    }
}

TEST_F(CliTest, JsonTakesItsFileJoinedOrSeparateAndOptionsMayComeFirst) {
    const std::string path = WriteSavegame(SampleCharacter());
    const std::string document = (Folder() / "doc.json").string();
    // Raised before each write, so the three rounds store 2, 3 and 4, and a round that changed
    // nothing could not pass on the value left by the one before.
    int luck = 1;
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{path, "--json=" + document},
          {"--json", document, path},
          {"--json=" + document, "--", path}}) {
        // The unnamed stream is closed at the end of this statement, so the document is complete
        // on disk before set reads it.
        std::ofstream(document) << R"({"stats": {"luck": )" << ++luck << "}}";
        std::vector<std::string> args{"set"};
        args.insert(args.end(), options.begin(), options.end());
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(ShowJson(path)["stats"]["luck"], luck);
    }
}

}  // namespace
}  // namespace dravik::test
