// The Stats and Perks page inside the edit sheet, on a builder-made savegame
// whose twenty fields all show different numbers: loading, committing,
// refused fields, the derived statistics that keep their numbers when a
// primary statistic changes, and the perk list and combo box.

#include "character/Character.h"
#include "character/CharacterTables.h"
#include "character/FieldCatalogue.h"
#include "res/StatsPerksIds.h"
#include "tests/builder/NameCases.h"
#include "tests/editor/PageFixture.h"
#include "ui/Controls.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace dravik::res;
using namespace dravik::test;

// Letter case ignored, as the sorted combo box compares.
std::string Lowered(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Every field of the page with the statistic behind it and the number
// the test character shows in it; the seven primary statistics come first.
struct FieldCase {
    int edit;
    dravik::Statistic statistic;
    int shown;
};

const std::vector<FieldCase> kFieldCases{
    {IDC_STRENGTH, dravik::Statistic::Strength, 6},
    {IDC_PERCEPTION, dravik::Statistic::Perception, 7},
    {IDC_ENDURANCE, dravik::Statistic::Endurance, 4},
    {IDC_CHARISMA, dravik::Statistic::Charisma, 3},
    {IDC_INTELLIGENCE, dravik::Statistic::Intelligence, 9},
    {IDC_AGILITY, dravik::Statistic::Agility, 8},
    {IDC_LUCK, dravik::Statistic::Luck, 2},
    {IDC_EXPERIENCE, dravik::Statistic::Experience, 1234},
    {IDC_SKILL_POINTS, dravik::Statistic::SkillPoints, 15},
    {IDC_AGE, dravik::Statistic::Age, 31},
    {IDC_HIT_POINTS, dravik::Statistic::HitPoints, 38},
    {IDC_MAX_HIT_POINTS, dravik::Statistic::MaxHitPoints, 41},     // 12 + 15 + ST + 2 EN
    {IDC_CARRY_WEIGHT, dravik::Statistic::CarryWeight, 185},       // 10 + 25 + 25 ST
    {IDC_ACTION_POINTS, dravik::Statistic::ActionPoints, 10},      // 1 + 5 + AG / 2
    {IDC_ARMOR_CLASS, dravik::Statistic::ArmorClass, 19},          // 11 + AG
    {IDC_CRITICAL_CHANCE, dravik::Statistic::CriticalChance, 22},  // 20 + LK
    {IDC_HEALING_RATE, dravik::Statistic::HealingRate, 14},        // 13 + EN / 3
    {IDC_MELEE_DAMAGE, dravik::Statistic::MeleeDamage, 17},        // 16 + 1
    {IDC_BONUS_DAMAGE, dravik::Statistic::BonusDamage, 23},
};

constexpr int kPrimaries[] = {IDC_STRENGTH,     IDC_PERCEPTION, IDC_ENDURANCE, IDC_CHARISMA,
                              IDC_INTELLIGENCE, IDC_AGILITY,    IDC_LUCK};

bool IsPrimary(int edit) {
    return std::find(std::begin(kPrimaries), std::end(kPrimaries), edit) != std::end(kPrimaries);
}

// Base numbers chosen so that every field shows a different number.
RecordSpec TestCharacter(const std::string& name = "Ann") {
    RecordSpec r;
    r.name = name;
    const std::int32_t primaries[7] = {5, 7, 4, 3, 9, 8, 2};
    for (int i = 0; i < 7; ++i) {
        r.base.Int(4 * i, primaries[i]);
    }
    r.bonus.Int(0, 1);  // Strength 5 + 1
    r.base.Int(28, 1234).Int(32, 17).Int(56, 31);
    r.bonus.Int(32, -2);  // skill points 17 - 2
    r.base.Int(72, 12).Int(76, 10).Int(80, 1).Int(92, 11).Int(96, 20);
    r.base.Int(156, 13).Int(160, 16).Int(164, 23);
    r.hitPoints = 38;
    // Awareness 1, Toughness 2, Mysterious Stranger -1, Swift Learner 1.
    r.bonus.Int(304 + 4 * 0, 1).Int(304 + 4 * 10, 2).Int(304 + 4 * 37, -1).Int(304 + 4 * 40, 1);
    return r;
}

class StatsPerksPageTest : public PageFixture {
protected:
    void Open(const RecordSpec& record = TestCharacter()) {
        character = record;
        PageFixture::Open(0);
    }
    CPropertyPage* Page() { return Sheet().GetPage(0); }
    CListBox* List() { return Page()->GetDlgItem<CListBox>(IDC_PERK_LIST); }
    CComboBox* Combo() { return Page()->GetDlgItem<CComboBox>(IDC_PERK_COMBO); }
    void Push(int id) { dravik::test::Click(Control(id)); }
    // OK by mouse, as a user reaches it.
    void ClickOk() { dravik::test::Click(Sheet().GetDlgItem(dravik::ui::kIdOk)->GetSafeHwnd()); }
    void ChooseComboPerk(const std::string& name) {
        for (int i = 0; i < Combo()->GetCount(); ++i) {
            if (Combo()->GetLBText(i) == name) {
                Combo()->SetCurSel(i);
                return;
            }
        }
        ADD_FAILURE() << "no perk " << name << " in the combo box";
    }
    Strings ListLines() {
        Strings lines;
        for (int i = 0; i < List()->GetCount(); ++i) {
            lines.push_back(List()->GetText(i));
        }
        return lines;
    }
    std::vector<int> ListData() {
        std::vector<int> data;
        CListBox* list = Page()->GetDlgItem<CListBox>(IDC_PERK_LIST);
        for (int i = 0; i < list->GetCount(); ++i) {
            data.push_back(static_cast<int>(list->GetItemData(i)));
        }
        return data;
    }
    // The texts of every field but the seven primary statistics.
    Strings DerivedTexts() {
        Strings texts;
        for (const FieldCase& field : kFieldCases) {
            if (!IsPrimary(field.edit)) {
                texts.push_back(Text(field.edit));
            }
        }
        return texts;
    }
};

const Strings kTestPerkLines{"Awareness (1)", "Toughness (2)", "Mysterious Stranger",
                             "Swift Learner (1)"};
const std::vector<int> kTestPerkData{0, 10, 37, 40};

TEST_F(StatsPerksPageTest, LoadShowsEveryFieldAndThePerks) {
    Open();
    EXPECT_EQ(Text(IDC_NAME), "Ann");
    std::set<std::string> distinct;
    for (const FieldCase& field : kFieldCases) {
        SCOPED_TRACE(field.edit);
        EXPECT_EQ(View().GetStatistic(field.statistic), field.shown);
        EXPECT_EQ(Text(field.edit), std::to_string(field.shown));
        distinct.insert(Text(field.edit));
    }
    EXPECT_EQ(distinct.size(), kFieldCases.size()) << "fields told apart";
    // Perk-index order; the rank -1 shows no parentheses.
    EXPECT_EQ(ListLines(), kTestPerkLines);
    EXPECT_EQ(ListData(), kTestPerkData);
    EXPECT_TRUE(app.messages->texts.empty());
}

TEST_F(StatsPerksPageTest, OkStoresEveryFieldInTheFile) {
    Open();
    Type(IDC_NAME, "Bo Rider");
    // Primaries first: each one typed stores the page at once.
    const char* const primaries[] = {"8", "5", "6", "9", "4", "3", "7"};
    for (int i = 0; i < 7; ++i) {
        Type(kPrimaries[i], primaries[i]);
    }
    std::vector<std::pair<const FieldCase*, int>> typed;
    int next = 100;
    for (const FieldCase& field : kFieldCases) {
        if (!IsPrimary(field.edit)) {
            // Skill Points is the one integer field that takes a minus sign.
            const int number = field.edit == IDC_SKILL_POINTS ? -5 : (next += 7);
            Type(field.edit, std::to_string(number));
            typed.emplace_back(&field, number);
        }
    }

    ClickOk();
    EXPECT_FALSE(IsVisible(Sheet().GetSafeHwnd()));
    EXPECT_TRUE(app.messages->texts.empty());

    const auto saved = Reopen();
    EXPECT_STREQ(saved->GetName(), "Bo Rider");
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(dravik::Character(*saved).GetStatistic(kFieldCases[i].statistic),
                  std::stoi(primaries[i]))
            << i;
    }
    for (const auto& [field, number] : typed) {
        EXPECT_EQ(dravik::Character(*saved).GetStatistic(field->statistic), number) << field->edit;
    }
}

// A field the exchange refuses keeps the user on the page, names the fault
// and puts the focus on the first refused field in exchange order, its whole
// text selected; nothing reaches the document.
TEST_F(StatsPerksPageTest, RefusedFieldKeepsThePage) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> texts;
        std::string message;
        int focus;
    };
    const std::string integer = "Please enter an integer.";
    const std::vector<Case> cases{
        {"name of 16 characters",
         {{IDC_NAME, "Abcdefghijklmnop"}},
         "The name has 16 characters, more than the 15 it may have.",
         IDC_NAME},
        {"name beyond Latin-1",
         {{IDC_NAME, "Zo\xce\xa9"}},
         "The name cannot hold \"\xce\xa9\" (U+03A9), as the savegame stores only Latin-1 "
         "characters.",
         IDC_NAME},
        {"empty experience", {{IDC_EXPERIENCE, ""}}, integer, IDC_EXPERIENCE},
        {"minus sign alone", {{IDC_SKILL_POINTS, "-"}}, integer, IDC_SKILL_POINTS},
        // Carry Weight comes before Max. HP in the exchange, though not on screen.
        {"two empty fields",
         {{IDC_MAX_HIT_POINTS, ""}, {IDC_CARRY_WEIGHT, ""}},
         integer,
         IDC_CARRY_WEIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        for (const auto& [id, text] : c.texts) {
            SetText(id, text);
        }
        ClickTab(1);
        EXPECT_EQ(Sheet().GetActiveIndex(), 0);
        EXPECT_EQ(app.messages->texts, Strings{c.message});
        EXPECT_EQ(Focused(), Control(c.focus));
        EXPECT_EQ(SelectedText(Control(c.focus)), Text(c.focus));
        EXPECT_STREQ(Document().GetName(), "Ann");
        EXPECT_EQ(View().GetStatistic(dravik::Statistic::Experience), 1234);

        // Add and Delete commit first, so they do nothing either.
        ChooseComboPerk("Gambler");
        Push(IDC_ADD_PERK);
        EXPECT_EQ(View().FindNthPerk(5), -1);
        EXPECT_EQ(ListLines(), kTestPerkLines);
        Sheet().PressButton(dravik::ui::kSheetCancel);
        app.messages->texts.clear();
    }
}

TEST_F(StatsPerksPageTest, StoredNameLongerThanFifteenMustBeShortened) {
    Open(TestCharacter("Abcdefghijklmnopqrst"));
    EXPECT_EQ(Text(IDC_NAME), "Abcdefghijklmnopqrst");
    ClickTab(1);
    EXPECT_EQ(Sheet().GetActiveIndex(), 0);
    EXPECT_EQ(app.messages->texts,
              Strings{"The name has 20 characters, more than the 15 it may have."});
    Press(Control(IDC_NAME), Key::End);
    for (int i = 0; i < 5; ++i) {
        Press(Control(IDC_NAME), Key::Backspace);
    }
    dravik::test::Type(Control(IDC_NAME), "xyz");  // the limit takes no more
    EXPECT_EQ(Text(IDC_NAME), "Abcdefghijklmno");
    ClickTab(1);
    EXPECT_EQ(Sheet().GetActiveIndex(), 1);
    EXPECT_STREQ(Document().GetName(), "Abcdefghijklmno");
}

// The Name field follows the one rule for a name, with dravik-cli's words:
// each name of the table as a paste leaves it (control characters and all)
// and, where a keyboard makes it, typed; a refused name keeps the page with
// the focus on the field, a taken one is stored when the page is left.
TEST_F(StatsPerksPageTest, TheNameIsTakenOrRefusedAsTheRuleSays) {
    for (const NameCase& c : NameCases()) {
        for (const bool typed : {false, true}) {
            if (typed && !c.typed) {
                continue;
            }
            SCOPED_TRACE(std::string(c.what) + (typed ? ", typed" : ", pasted"));
            Open();
            if (typed) {
                Type(IDC_NAME, c.text);
            } else {
                SetText(IDC_NAME, c.text);
            }
            ClickTab(1);
            if (c.refusal.empty()) {
                EXPECT_EQ(Sheet().GetActiveIndex(), 1);
                EXPECT_TRUE(app.messages->texts.empty());
                EXPECT_EQ(std::string(Document().GetName()), c.stored);
            } else {
                EXPECT_EQ(Sheet().GetActiveIndex(), 0);
                EXPECT_EQ(app.messages->texts, Strings{c.refusal});
                EXPECT_EQ(Focused(), Control(IDC_NAME));
                EXPECT_STREQ(Document().GetName(), "Ann");
            }
            Sheet().PressButton(dravik::ui::kSheetCancel);
            app.messages->texts.clear();
        }
    }
}

TEST_F(StatsPerksPageTest, NameKeepsTheSavegamesOneByteCharacters) {
    Open(TestCharacter("Zo\xEB"));
    EXPECT_EQ(Text(IDC_NAME), "Zo\u00EB");
    Press(Control(IDC_NAME), Key::End);
    dravik::test::Type(Control(IDC_NAME), "\u00E9");
    ClickOk();
    EXPECT_STREQ(Reopen()->GetName(), "Zo\xEB\xE9");
}

// Raising a primary statistic (typed or stepped) stores the page at once,
// and every other field keeps its number.
TEST_F(StatsPerksPageTest, RaisingAPrimaryStatisticKeepsEveryDerivedNumber) {
    Open();
    const Strings before = DerivedTexts();
    const std::int32_t maxHitPoints = View().GetStatistic(dravik::Statistic::MaxHitPoints);
    const std::int32_t carryWeight = View().GetStatistic(dravik::Statistic::CarryWeight);

    Type(IDC_STRENGTH, "7");
    EXPECT_EQ(View().GetStatistic(dravik::Statistic::Strength), 7) << "stored while typing";
    EXPECT_EQ(DerivedTexts(), before);
    EXPECT_EQ(View().GetStatistic(dravik::Statistic::MaxHitPoints), maxHitPoints);
    EXPECT_EQ(View().GetStatistic(dravik::Statistic::CarryWeight), carryWeight);
    // The stored amounts took up the change: with the old Strength they read lower.
    View().SetStatistic(dravik::Statistic::Strength, 6);
    EXPECT_EQ(View().GetStatistic(dravik::Statistic::MaxHitPoints), maxHitPoints - 1);
    EXPECT_EQ(View().GetStatistic(dravik::Statistic::CarryWeight), carryWeight - 25);
    View().SetStatistic(dravik::Statistic::Strength, 7);

    const int spins[] = {IDC_SPIN_STRENGTH, IDC_SPIN_PERCEPTION,   IDC_SPIN_ENDURANCE,
                         IDC_SPIN_CHARISMA, IDC_SPIN_INTELLIGENCE, IDC_SPIN_AGILITY,
                         IDC_SPIN_LUCK};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(kPrimaries[i]);
        const int shown = std::stoi(Text(kPrimaries[i]));
        ClickArrow(Control(spins[i]), Arrow::Up);
        EXPECT_EQ(View().GetStatistic(kFieldCases[i].statistic), shown + 1);
        EXPECT_EQ(DerivedTexts(), before);
    }
    EXPECT_TRUE(app.messages->texts.empty());
    ClickOk();
    const auto saved = Reopen();
    EXPECT_EQ(dravik::Character(*saved).GetStatistic(dravik::Statistic::MaxHitPoints),
              maxHitPoints);
    EXPECT_EQ(dravik::Character(*saved).GetStatistic(dravik::Statistic::CarryWeight), carryWeight);
}

TEST_F(StatsPerksPageTest, LeadingZeroInAPrimaryStatisticDisappearsAtOnce) {
    Open();
    for (const int id : kPrimaries) {
        SCOPED_TRACE(id);
        const std::string shown = Text(id);
        Press(Control(id), Key::Home);
        dravik::test::Type(Control(id), "0");
        EXPECT_EQ(Text(id), shown);
    }
    // Other fields are not stored while typing.
    Press(Control(IDC_AGE), Key::Home);
    dravik::test::Type(Control(IDC_AGE), "0");
    EXPECT_EQ(Text(IDC_AGE), "031");
    EXPECT_TRUE(app.messages->texts.empty());
}

TEST_F(StatsPerksPageTest, ClearingStrengthShowsTheMessageThenTheStoredValue) {
    Open();
    Press(Control(IDC_STRENGTH), Key::End);
    Press(Control(IDC_STRENGTH), Key::Backspace);
    EXPECT_EQ(app.messages->texts, Strings{"Please enter an integer."});
    EXPECT_EQ(Text(IDC_STRENGTH), "6");
    EXPECT_EQ(View().GetStatistic(dravik::Statistic::Strength), 6);
}

TEST_F(StatsPerksPageTest, ValueBeyondTheUpDownRangeIsStoredAsTyped) {
    Open();
    Type(IDC_STRENGTH, "20");
    EXPECT_EQ(Text(IDC_STRENGTH), "20");
    Type(IDC_SKILL_POINTS, "-40");
    Type(IDC_AGE, "20000");
    ClickTab(1);
    ClickTab(0);
    EXPECT_EQ(Text(IDC_STRENGTH), "20");
    EXPECT_EQ(Text(IDC_SKILL_POINTS), "-40");
    EXPECT_EQ(Text(IDC_AGE), "20000");
    EXPECT_EQ(View().GetStatistic(dravik::Statistic::Strength), 20);
    EXPECT_EQ(View().GetStatistic(dravik::Statistic::SkillPoints), -40);
    EXPECT_EQ(View().GetStatistic(dravik::Statistic::Age), 20000);
}

// The ranges themselves: UpDownsTest.cpp, for every page.
TEST_F(StatsPerksPageTest, UpDownControlsStopAtTheirLimits) {
    Open();
    // The arrows stop at the limit; the number typed beyond it stays.
    const std::string limit = std::to_string(dravik::FindField("stats.luck")->arrows.upper);
    Type(IDC_LUCK, limit);
    Press(Control(IDC_LUCK), Key::Up);
    EXPECT_EQ(Text(IDC_LUCK), limit);
    // Digits-only fields take no minus sign from the keyboard.
    dravik::test::Type(Control(IDC_HIT_POINTS), "-");
    EXPECT_EQ(Text(IDC_HIT_POINTS), "38");
}

TEST_F(StatsPerksPageTest, AddAndDeletePerks) {
    Open();
    ChooseComboPerk("Bonus Move");  // perk 3: between Awareness and Toughness
    Push(IDC_ADD_PERK);
    EXPECT_EQ(ListLines(), (Strings{"Awareness (1)", "Bonus Move (1)", "Toughness (2)",
                                    "Mysterious Stranger", "Swift Learner (1)"}));
    EXPECT_EQ(ListData(), (std::vector<int>{0, 3, 10, 37, 40}));
    Push(IDC_ADD_PERK);
    EXPECT_EQ(ListLines()[1], "Bonus Move (2)");

    Push(IDC_DELETE_PERK);
    EXPECT_EQ(ListLines()[1], "Bonus Move (1)");
    Push(IDC_DELETE_PERK);
    EXPECT_EQ(ListLines(), kTestPerkLines);
    EXPECT_EQ(ListData(), kTestPerkData);

    // A perk the character lacks: no change and no reload (the page still
    // shows the leading zero it would otherwise drop).
    Press(Control(IDC_AGE), Key::Home);
    dravik::test::Type(Control(IDC_AGE), "0");
    ChooseComboPerk("Gambler");
    Push(IDC_DELETE_PERK);
    EXPECT_EQ(ListLines(), kTestPerkLines);
    EXPECT_EQ(Text(IDC_AGE), "031");

    // A rank of -1 goes down further and stays listed.
    ChooseComboPerk("Mysterious Stranger");
    Push(IDC_DELETE_PERK);
    EXPECT_EQ(ListLines()[2], "Mysterious Stranger (-2)");
    EXPECT_EQ(Text(IDC_AGE), "31");
    EXPECT_TRUE(app.messages->texts.empty());

    ClickOk();
    const auto saved = Reopen();
    EXPECT_EQ(dravik::Character(*saved).FindNthPerk(3), 37);
    EXPECT_EQ(dravik::Character(*saved).GetNthPerkRank(3), -2);
}

TEST_F(StatsPerksPageTest, SelectingAListLineSelectsThatPerkInTheCombo) {
    Open();
    EXPECT_EQ(Combo()->GetCurSel(), 0);
    const auto shownPerk = [this] { return Combo()->GetLBText(Combo()->GetCurSel()); };
    for (const int line : {1, 2, 0}) {
        ClickRow(Control(IDC_PERK_LIST), line);
        const std::string listed = ListLines()[line];
        EXPECT_EQ(shownPerk(), listed.substr(0, listed.find(" (")));
    }
    EXPECT_EQ(shownPerk(), "Awareness");
}

TEST_F(StatsPerksPageTest, ComboListsEveryPerkAlphabeticallyWithItsIndex) {
    Open();
    CComboBox* combo = Page()->GetDlgItem<CComboBox>(IDC_PERK_COMBO);
    ASSERT_EQ(combo->GetCount(), dravik::kPerkCount);
    EXPECT_EQ(combo->GetCurSel(), 0);
    std::set<int> perks;
    Strings texts;
    for (int i = 0; i < combo->GetCount(); ++i) {
        const int perk = static_cast<int>(combo->GetItemData(i));
        ASSERT_TRUE(perk >= 0 && perk < dravik::kPerkCount);
        EXPECT_EQ(combo->GetLBText(i), dravik::kPerkNames[perk]);
        perks.insert(perk);
        texts.push_back(combo->GetLBText(i));
        if (i > 0) {
            EXPECT_LE(Lowered(texts[i - 1]), Lowered(texts[i]))
                << texts[i - 1] << " / " << texts[i];
        }
    }
    EXPECT_EQ(perks.size(), static_cast<std::size_t>(dravik::kPerkCount));
    EXPECT_EQ(texts.front(), "Action Boy");
    EXPECT_EQ(texts.back(), "Weapon Handling");
    // A blank sorts before the letters.
    const auto at = [&](const char* name) { return std::find(texts.begin(), texts.end(), name); };
    EXPECT_EQ(at("Lead Foot") + 1, at("Leader"));
    EXPECT_EQ(at("Tough Hide") + 1, at("Toughness"));
}

}  // namespace
