#include "cli/Set.h"

#include "character/Character.h"
#include "cli/Commands.h"
#include "cli/JsonInput.h"
#include "cli/Keys.h"
#include "savegame/CharacterSave.h"

#include <optional>
#include <set>

namespace dravik::cli {
namespace {

// false when the document refused the value (only a name can be refused).
bool Apply(CCharacterSave& document, const Assignment& assignment) {
    const Key& key = *assignment.key;
    switch (key.value) {
        case ValueKind::Text:
            return document.SetName(assignment.text.c_str());
        case ValueKind::Flag:
            Character(document).Write(key.field, assignment.flag ? 1 : 0);
            return true;
        case ValueKind::Integer:
            Character(document).Write(key.field, assignment.number);
            return true;
    }
    return true;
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

// The document's assignments, from a file or from `in`; nothing after a
// message.
std::optional<std::vector<Assignment>> ReadDocument(const std::string& file, std::istream& in,
                                                    std::ostream& err) {
    std::string error;
    auto assignments = ReadJsonAssignments(file, in, error);
    if (!assignments) {
        err << "dravik-cli: --json: " << error << '\n';
    }
    return assignments;
}

}  // namespace

int RunSet(const std::string& path, const std::optional<std::string>& jsonFile,
           const std::vector<std::string>& arguments, std::istream& in, std::ostream& err) {
    std::optional<std::vector<Assignment>> document{std::in_place};
    if (jsonFile) {
        document = ReadDocument(*jsonFile, in, err);
    }
    auto parsed = ParseAll(arguments, err);
    if (!document || !parsed) {
        return kExitUsage;
    }
    CCharacterSave character(CliReporter(err, path));
    if (!character.Load(path.c_str())) {
        return kExitSavegame;
    }
    // The document first, then the arguments, which may change its values.
    // Every value is tried, so that each refusal is reported; one refusal
    // and nothing is saved.
    bool refused = false;
    for (std::vector<Assignment>* assignments : {&*document, &*parsed}) {
        SortIntoCommitOrder(*assignments);
        for (const auto& assignment : *assignments) {
            refused = !Apply(character, assignment) || refused;
        }
    }
    if (refused) {
        err << "dravik-cli: nothing was saved: " << path << " is unchanged\n";
        return kExitSavegame;
    }
    // A warning (the document has printed it) still means the file is saved.
    return character.Save().Saved() ? kExitOk : kExitSavegame;
}

}  // namespace dravik::cli
