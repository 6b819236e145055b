// `set --json`: a whole character from the document `show --json` prints.
#include "tests/cli/CliFixture.h"

#include <climits>
#include <fstream>

namespace dravik::test {
namespace {

using nlohmann::ordered_json;

class JsonSetTest : public CliTest {
protected:
    ordered_json Character(const std::string& path) {
        ordered_json json = ShowJson(path);
        json.erase("file");
        return json;
    }
};

RecordSpec Donor() {
    RecordSpec r = VariedCharacter();
    r.name = "Caf\xe9 \xff";              // Latin-1 bytes, shown as U+00E9 and U+00FF
    r.bonus.Int(304 + 4 * 5, 250159330);  // Bonus Rate of Fire, far from any rank set by steps
    r.bonus.Int(304 + 4 * 6, -1897891292);
    return r;
}

TEST_F(JsonSetTest, ShowOfOneSavegameSetIntoAnotherGivesItTheSameCharacter) {
    const std::string from = WriteSavegame(Donor(), "from.sav");
    const std::string to = WriteSavegame(SampleCharacter("Bob"), "to.sav");
    const ordered_json wanted = Character(from);
    ASSERT_NE(Character(to), wanted);

    const CliResult shown = RunCli({"show", from, "--json"});
    const CliResult set = RunCli({"set", to, "--json", "-"}, shown.out);
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.err, "");
    EXPECT_EQ(Character(to), wanted);
}

TEST_F(JsonSetTest, KeyValueArgumentsApplyAfterTheDocumentAndAbsentPerksGetRankZero) {
    const std::string to = WriteSavegame(SampleCharacter("Bob"));
    const std::string document = (Folder() / "doc.json").string();
    std::ofstream(document) << R"({"file": 7, "stats": {"luck": 9, "strength": 2},
                                  "perks": [{"index": 3, "rank": 2}]})";
    const CliResult set = RunCli({"set", to, "--json", document, "stats.luck=4"});
    ASSERT_EQ(set.status, 0) << set.err;
    const ordered_json json = ShowJson(to);
    EXPECT_EQ(json["stats"]["luck"], 4);
    EXPECT_EQ(json["stats"]["strength"], 2);
    EXPECT_EQ(json["perks"],
              ordered_json::parse(R"([{"index": 3, "name": "Bonus Move", "rank": 2}])"));
    EXPECT_EQ(json["name"], "Bob");  // keys not in the document stay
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
    const std::string path = WriteSavegame(SampleCharacter());
    const Bytes before = ReadFile(path);
    for (const auto& c : cases) {
        const CliResult result = RunCli({"set", path, "--json", "-"}, c.document);
        EXPECT_EQ(result.status, 2) << c.document;
        EXPECT_NE(result.err.find(c.key), std::string::npos) << c.document << ": " << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(ReadFile(path), before) << c.document;
    }
    const CliResult missing = RunCli({"set", path, "--json", (Folder() / "none.json").string()});
    EXPECT_EQ(missing.status, 2);
    const CliResult badArgument = RunCli({"set", path, "--json", "-", "stats.luck=x"}, "{}");
    EXPECT_EQ(badArgument.status, 2);
    EXPECT_EQ(ReadFile(path), before);
}

}  // namespace
}  // namespace dravik::test
