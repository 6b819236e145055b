#include "character/CharacterTables.h"
#include "savegame/CharacterSave.h"
#include "tests/cli/CliFixture.h"
#include "tests/hardening/CorpusCases.h"

#include <climits>

namespace dravik::test {
namespace {

using nlohmann::ordered_json;

class SetTest : public CliTest {
protected:
    // Runs `set` on a fresh sample savegame and returns `show --json` after it.
    ordered_json SetOnSample(const std::vector<std::string>& assignments,
                             RecordSpec record = SampleCharacter()) {
        const std::string path = WriteSavegame(record);
        std::vector<std::string> args{"set", path};
        args.insert(args.end(), assignments.begin(), assignments.end());
        const CliResult set = RunCli(args);
        EXPECT_EQ(set.status, 0) << set.err;
        EXPECT_EQ(set.err, "");
        return ShowJson(path);
    }
};

// Every key that show reports, set to a new value in one run, reads back
// through show exactly as set: keys and values of show and set agree.
TEST_F(SetTest, EveryReportedValueRoundTrips) {
    const ordered_json before = ShowJson(WriteSavegame(SampleCharacter()));
    ordered_json wanted = before;
    std::vector<std::string> assignments{"name=Brand New Name"};
    wanted["name"] = "Brand New Name";
    std::int32_t next = -40;
    const auto number = [&](const std::string& key, ordered_json& place) {
        place = next;
        assignments.push_back(key + "=" + std::to_string(next));
        next += 7;
    };
    for (auto& [key, value] : wanted["stats"].items()) {
        number("stats." + key, value);
    }
    for (auto& [key, value] : wanted["damage"].items()) {
        number("damage." + key + ".threshold", value["threshold"]);
        number("damage." + key + ".resistance", value["resistance"]);
    }
    for (auto& [key, value] : wanted["skills"].items()) {
        number("skills." + key + ".value", value["value"]);
        value["tagged"] = !value["tagged"].get<bool>();
        assignments.push_back("skills." + key +
                              ".tagged=" + (value["tagged"].get<bool>() ? "true" : "false"));
    }
    for (auto& [key, value] : wanted["traits"].items()) {
        value = !value.get<bool>();
        assignments.push_back("traits." + key + "=" + (value.get<bool>() ? "true" : "false"));
    }
    for (auto& [key, value] : wanted["kills"].items()) {
        number("kills." + key, value);
    }
    // The sample has Awareness 1, Toughness 2, Swift Learner 1.
    assignments.insert(assignments.end(),
                       {"perks.awareness=0", "perks.toughness=5", "perks.bonus_move=1"});
    wanted["perks"] = ordered_json::parse(R"([
        {"index": 3, "name": "Bonus Move", "rank": 1},
        {"index": 10, "name": "Toughness", "rank": 5},
        {"index": 40, "name": "Swift Learner", "rank": 1}])");

    EXPECT_EQ(SetOnSample(assignments), wanted);
}

TEST_F(SetTest, AppliesInTheEditorsOrderWhateverTheGivenOrder) {
    // Agility raises Small Guns by 4 a point; the skill is stored after it.
    auto json = SetOnSample({"skills.small_guns.value=60", "stats.agility=8"});
    EXPECT_EQ(json["skills"]["small_guns"]["value"], 60);
    EXPECT_EQ(json["stats"]["agility"], 8);
    // Strength before the derived carry weight; the tag before its skill.
    json = SetOnSample({"stats.carry_weight=200", "skills.lockpick.value=33",
                        "skills.lockpick.tagged=false", "stats.strength=9"});
    EXPECT_EQ(json["stats"]["carry_weight"], 200);
    EXPECT_EQ(json["skills"]["lockpick"]["value"], 33);
    EXPECT_FALSE(json["skills"]["lockpick"]["tagged"]);
}

TEST_F(SetTest, PerkRanksAreWalkedToTheWantedRank) {
    struct Case {
        std::int32_t stored;  // rank of Awareness in the savegame
        std::int32_t wanted;
    };
    for (const Case c : {Case{0, 0}, Case{0, 3}, Case{2, 0}, Case{2, 7}, Case{9, 1}, Case{-1, 0},
                         Case{-3, 2}, Case{5, 1000}, Case{1000, 1000}}) {
        RecordSpec record = SampleCharacter();
        record.bonus.Int(304, c.stored);  // Awareness, perk 0
        const auto json = SetOnSample({"perks.awareness=" + std::to_string(c.wanted)}, record);
        ordered_json perks = ordered_json::array();
        if (c.wanted != 0) {
            perks.push_back({{"index", 0}, {"name", "Awareness"}, {"rank", c.wanted}});
        }
        perks.push_back({{"index", 10}, {"name", "Toughness"}, {"rank", 2}});
        perks.push_back({{"index", 40}, {"name", "Swift Learner"}, {"rank", 1}});
        EXPECT_EQ(json["perks"], perks) << c.stored << " -> " << c.wanted;
    }
}

TEST_F(SetTest, ExtremesOfThirtyTwoBitsAndFifteenCharacterNamesAreAccepted) {
    const auto json = SetOnSample({"stats.strength=-2147483648", "stats.luck=2147483647",
                                   "kills.apc=-1", "name=Fifteen Chars!"});
    EXPECT_EQ(json["stats"]["strength"], INT32_MIN);
    EXPECT_EQ(json["stats"]["luck"], INT32_MAX);
    EXPECT_EQ(json["kills"]["apc"], -1);
    EXPECT_EQ(json["name"], "Fifteen Chars!");
}

struct ErrorCase {
    std::vector<std::string> args;  // after "set PATH"
    int status;
    std::string message;  // a part of stderr
};

// Every refused command leaves the savegame byte for byte as it was.
TEST_F(SetTest, RefusedArgumentsLeaveTheFileUntouched) {
    const std::vector<ErrorCase> cases{
        {{"stats.strenght=5"}, 2, "stats.strenght"},
        {{"stats.strength=abc"}, 2, "stats.strength"},
        {{"stats.strength=2147483648"}, 2, "stats.strength"},
        {{"stats.strength=-2147483649"}, 2, "stats.strength"},
        {{"stats.strength="}, 2, "stats.strength"},
        {{"stats.strength= 5"}, 2, "stats.strength"},
        {{"stats.strength=0x10"}, 2, "stats.strength"},
        {{"skills.small_guns.tagged=1"}, 2, "skills.small_guns.tagged"},
        {{"traits.bruiser=yes"}, 2, "traits.bruiser"},
        {{"name=Sixteen chars!!!"}, 2, "The name has 16 characters"},
        {{"name=\xce\xa9mega"}, 2, "The name cannot hold \"\xce\xa9\""},  // beyond Latin-1
#ifdef _WIN32
        // A Windows command line holds Unicode: such a byte arrives as U+FFFD.
        {{"name=caf\xe9"}, 2, "The name cannot hold \"\xef\xbf\xbd\" (U+FFFD)"},
#else
        {{"name=caf\xe9"}, 2, "The name is not valid UTF-8 text."},
#endif
        {{"perks.awareness=-1"}, 2, "perks.awareness"},
        {{"perks.awareness=1001"}, 2, "perks.awareness"},
        {{"stats.strength"}, 2, "stats.strength"},
        {{"kills.slot_41=1"}, 2, "kills.slot_41"},
        {{"stats.strength=9", "stats.luck=x"},
         2,
         "stats.luck"},  // nothing applied, not even the good one
        {{"stats.strength=9", "stats.strength=8"}, 2, "stats.strength"},
        {{}, 2, "Usage: dravik-cli set"},
    };
    for (const auto& c : cases) {
        const std::string path = WriteSavegame(SampleCharacter());
        const Bytes before = ReadFile(path);
        std::vector<std::string> args{"set", path};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult result = RunCli(args);
        const std::string what = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_EQ(result.status, c.status) << what;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << what << ": " << result.err;
        EXPECT_EQ(result.out, "") << what;
        EXPECT_EQ(ReadFile(path), before) << what;
    }
}

// A damaged or edited savegame may hold any 32-bit rank; the wanted one is
// stored as it is, in one write.
TEST_F(SetTest, APerkRankIsStoredWhateverRankTheSavegameHeld) {
    for (const std::int32_t stored : {250159330, -1897891292, INT32_MIN, INT32_MAX}) {
        for (const std::int32_t wanted : {0, 1, 1000}) {
            RecordSpec record = SampleCharacter();
            record.bonus.Int(304, stored);  // Awareness
            const auto json =
                SetOnSample({"stats.luck=1", "perks.awareness=" + std::to_string(wanted)}, record);
            const bool present = !json["perks"].empty() && json["perks"][0]["index"] == 0;
            EXPECT_EQ(present, wanted != 0) << stored << " -> " << wanted;
            if (present) {
                EXPECT_EQ(json["perks"][0]["rank"], wanted) << stored;
            }
        }
    }
}

// The name is stored one byte per character: Latin-1 is taken as such,
// anything else refused (see the refusals above).
TEST_F(SetTest, ANameInLatinOneIsStoredAsItsBytes) {
    const std::string path = WriteSavegame(SampleCharacter());
    const CliResult set = RunCli({"set", path, "name=Caf\xc3\xa9 \xc3\xbf"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(ShowJson(path)["name"], "Caf\xc3\xa9 \xc3\xbf");
    EXPECT_NE(RunCli({"show", path}).out.find("Name:     Caf\xc3\xa9 \xc3\xbf\n"),
              std::string::npos);
}

// Every value is tried, and one the savegame refuses saves nothing: here the
// document's kill count lands on the name's length, so the name that
// follows cannot be changed, and a save would leave a savegame that no
// longer loads.
TEST_F(SetTest, AValueTheSavegameRefusesSavesNothing) {
    const std::string path = WriteSavegame(NameLengthUnderKillTable());
    const Bytes before = ReadFile(path);
    const std::string kills = R"({"kills": {")" + std::string(kKills[27].key) + R"(": 999999}})";
    const CliResult set = RunCli({"set", path, "--json", "-", "name=Zed"}, kills);
    EXPECT_EQ(set.status, 1);
    EXPECT_NE(set.err.find("The name was not changed."), std::string::npos) << set.err;
    EXPECT_NE(set.err.find("nothing was saved"), std::string::npos) << set.err;
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(SetTest, ASavegameThatCannotBeUnderstoodIsRefusedWithTheDocumentsMessage) {
    RecordSpec record = SampleCharacter();
    record.combatMessage = false;
    const std::string broken = WriteSavegame(record, "broken.sav");
    const Bytes before = ReadFile(broken);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"set", broken, "stats.strength=9"},
          {"show", broken},
          {"show", broken, "--json"}}) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.status, 1) << args[0];
        EXPECT_EQ(result.err, "dravik-cli: " + broken + ": Character data not found.\n") << args[0];
        EXPECT_EQ(result.out, "") << args[0];
    }
    EXPECT_EQ(ReadFile(broken), before);

    const CliResult missing = RunCli({"show", (Folder() / "missing.sav").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err, "");
}

}  // namespace
}  // namespace dravik::test
