/*
 * Runs dravik-cli's show command on built savegames and compares its JSON and its text report with
 * what the library reads from the same file. Two tests load that file again into a CCharacterSave,
 * so that most expected values come from Character's accessors and are not typed in here. The
 * damage and skill key lists are shared state: their order is both the order expected in the JSON
 * and the index passed to the accessors. Other tests fix the spelling of keys, the escaping of
 * names and paths, and the prefix CliReporter puts before a message.
 */
#include "character/Character.h"
#include "character/CharacterTables.h"
#include "cli/Commands.h"
#include "savegame/CharacterSave.h"
#include "savegame/Messages.h"
#include "tests/cli/CliFixture.h"

#include <sstream>
#include <utility>

namespace dravik::test {
namespace {

// The schema's statistics in order, each with the statistic it shows.
const std::vector<std::pair<std::string, Statistic>> kStatGetters{
    {"strength", Statistic::Strength},
    {"perception", Statistic::Perception},
    {"endurance", Statistic::Endurance},
    {"charisma", Statistic::Charisma},
    {"intelligence", Statistic::Intelligence},
    {"agility", Statistic::Agility},
    {"luck", Statistic::Luck},
    {"experience", Statistic::Experience},
    {"skill_points", Statistic::SkillPoints},
    {"age", Statistic::Age},
    {"hit_points", Statistic::HitPoints},
    {"max_hit_points", Statistic::MaxHitPoints},
    {"armor_class", Statistic::ArmorClass},
    {"action_points", Statistic::ActionPoints},
    {"melee_damage", Statistic::MeleeDamage},
    {"bonus_damage", Statistic::BonusDamage},
    {"healing_rate", Statistic::HealingRate},
    {"critical_chance", Statistic::CriticalChance},
    {"carry_weight", Statistic::CarryWeight},
    {"radiation_resistance", Statistic::RadiationResistance},
    {"poison_resistance", Statistic::PoisonResistance},
};

// The position is the damage type passed to GetDamageThreshold and GetDamageResistance: "fire" is
// type 2. Reordering these would pair a key with another type's numbers.
const std::vector<std::string> kDamageKeys{"normal", "energy",    "fire",
                                           "gas",    "explosion", "electric"};

// The position is the skill number given to GetSkill and IsTagged: "unarmed" is 3, "outdoorsman"
// 17.
const std::vector<std::string> kSkillKeys{
    "small_guns", "big_guns", "energy_weapons", "unarmed",  "melee_weapons", "throwing",
    "first_aid",  "doctor",   "sneak",          "lockpick", "steal",         "traps",
    "science",    "repair",   "speech",         "barter",   "gambling",      "outdoorsman"};

// ordered_json keeps members in the order they were parsed, so comparing this list checks the
// order of the keys as well as which there are.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// The document reports through a lambda that holds this, so messages is declared first, to exist
// before the document is built and until after it is destroyed. A Loaded has to stay where it was
// made, as the lambda keeps pointing there.
struct Loaded {
    std::vector<std::string> messages;
    CCharacterSave document{[this](const std::string& m) { messages.push_back(m); }};
};

class ShowTest : public CliTest {};

TEST_F(ShowTest, JsonFollowsTheSchemaAndAgreesWithTheAccessors) {
    for (const RecordSpec& record : {SampleCharacter(), VariedCharacter()}) {
        const std::string path = WriteSavegame(record);
        const auto json = ShowJson(path);
        Loaded loaded;
        ASSERT_EQ(loaded.document.Load(path.c_str()), 1);
        CCharacterSave& doc = loaded.document;

        EXPECT_EQ(Keys(json), (std::vector<std::string>{"file", "name", "stats", "damage", "skills",
                                                        "traits", "perks", "kills"}));
        EXPECT_EQ(json["file"], path);
        EXPECT_EQ(json["name"], doc.GetName());

        // An assert, not an expect: the loop indexes the key list up to this size and would run
        // past its end if the JSON had fewer statistics.
        ASSERT_EQ(json["stats"].size(), kStatGetters.size());
        for (std::size_t i = 0; i < kStatGetters.size(); ++i) {
            const auto& [key, getter] = kStatGetters[i];
            EXPECT_EQ(Keys(json["stats"])[i], key);
            EXPECT_EQ(json["stats"][key], Character(doc).GetStatistic(getter)) << key;
        }
        EXPECT_EQ(Keys(json["damage"]), kDamageKeys);
        for (int t = 0; t < 6; ++t) {
            const auto& entry = json["damage"][kDamageKeys[t]];
            EXPECT_EQ(Keys(entry), (std::vector<std::string>{"threshold", "resistance"}));
            EXPECT_EQ(entry["threshold"], Character(doc).GetDamageThreshold(t)) << kDamageKeys[t];
            EXPECT_EQ(entry["resistance"], Character(doc).GetDamageResistance(t)) << kDamageKeys[t];
        }
        EXPECT_EQ(Keys(json["skills"]), kSkillKeys);
        for (int s = 0; s < 18; ++s) {
            const auto& entry = json["skills"][kSkillKeys[s]];
            EXPECT_EQ(Keys(entry), (std::vector<std::string>{"value", "tagged"}));
            EXPECT_EQ(entry["value"], Character(doc).GetSkill(s)) << kSkillKeys[s];
            // The result is turned into a bool because a JSON true equals a bool but not the
            // number 1.
            EXPECT_EQ(entry["tagged"], Character(doc).IsTagged(s) != 0) << kSkillKeys[s];
        }
        ASSERT_EQ(json["traits"].size(), 27u);
        for (int t = 0; t < 27; ++t) {
            EXPECT_EQ(Keys(json["traits"])[t], std::string(kTraits[t].key));
            EXPECT_EQ(json["traits"][std::string(kTraits[t].key)], Character(doc).HasTrait(t) != 0);
        }
        // Made an array from the start, so that a character without perks is compared with [] and
        // not with null.
        nlohmann::ordered_json perks = nlohmann::ordered_json::array();
        // FindNthPerk counts the perks held from 1 and gives -1 past the last, which ends the
        // loop. GetNthPerkRank takes that count, n, while GetPerkName takes the perk's own index,
        // p.
        for (int n = 1; Character(doc).FindNthPerk(n) != -1; ++n) {
            const int p = Character(doc).FindNthPerk(n);
            perks.push_back({{"index", p},
                             {"name", Character(doc).GetPerkName(p)},
                             {"rank", Character(doc).GetNthPerkRank(n)}});
        }
        EXPECT_EQ(json["perks"], perks);
        ASSERT_EQ(json["kills"].size(), 43u);
        // k runs over the kill types and key over the places in the JSON. Type 41 has no entry,
        // which leaves 43 of the 44, and from there on key is one behind: type 42 is expected at
        // place 41.
        int key = 0;
        for (int k = 0; k < 44; ++k) {
            if (k != 41) {
                EXPECT_EQ(Keys(json["kills"])[key++], kKills[k].key);
                EXPECT_EQ(json["kills"][std::string(kKills[k].key)], Character(doc).GetKills(k))
                    << k;
            }
        }
    }
}

// The keys are spelled out here instead of taken from kTraits and kKills. The test above would
// follow a renamed table entry without complaint; this one fails on it.
TEST_F(ShowTest, ShowAndPerksSpeakInTheDravikCliKeys) {
    const auto json = ShowJson(WriteSavegame(SampleCharacter()));
    for (const char* trait : {"chemical_reliant", "fear_the_reaper", "emp_shielding"}) {
        EXPECT_TRUE(json["traits"].contains(trait)) << trait;
    }
    for (const char* kill :
         {"gun_turret_01", "vault_0_citizen", "reaver_huge", "unique_humanoid"}) {
        EXPECT_TRUE(json["kills"].contains(kill)) << kill;
    }
    const CliResult perks = RunCli({"perks"});
    for (const char* line : {" 27  mr_fixit", " 30  heave_ho", "  1  bonus_hth_attacks"}) {
        EXPECT_NE(perks.out.find(line), std::string::npos) << line;
    }
}

// The line of the text report that starts with `label`, split into words.
std::vector<std::string> ReportRow(const std::string& report, const std::string& label) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        const auto start = line.find_first_not_of(' ');
        // The label has to begin the line once its indent is skipped; a line shorter than the
        // label compares unequal. The first match wins, so "[x]" finds the first ticked box.
        if (start != std::string::npos && line.compare(start, label.size(), label) == 0) {
            std::istringstream words(line.substr(start + label.size()));
            std::vector<std::string> row;
            for (std::string word; words >> word;) {
                row.push_back(word);
            }
            return row;
        }
    }
    // The failure is recorded here because the empty row returned next would equal the expectation
    // for labels such as "Mr.Fixit", which have no words after them.
    ADD_FAILURE() << "no row " << label;
    return {};
}

std::string N(std::int32_t value) {
    return std::to_string(value);
}

TEST_F(ShowTest, TextReportAgreesWithTheAccessors) {
    const std::string path = WriteSavegame(VariedCharacter());
    const CliResult shown = RunCli({"show", path});
    ASSERT_EQ(shown.status, 0) << shown.err;
    Loaded loaded;
    ASSERT_EQ(loaded.document.Load(path.c_str()), 1);
    CCharacterSave& doc = loaded.document;

    // Each row gives the words expected after a label, and the comparison is exact: "Big Guns:"
    // with its percentage alone also proves that the skill is not marked as tagged. Numbers come
    // from the accessors, while the perk ranks are written out.
    const std::vector<std::pair<std::string, std::vector<std::string>>> rows{
        {"Name:", {"Varied"}},
        {"Strength:", {N(Character(doc).GetStatistic(Statistic::Strength))}},
        {"Agility:", {N(Character(doc).GetStatistic(Statistic::Agility))}},
        {"Exp.:", {N(Character(doc).GetStatistic(Statistic::Experience))}},
        {"Current HP:", {N(Character(doc).GetStatistic(Statistic::HitPoints))}},
        {"Max. HP:", {N(Character(doc).GetStatistic(Statistic::MaxHitPoints))}},
        {"Action Points:", {N(Character(doc).GetStatistic(Statistic::ActionPoints))}},
        {"Melee Dmg.:", {N(Character(doc).GetStatistic(Statistic::MeleeDamage))}},
        {"Carry Weight:", {N(Character(doc).GetStatistic(Statistic::CarryWeight))}},
        {"Awareness", {"(1)"}},
        {"Toughness", {"(2)"}},
        {"Mr.Fixit", {}},  // a rank of -1 is shown as the name alone, as in the editor
        {"Divine Favor", {"(3)"}},
        {"Small Guns:", {N(Character(doc).GetSkill(0)) + "%", "tagged"}},
        {"Unarmed:", {N(Character(doc).GetSkill(3)) + "%", "tagged"}},
        {"Big Guns:", {N(Character(doc).GetSkill(1)) + "%"}},
        {"[x]", {"Bruiser"}},
        {"[ ] Fast Metabolism", {}},
        {"Tribal:", {N(Character(doc).GetKills(0))}},
        {"Reaver Huge:", {N(Character(doc).GetKills(6))}},
        {"Unique Other:", {N(Character(doc).GetKills(43))}},
        {"Normal:",
         {N(Character(doc).GetDamageThreshold(0)), N(Character(doc).GetDamageResistance(0)) + "%"}},
        {"Electric:",
         {N(Character(doc).GetDamageThreshold(5)), N(Character(doc).GetDamageResistance(5)) + "%"}},
        {"Radiation:", {N(Character(doc).GetStatistic(Statistic::RadiationResistance)) + "%"}},
        {"Poison:", {N(Character(doc).GetStatistic(Statistic::PoisonResistance)) + "%"}},
    };
    for (const auto& [label, words] : rows) {
        EXPECT_EQ(ReportRow(shown.out, label), words) << label;
    }
    for (const char* heading : {"Stats & Perks\n", "Skills & Traits\n", "Kills\n", "Resistances"}) {
        EXPECT_NE(shown.out.find(heading), std::string::npos) << heading;
    }
}

TEST_F(ShowTest, NamesOfAnyBytesAreEscapedInJson) {
    const std::string name = "A\"\\\n\x01\xe9\x7f";
    const std::string path = WriteSavegame(SampleCharacter(name), "caf\xc3\xa9.sav");

    const CliResult json = RunCli({"show", path, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // The expectation is a raw string, so its backslashes are the ones in the output. Byte 0xE9 of
    // the name becomes an ASCII escape, while the path checked next keeps its UTF-8 bytes.
    EXPECT_NE(json.out.find(R"("name": "A\"\\\n\u0001\u00e9\u007f")"), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("caf\xc3\xa9.sav\""), std::string::npos);  // well-formed UTF-8 kept
    const auto parsed = nlohmann::ordered_json::parse(json.out);
    EXPECT_EQ(parsed["name"], "A\"\\\n\x01\xc3\xa9\x7f");  // byte 0xE9 read as Latin-1
}

// The text report shows the name and the file as the player types them:
// characters as UTF-8 (the name's Latin-1 converted), backslashes as they
// are; only control characters and bytes that are not UTF-8 as \xNN.
TEST_F(ShowTest, TheTextReportShowsNamesAndPathsAsCharacters) {
    struct Case {
        const char* what;
        std::string name;  // as stored, Latin-1
        std::string nameShown;
        std::string file;  // its bytes
        std::string fileShown;
    };
    // In the third case the name's own backslash stays single and the \x0a for the newline follows
    // it directly, hence four backslashes in a row in the literal. The control character 0x85 is
    // one byte in a Latin-1 name and gives \x85, but two in a UTF-8 path and gives \xc2\x85.
    const std::vector<Case> cases{
        {"letters beyond ASCII", "Zo\xeb", "Zo\xc3\xab", "Zo\xc3\xab.sav", "Zo\xc3\xab.sav"},
        {"a no-break space", "A\xa0", "A\xc2\xa0", "\xe2\x82\xac.sav", "\xe2\x82\xac.sav"},
        {"quotes, backslashes and control characters", "A\"\\\n\x01\xe9\x7f",
         "A\"\\\\x0a\\x01\xc3\xa9\\x7f", "a'b.sav", "a'b.sav"},
        {"a C1 control character", "C1\x85", "C1\\x85", "c.sav", "c.sav"},
#ifndef _WIN32  // file names that Windows does not take
        {"a file name that is not UTF-8", "Ann", "Ann", "caf\xe9.sav", "caf\\xe9.sav"},
        {"control characters in a file name", "Ann", "Ann", "tab\there\xc2\x85.sav",
         "tab\\x09here\\xc2\\x85.sav"},
        {"a backslash in a file name", "Ann", "Ann", "back\\slash.sav", "back\\slash.sav"},
#endif
    };
    for (const Case& c : cases) {
        const std::string path = WriteSavegame(SampleCharacter(c.name), c.file);
        // The path ends in the file name, so cutting off as many bytes as c.file has leaves the
        // folder with its separator.
        const std::string folder = path.substr(0, path.size() - c.file.size());
        const CliResult text = RunCli({"show", path});
        ASSERT_EQ(text.status, 0) << c.what << ": " << text.err;
        // The folder is plain ASCII here; on Windows its backslashes are
        // not doubled either.
        EXPECT_EQ(text.out.substr(0, text.out.find("\n\n") + 2),
                  "Savegame: " + folder + c.fileShown + "\nName:     " + c.nameShown + "\n\n")
            << c.what;
    }
}

// The document's messages as the tool prints them: each names the file,
// the fixed ones (which do not quote it) too.
TEST(CliReporterTest, EveryMessageNamesTheToolAndTheFile) {
    const std::string path = "dir/game.sav";
    const std::string quoting = msg::CannotOpen(path, "No such file or directory");
    // The fixed message has no path in it, so the reporter puts one in front. The one from
    // CannotOpen already quotes the path and gets the tool's name alone, which keeps the file from
    // being named twice.
    const std::vector<std::pair<std::string, std::string>> cases{
        {std::string(msg::kCharacterNotFound),
         "dravik-cli: dir/game.sav: Character data not found.\n"},
        {quoting, "dravik-cli: " + quoting + "\n"},
    };
    for (const auto& [message, printed] : cases) {
        std::ostringstream err;
        cli::CliReporter(err, path)(message);
        EXPECT_EQ(err.str(), printed);
    }
}

}  // namespace
}  // namespace dravik::test
