/*
 * Prints one character in two forms, a text report and a JSON document, both driven by the rows of
 * the field catalogue. The text report picks rows by page and kind and lays them out in fixed
 * columns. The JSON report walks the catalogue once and turns the rows' dotted paths into nested
 * objects. Perks come from PresentPerks in both. NestedKeys writes to the same JsonWriter as the
 * code that writes the values, so a key comes first and its one value must follow directly.
 */
#include "cli/Show.h"

#include "character/Character.h"
#include "character/CharacterTables.h"
#include "character/FieldCatalogue.h"
#include "character/PerkOrdinals.h"
#include "cli/Json.h"
#include "cli/JsonSchema.h"
#include "cli/Text.h"
#include "savegame/CharacterSave.h"

#include <iomanip>

namespace dravik::cli {
namespace {

// The 11 columns for the value hold the longest 32-bit number, -2147483648. A longer label or
// value is not cut but pushes the line wider. setw lasts for one output only, while std::left
// stays on the stream, hence the std::right before the number.
void Row(std::ostream& out, std::string_view label, std::int64_t value) {
    out << "  " << std::left << std::setw(20) << Label(label) << std::right << std::setw(11)
        << value << '\n';
}

// The catalogue's rows of `kind` that `page` shows, in catalogue order.
template <class Each>
void ForRows(Page page, FieldKind kind, Each each) {
    for (const FieldRow& row : FieldCatalogue()) {
        if (row.page == page && row.field.kind == kind) {
            each(row);
        }
    }
}

void WriteStatsAndPerks(Character& character, std::ostream& out) {
    out << PageTitle(Page::StatsPerks) << '\n';
    ForRows(Page::StatsPerks, FieldKind::Statistic,
            [&](const FieldRow& row) { Row(out, row.label, character.Read(row.field)); });
    out << "  Perks:\n";
    const auto perks = PresentPerks(character);
    if (perks.empty()) {
        out << "    (none)\n";
    }
    for (const auto& perk : perks) {
        // Names are Latin-1 bytes; the conversion also escapes control characters, so a line break
        // inside a name cannot split the list.
        out << "    " << PrintableLatin1(character.GetPerkName(perk.index));
        // The editor cannot tell a rank of -1 from a missing one and shows the name alone.
        if (perk.rank != -1) {
            out << " (" << perk.rank << ')';
        }
        out << '\n';
    }
}

void WriteSkillsAndTraits(Character& character, std::ostream& out) {
    out << '\n' << PageTitle(Page::SkillsTraits) << '\n';
    // A skill and its tag are two field kinds with the same index, so the one skill row gives both
    // the number and the "tagged" mark.
    ForRows(Page::SkillsTraits, FieldKind::Skill, [&](const FieldRow& row) {
        out << "  " << std::left << std::setw(20) << Label(row.label) << std::right << std::setw(11)
            << character.Read(row.field) << '%'
            << (character.Read({FieldKind::Tag, row.field.index}) ? "  tagged" : "") << '\n';
    });
    out << "  Traits:\n";
    ForRows(Page::SkillsTraits, FieldKind::Trait, [&](const FieldRow& row) {
        out << "    [" << (character.Read(row.field) ? 'x' : ' ') << "] " << row.label << '\n';
    });
}

void WriteKills(Character& character, std::ostream& out) {
    out << '\n' << PageTitle(Page::Kills) << '\n';
    ForRows(Page::Kills, FieldKind::Kills,
            [&](const FieldRow& row) { Row(out, row.label, character.Read(row.field)); });
}

void WriteResistances(Character& character, std::ostream& out) {
    // The headings end over the numbers' columns of the rows below.
    out << '\n'
        << std::left << std::setw(24) << PageTitle(Page::Resistances) << std::right
        << "Threshold Resistance\n";
    // Both headings and rows add up to the same widths: 24 + 9 for "Threshold" is 33, as is 2 + 20
    // + 11, and the second column ends at 44. The percent sign stands one column further right.
    ForRows(Page::Resistances, FieldKind::DamageThreshold, [&](const FieldRow& row) {
        out << "  " << std::left << std::setw(20) << row.label << std::right << std::setw(11)
            << character.Read(row.field) << std::setw(11)
            << character.Read({FieldKind::DamageResistance, row.field.index}) << "%\n";
    });
    // These statistics have no threshold. The width of 22 spans both number columns (11 + 11),
    // which puts the value under Resistance.
    ForRows(Page::Resistances, FieldKind::Statistic, [&](const FieldRow& row) {
        out << "  " << std::left << std::setw(20) << row.label << std::right << std::setw(22)
            << character.Read(row.field) << "%\n";
    });
}

// The keys' dotted paths as nested objects: opens and closes objects so
// that the members of `path` can follow.
class NestedKeys {
public:
    explicit NestedKeys(JsonWriter& json) : m_json(json) {}

    // Goes to the object that holds `path` and writes its last name.
    void Key(std::string_view path) {
        // "a.b.c" becomes a, b and c; a path without a dot is a single name. For the last name
        // `dot` is npos, and the huge length then makes substr stop at the end of the path.
        std::vector<std::string_view> names;
        for (std::size_t start = 0;;) {
            const std::size_t dot = path.find('.', start);
            names.push_back(path.substr(start, dot - start));
            if (dot == std::string_view::npos) {
                break;
            }
            start = dot + 1;
        }
        // Counts the open objects that this path shares. The last name is a member and never an
        // object, hence common + 1. With a and b open, "a.c.d" gives 1: b is closed, c is opened
        // and d is written as the key. A closed object cannot be resumed, so rows with a common
        // prefix must be neighbours in the catalogue, or the object's key appears twice.
        std::size_t common = 0;
        while (common < m_open.size() && common + 1 < names.size() &&
               m_open[common] == names[common]) {
            ++common;
        }
        CloseTo(common);
        for (std::size_t i = common; i + 1 < names.size(); ++i) {
            m_json.Key(names[i]);
            m_json.BeginObject();
            // Stored as a copy, because `names` only points into the caller's path, while m_open
            // is compared again on later calls.
            m_open.push_back(std::string(names[i]));
        }
        m_json.Key(names.back());
    }

    // Does nothing when no more than `depth` objects are open. The document's outermost object is
    // not counted in m_open, so depth 0 leads back to it without closing it.
    void CloseTo(std::size_t depth) {
        while (m_open.size() > depth) {
            m_json.EndObject();
            m_open.pop_back();
        }
    }

private:
    JsonWriter& m_json;
    std::vector<std::string> m_open;
};

// Unlike the text report, this writes a rank of -1 as it is. Without perks the array is still
// written, empty.
void WritePerks(Character& character, JsonWriter& json) {
    json.Key(schema::kPerks);
    json.BeginArray();
    for (const auto& perk : PresentPerks(character)) {
        json.BeginObject();
        json.Key(schema::kPerkIndex);
        json.Number(perk.index);
        json.Key(schema::kPerkName);
        json.String(character.GetPerkName(perk.index), HighBytes::Latin1);
        json.Key(schema::kPerkRank);
        json.Number(perk.rank);
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace

void WriteTextReport(Character& character, const std::string& path, std::ostream& out) {
    out << "Savegame: " << PrintableUtf8(path) << '\n';
    // The name's label as wide as "Savegame: ", so the two values line up.
    out << std::left << std::setw(10) << kNameLabel << std::right
        << PrintableLatin1(character.Document().GetName()) << "\n\n";
    WriteStatsAndPerks(character, out);
    WriteSkillsAndTraits(character, out);
    WriteKills(character, out);
    WriteResistances(character, out);
}

// Every row in catalogue order, except that the perks are one list of the
// present perks, as `set --json` takes them back.
void WriteJsonReport(Character& character, const std::string& path, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key(schema::kFile);
    json.String(path, HighBytes::Utf8);
    NestedKeys keys(json);
    bool perksWritten = false;
    for (const FieldRow& row : FieldCatalogue()) {
        // The first perk row stands for the whole list and the later ones are skipped. Nested
        // objects are closed before it, so that the perks key lands in the outermost object.
        if (row.field.kind == FieldKind::PerkRank) {
            if (!perksWritten) {
                keys.CloseTo(0);
                WritePerks(character, json);
                perksWritten = true;
            }
            continue;
        }
        keys.Key(row.path);
        // The Text case ignores row.field and writes the character's name, so a further text row
        // in the catalogue would need its own way to read the value.
        switch (row.value) {
            case ValueKind::Text:
                json.String(character.Document().GetName(), HighBytes::Latin1);
                break;
            case ValueKind::Flag:
                json.Bool(character.Read(row.field) != 0);
                break;
            case ValueKind::Integer:
                json.Number(character.Read(row.field));
                break;
        }
    }
    // The nested objects have to end before the outermost one, which is opened and closed here and
    // not by NestedKeys.
    keys.CloseTo(0);
    json.EndObject();
    json.Finish();
}

}  // namespace dravik::cli
