#include "cli/Show.h"

#include "character/Character.h"
#include "character/CharacterTables.h"
#include "character/PerkOrdinals.h"
#include "cli/Json.h"
#include "cli/Keys.h"
#include "cli/Text.h"
#include "savegame/CharacterSave.h"

#include <iomanip>

namespace dravik::cli {
namespace {

// Shown on the Resistances page rather than on Stats and Perks.
bool OnResistancesPage(Statistic statistic) {
    return statistic == Statistic::RadiationResistance || statistic == Statistic::PoisonResistance;
}

void Row(std::ostream& out, std::string_view label, std::int64_t value) {
    out << "  " << std::left << std::setw(20) << Label(label) << std::right << std::setw(11)
        << value << '\n';
}

void WriteStatsAndPerks(Character& document, std::ostream& out) {
    out << "Stats & Perks\n";
    for (const auto& info : kStatistics) {
        if (!OnResistancesPage(info.statistic)) {
            Row(out, info.label, document.GetStatistic(info.statistic));
        }
    }
    out << "  Perks:\n";
    const auto perks = PresentPerks(document);
    if (perks.empty()) {
        out << "    (none)\n";
    }
    for (const auto& perk : perks) {
        out << "    " << Printable(document.GetPerkName(perk.index));
        // The editor cannot tell a rank of -1 from a missing one and shows the name alone.
        if (perk.rank != -1) {
            out << " (" << perk.rank << ')';
        }
        out << '\n';
    }
}

void WriteSkillsAndTraits(Character& document, std::ostream& out) {
    out << "\nSkills & Traits\n";
    for (int s = 0; s < kSkillCount; ++s) {
        out << "  " << std::left << std::setw(20) << Label(kSkills[s].label) << std::right
            << std::setw(11) << document.GetSkill(s) << '%'
            << (document.IsTagged(s) ? "  tagged" : "") << '\n';
    }
    out << "  Traits:\n";
    for (int t = 0; t < kTraitCount; ++t) {
        out << "    [" << (document.HasTrait(t) ? 'x' : ' ') << "] " << kTraits[t].caption << '\n';
    }
}

void WriteKills(Character& document, std::ostream& out) {
    out << "\nKills\n";
    for (int k = 0; k < kKillSlotCount; ++k) {
        if (k != kUnusedKillSlot) {
            Row(out, kKills[k].label, document.GetKills(k));
        }
    }
}

void WriteResistances(Character& document, std::ostream& out) {
    out << "\nResistances" << std::string(13, ' ') << "Threshold Resistance\n";
    for (int t = 0; t < kDamageTypeCount; ++t) {
        out << "  " << std::left << std::setw(20) << kDamageTypes[t].label << std::right
            << std::setw(11) << document.GetDamageThreshold(t) << std::setw(11)
            << document.GetDamageResistance(t) << "%\n";
    }
    for (const auto& info : kStatistics) {
        if (OnResistancesPage(info.statistic)) {
            out << "  " << std::left << std::setw(20) << info.label << std::right << std::setw(22)
                << document.GetStatistic(info.statistic) << "%\n";
        }
    }
}

}  // namespace

void WriteTextReport(Character& character, const std::string& path, std::ostream& out) {
    Character& document = character;
    out << "Savegame: " << Printable(path) << '\n';
    out << "Name:     " << Printable(document.Document().GetName()) << "\n\n";
    WriteStatsAndPerks(document, out);
    WriteSkillsAndTraits(document, out);
    WriteKills(document, out);
    WriteResistances(document, out);
}

void WriteJsonReport(Character& character, const std::string& path, std::ostream& out) {
    Character& document = character;
    JsonWriter json(out);
    json.BeginObject();
    json.Key("file");
    json.String(path, HighBytes::Utf8);
    json.Key("name");
    json.String(document.Document().GetName(), HighBytes::Latin1);

    json.Key("stats");
    json.BeginObject();
    for (const auto& info : kStatistics) {
        json.Key(info.key);
        json.Number(document.GetStatistic(info.statistic));
    }
    json.EndObject();

    const auto types = DamageTypeKeys();
    json.Key("damage");
    json.BeginObject();
    for (int t = 0; t < kDamageTypeCount; ++t) {
        json.Key(types[t]);
        json.BeginObject();
        json.Key("threshold");
        json.Number(document.GetDamageThreshold(t));
        json.Key("resistance");
        json.Number(document.GetDamageResistance(t));
        json.EndObject();
    }
    json.EndObject();

    const auto skills = SkillKeys();
    json.Key("skills");
    json.BeginObject();
    for (int s = 0; s < kSkillCount; ++s) {
        json.Key(skills[s]);
        json.BeginObject();
        json.Key("value");
        json.Number(document.GetSkill(s));
        json.Key("tagged");
        json.Bool(document.IsTagged(s) != 0);
        json.EndObject();
    }
    json.EndObject();

    const auto traits = TraitKeys();
    json.Key("traits");
    json.BeginObject();
    for (int t = 0; t < kTraitCount; ++t) {
        json.Key(traits[t]);
        json.Bool(document.HasTrait(t) != 0);
    }
    json.EndObject();

    json.Key("perks");
    json.BeginArray();
    for (const auto& perk : PresentPerks(document)) {
        json.BeginObject();
        json.Key("index");
        json.Number(perk.index);
        json.Key("name");
        json.String(document.GetPerkName(perk.index), HighBytes::Latin1);
        json.Key("rank");
        json.Number(perk.rank);
        json.EndObject();
    }
    json.EndArray();

    const auto kills = KillKeys();
    json.Key("kills");
    json.BeginObject();
    int key = 0;
    for (int k = 0; k < kKillSlotCount; ++k) {
        if (k != kUnusedKillSlot) {
            json.Key(kills[key++]);
            json.Number(document.GetKills(k));
        }
    }
    json.EndObject();

    json.EndObject();
    json.Finish();
}

}  // namespace dravik::cli
