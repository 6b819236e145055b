#include "cli/Set.h"

#include "character/CharacterTables.h"
#include "cli/Commands.h"
#include "cli/Keys.h"
#include "cli/Perks.h"
#include "savegame/CharacterSave.h"

#include <optional>
#include <set>

namespace dravik::cli {
namespace {

void Apply(CCharacterSave& document, const Assignment& assignment) {
    const int index = assignment.key->index;
    const std::int32_t number = assignment.number;
    switch (assignment.key->target) {
        case Target::Name:
            document.SetName(assignment.text.c_str());
            break;
        case Target::Statistic:
            document.SetStatistic(static_cast<Statistic>(index), number);
            break;
        case Target::DamageThreshold:
            document.SetDamageThreshold(index, number);
            break;
        case Target::DamageResistance:
            document.SetDamageResistance(index, number);
            break;
        case Target::Tag:
            document.SetTagged(index, assignment.flag ? 1 : 0);
            break;
        case Target::Skill:
            document.SetSkill(index, number);
            break;
        case Target::Trait:
            document.SetTrait(index, assignment.flag ? 1 : 0);
            break;
        case Target::PerkRank:
            SetPerkRank(document, index, number);
            break;
        case Target::Kills:
            document.SetKills(index, number);
            break;
    }
}

// Parses every argument; reports each bad one. Nothing when any was bad.
std::optional<std::vector<Assignment>> ParseAll(const std::vector<std::string>& arguments,
                                                std::ostream& err) {
    std::vector<Assignment> assignments;
    std::set<const Key*> seen;
    bool bad = false;
    for (const auto& argument : arguments) {
        std::string error;
        const auto assignment = ParseAssignment(argument, error);
        if (assignment && !seen.insert(assignment->key).second) {
            error = assignment->key->path + ": given more than once";
        }
        if (!error.empty()) {
            err << "dravik-cli: " << error << '\n';
            bad = true;
            continue;
        }
        assignments.push_back(*assignment);
    }
    if (bad) {
        return std::nullopt;
    }
    return assignments;
}

// Perk ranks can only be walked one at a time; refuses walks too long.
bool PerkRanksReachable(CCharacterSave& document, const std::vector<Assignment>& assignments,
                        std::ostream& err) {
    bool reachable = true;
    for (const auto& assignment : assignments) {
        if (assignment.key->target != Target::PerkRank) {
            continue;
        }
        const std::int32_t rank = PerkRank(document, assignment.key->index);
        if (PerkSteps(rank, assignment.number) > kMaxPerkSteps) {
            err << "dravik-cli: " << assignment.key->path << ": the stored rank " << rank
                << " is more than " << kMaxPerkSteps << " ranks away from " << assignment.number
                << '\n';
            reachable = false;
        }
    }
    return reachable;
}

}  // namespace

int RunSet(const std::string& path, const std::vector<std::string>& arguments, std::ostream& err) {
    auto parsed = ParseAll(arguments, err);
    if (!parsed) {
        return kExitUsage;
    }
    std::vector<Assignment>& assignments = *parsed;
    // Save reports a failure only through the reporter, so a message while
    // saving means the file was not written.
    bool reported = false;
    CCharacterSave document([&](const std::string& message) {
        err << message << '\n';
        reported = true;
    });
    if (!document.Load(path.c_str())) {
        return kExitSavegame;
    }
    if (!PerkRanksReachable(document, assignments, err)) {
        return kExitUsage;
    }
    SortIntoCommitOrder(assignments);
    for (const auto& assignment : assignments) {
        Apply(document, assignment);
    }
    reported = false;
    document.Save();
    return reported ? kExitSavegame : kExitOk;
}

}  // namespace dravik::cli
