// `set --json`: a whole character from the document `show --json` prints.
#include "tests/builder/NameCases.h"
#include "tests/cli/CliFixture.h"

#include <climits>
#include <fstream>

namespace dravik::test {
namespace {

using nlohmann::ordered_json;

class JsonSetTest : public CliTest {
protected:
    // Drops `file`, which is not part of the character, so that the output for two savegames can
    // be compared as a whole.
    ordered_json Character(const std::string& path) {
        ordered_json json = ShowJson(path);
        json.erase("file");
        return json;
    }
};

RecordSpec Donor() {
    RecordSpec r = VariedCharacter();
    r.name = "Caf\xe9 \xff";              // Latin-1 bytes, shown as U+00E9 and U+00FF
    // Ranks are four bytes each from offset 304, so perk 5 is at 324 and perk 6, below, at 328.
    // Both values lie outside the 0 to 1000 a `perks.` argument takes, yet a document must carry
    // them over unchanged.
    r.bonus.Int(304 + 4 * 5, 250159330);  // Bonus Rate of Fire, far from any rank set by steps
    r.bonus.Int(304 + 4 * 6, -1897891292);
    return r;
}

TEST_F(JsonSetTest, ShowOfOneSavegameSetIntoAnotherGivesItTheSameCharacter) {
    const std::string from = WriteSavegame(Donor(), "from.sav");
    const std::string to = WriteSavegame(SampleCharacter("Bob"), "to.sav");
    const ordered_json wanted = Character(from);
    // If the two were equal already, the comparison at the end would pass without `set` doing
    // anything.
    ASSERT_NE(Character(to), wanted);

    const CliResult shown = RunCli({"show", from, "--json"});
    // The output goes in unedited, its `file` key included, and the savegame written is still the
    // one named on the command line.
    const CliResult set = RunCli({"set", to, "--json", "-"}, shown.out);
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.err, "");
    EXPECT_EQ(Character(to), wanted);
}

TEST_F(JsonSetTest, KeyValueArgumentsApplyAfterTheDocumentAndAbsentPerksGetRankZero) {
    const std::string to = WriteSavegame(SampleCharacter("Bob"));
    const std::string document = (Folder() / "doc.json").string();
    // `file` is accepted whatever it holds, here a number. Luck is given as 9 here and as 4 in the
    // argument, so the value read back tells which was applied last.
    std::ofstream(document) << R"({"file": 7, "stats": {"luck": 9, "strength": 2},
                                  "perks": [{"index": 3, "rank": 2}]})";
    const CliResult set = RunCli({"set", to, "--json", document, "stats.luck=4"});
    ASSERT_EQ(set.status, 0) << set.err;
    const ordered_json json = ShowJson(to);
    EXPECT_EQ(json["stats"]["luck"], 4);
    EXPECT_EQ(json["stats"]["strength"], 2);
    // The list stands for all perks: the sample's Awareness, Toughness and Swift Learner are not
    // in it and are gone. The perk's name was not in the document either; `show` adds it.
    EXPECT_EQ(json["perks"],
              ordered_json::parse(R"([{"index": 3, "name": "Bonus Move", "rank": 2}])"));
    EXPECT_EQ(json["name"], "Bob");  // keys not in the document stay
}

// The file's name is UTF-8 on every system; on Windows it holds what no
// ANSI code page does.
TEST_F(JsonSetTest, ADocumentIsReadWhateverItsName) {
    const std::string to = WriteSavegame(SampleCharacter("Bob"));
    // Joined as a string so that the name's bytes stay UTF-8 for the command line; `Utf8Path`
    // turns them into a path where the file is made.
    const std::string document = Folder().string() + kSeparator + "\xce\xa9mega caf\xc3\xa9.json";
    std::ofstream(Utf8Path(document)) << R"({"stats": {"luck": 9}})";
    const CliResult set = RunCli({"set", to, "--json", document});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(ShowJson(to)["stats"]["luck"], 9);
}

struct Refused {
    std::string document;
    std::string key;  // named in the message
};

TEST_F(JsonSetTest, ABadDocumentIsRefusedNamingTheKeyAndChangesNothing) {
    const std::vector<Refused> cases{
        {"not json", "not a JSON document"},
        {"[1, 2]", "expected a JSON object"},
        {R"({"stats": {"strength": "5"}})", "stats.strength"},
        {R"({"stats": {"strength": 5.5}})", "stats.strength"},
        {R"({"stats": {"strength": 2147483648}})", "stats.strength"},
        {R"({"stats": {"strenght": 5}})", "stats.strenght: unknown key"},
        {R"({"colour": 1})", "colour: unknown key"},
        {R"({"stats": 5})", "stats"},
        {R"({"skills": {"small_guns": {"tagged": 1}}})", "skills.small_guns.tagged"},
        {R"({"traits": {"bruiser": "yes"}})", "traits.bruiser"},
        {R"({"name": "\u03a9mega"})", "name"},
        {R"({"name": "Sixteen chars!!!"})", "name"},
        {R"({"perks": {}})", "perks"},
        {R"({"perks": [{"index": 101, "rank": 1}]})", "perks[0].index"},
        {R"({"perks": [{"index": 3, "rank": 1, "colour": 2}]})", "perks[0].colour"},
        {R"({"perks": [{"index": 3, "name": "Awareness", "rank": 1}]})", "perks[0].name"},
        {R"({"perks": [{"index": 3, "rank": 1}, {"index": 3, "rank": 2}]})", "perks[1].index"},
        {R"({"perks": [{"index": 3}]})", "perks[0]"},
    };
    // One savegame serves all cases, which works because each of them has to leave it as it was.
    const std::string path = WriteSavegame(SampleCharacter());
    const Bytes before = ReadFile(path);
    for (const auto& c : cases) {
        const CliResult result = RunCli({"set", path, "--json", "-"}, c.document);
        EXPECT_EQ(result.status, 2) << c.document;
        EXPECT_NE(result.err.find(c.key), std::string::npos) << c.document << ": " << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(ReadFile(path), before) << c.document;
    }
    // An unreadable document counts as a wrong argument with status 2, where a savegame that
    // cannot be read gives 1.
    const CliResult missing = RunCli({"set", path, "--json", (Folder() / "none.json").string()});
    EXPECT_EQ(missing.status, 2);
    // The document is valid and empty, so the refusal can only come from the argument after it.
    const CliResult badArgument = RunCli({"set", path, "--json", "-", "stats.luck=x"}, "{}");
    EXPECT_EQ(badArgument.status, 2);
    EXPECT_EQ(ReadFile(path), before);
}

struct Hostile {
    std::string what;
    std::string document;
    std::string named;  // in the message
    // By default the document goes in through stdin. The folder case gives a path instead.
    std::string file = "-";
};

// Documents no `show --json` writes, some of them built to exhaust the
// reader: each is refused with a short message and changes nothing.
TEST_F(JsonSetTest, ADocumentOfAnotherShapeOrSizeIsRefusedShortly) {
    // Deep enough to overflow the stack of a reader that recurses without a limit, yet below the
    // size limit: the lists take 140000 bytes and the objects 490001, against 1048576 in 1 MiB. So
    // it is the nesting that gets refused.
    constexpr std::size_t kDeep = 70000;
    std::string deepObjects;
    for (std::size_t i = 0; i < kDeep; ++i) {
        deepObjects += R"({"a": )";
    }
    deepObjects += "1" + std::string(kDeep, '}');
    // Also under 1 MiB with the text around it, so the key or value itself is judged, and its
    // message has to be cut short.
    const std::string huge(900000, 'k');
    // Byte offsets count from 0: in `{"stats": {"luck": 3}} x` the x is at 23, and in the syntax
    // error the brace after the comma is at 21. The NUL case gives its length, 2 + 1 + 12 = 15,
    // because a plain literal would end at the NUL. A key with a dot is refused even where the
    // dotted path is a valid argument key.
    const std::vector<Hostile> cases{
        {"deep lists", std::string(kDeep, '[') + std::string(kDeep, ']'),
         "[0][0][0][0]: nested deeper"},
        {"deep objects", deepObjects, "a.a.a.a: nested deeper"},
        {"over 1 MiB", R"({"name": ")" + std::string(1 << 20, 'x') + R"("})", "1 MiB"},
        {"a dotted key", R"({"stats.strength": 9})", "stats.strength: a key holds no '.'"},
        {"a dotted perk", R"({"perks.awareness": -5})", "perks.awareness: a key holds no '.'"},
        {"a dotted inner key", R"({"damage": {"fire.threshold": 3}})", "damage.fire.threshold: a"},
        {"a key twice", R"({"stats": {"luck": 3, "luck": 4}})", "stats.luck: given more than once"},
        {"a key twice in a perk", R"({"perks": [{"index": 3, "rank": 1, "rank": 2}]})",
         "perks[0].rank: given more than once"},
        {"trailing garbage", R"({"stats": {"luck": 3}} x)",
         "something follows it at byte offset 23"},
        {"a NUL, then more", std::string("{}\0{\"stats\": 5}", 15), "NUL byte at byte offset 2"},
        {"a syntax error", R"({"stats": {"luck": 3,}})", "syntax error at byte offset 21"},
        {"a huge unknown key", R"({")" + huge + R"(": 1})",
         std::string(40, 'k') + "...: unknown key"},
        {"a huge bad value", R"({"stats": {"luck": ")" + huge + R"("}})",
         "stats.luck: expected a 32-bit integer, not \"kkk"},
        {"a folder", "", "'" + Folder().string() + "'", Folder().string()},
    };
    const std::string path = WriteSavegame(SampleCharacter());
    const Bytes before = ReadFile(path);
    for (const auto& c : cases) {
        const CliResult result = RunCli({"set", path, "--json", c.file}, c.document);
        EXPECT_EQ(result.status, 2) << c.what;
        EXPECT_NE(result.err.find(c.named), std::string::npos) << c.what << ": " << result.err;
        // Keeps the message from echoing a document of hundreds of thousands of bytes.
        EXPECT_LT(result.err.size(), 200u) << c.what;
        // The JSON library puts this text into its own exception messages; the user is to see the
        // command's wording instead.
        EXPECT_EQ(result.err.find("json.exception"), std::string::npos) << c.what;
        EXPECT_EQ(result.out, "") << c.what;
    }
    EXPECT_EQ(ReadFile(path), before);
}

// Both doors follow the one rule for a name and refuse with its words: the
// names of the table are taken as it says, or refused with its message and
// the file left as it was.
TEST_F(JsonSetTest, BothDoorsTakeOrRefuseANameAsTheRuleSays) {
    const std::string path = WriteSavegame(SampleCharacter());
    for (const NameCase& c : NameCases()) {
        // Read anew for each name, since the accepted ones change the file.
        const Bytes before = ReadFile(path);
        const CliResult argument = RunCli({"set", path, "name=" + c.text});
        // An accepted name has to change the file, so each one in the table must differ from the
        // name stored just before it.
        EXPECT_EQ(ReadFile(path) == before, !c.refusal.empty()) << c.what;
        // `dump` throws on text that is not valid UTF-8, so the table's names have to be valid. An
        // accepted name is already stored by the run above and is set again here.
        const CliResult document =
            RunCli({"set", path, "--json", "-"}, ordered_json{{"name", c.text}}.dump());
        for (const auto& [result, door] : {std::pair{argument, ""}, {document, "--json: "}}) {
            if (c.refusal.empty()) {
                EXPECT_EQ(result.status, 0) << c.what << ": " << result.err;
                // Both runs are over by now, so this reads the name as the document left it.
                EXPECT_EQ(ShowJson(path)["name"], c.text) << c.what;
            } else {
                EXPECT_EQ(result.status, 2) << c.what;
                // The whole of stderr is compared: the two ways of giving a name differ in the
                // `--json: ` prefix and in nothing else.
                EXPECT_EQ(result.err, "dravik-cli: " + std::string(door) + c.refusal + "\n")
                    << c.what;
            }
        }
    }
}

}  // namespace
}  // namespace dravik::test
