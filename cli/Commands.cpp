/*
 * Turns the argument list into one command and an exit status. Run picks the command from the
 * first argument and passes on the rest, unless WantsHelp finds a request for the help text. Find,
 * Show and Set sort their arguments through IsOption, which records a "--" in a flag its caller
 * owns, and they check the collected operands after the loop, before any folder or savegame is
 * touched. Bad arguments leave through UsageError with status 2; the work itself goes to the
 * listing, report and RunSet functions.
 */
#include "cli/Commands.h"

#include "character/Character.h"
#include "character/CharacterTables.h"
#include "cli/Find.h"
#include "cli/JsonInput.h"
#include "cli/Keys.h"
#include "cli/Set.h"
#include "cli/Show.h"
#include "cli/Text.h"
#include "dravik/Version.h"
#include "savegame/CharacterSave.h"
#include "savegame/Container.h"

#include <algorithm>
#include <iomanip>
#include <optional>

namespace dravik::cli {
namespace {

// Goes to out with status 0 when help is asked for, and to err behind a message when the command
// is absent or unknown.
constexpr std::string_view kUsage =
    "Usage: dravik-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Inspects and edits the player character in Fallout Tactics savegames.\n"
    "\n"
    "Commands:\n"
    "  find [GAME_FOLDER|--all] [-0]\n"
    "                             list the savegames under a game folder, or\n"
    "                             where the game is installed\n"
    "  show SAVEGAME [--json]     show the character\n"
    "  set SAVEGAME [--json FILE] [KEY=VALUE...]\n"
    "                             change the character and save once\n"
    "  perks                      list the perk keys with their index and name\n"
    "\n"
    "Options may stand anywhere after the command; '--' ends them, so that an\n"
    "argument after it is a SAVEGAME, GAME_FOLDER or KEY=VALUE even when it\n"
    "starts with '-'. 'dravik-cli COMMAND --help' tells more about a command;\n"
    "'dravik-cli --version' prints the version.\n"
    "Exit status: 0 done, 1 the savegame, the game folder or the output could not\n"
    "be found, read or written, 2 a bad command line, a bad KEY=VALUE or a bad\n"
    "JSON document.\n"
    "Only 'set' needs write access to the savegame; 'show' and 'find' only read.\n";

constexpr std::string_view kFindHelp =
    "Usage: dravik-cli find [GAME_FOLDER|--all] [-0|--null]\n"
    "\n"
    "Looks for savegames (*.sav, any letter case) in GAME_FOLDER's core/user/save,\n"
    "user/save and save subfolders and in GAME_FOLDER itself, in that order, and\n"
    "stops at the first that holds one. Prints that folder, written with the\n"
    "system's separator alone ('\\' on Windows) and ending in it, then the\n"
    "savegames' names one a line, in the order the editor lists them: the first by\n"
    "name on top, the others in reverse name order. When none is found only\n"
    "GAME_FOLDER is printed, as given; a GAME_FOLDER that does not exist or cannot\n"
    "be read is an error (exit status 1). Names are printed as the bytes on disk;\n"
    "they are ordered by their bytes, letter case ignored.\n"
    "Without GAME_FOLDER, does the same in the first folder the game is installed\n"
    "in, looking where the editor does: on Windows in Program Files, Steam's\n"
    "libraries and GOG's installs, elsewhere in Steam's libraries (native and\n"
    "Flatpak) and the Wine prefix. --all lists every such folder, an empty line\n"
    "between two. When the game is found nowhere, the folders looked in are named\n"
    "and the exit status is 1.\n"
    "-0, --null ends the folder and each name with a NUL byte instead of a newline,\n"
    "as 'find -print0' does, so that any name, a newline in it included, is read\n"
    "back whole. '--' ends the options.\n";

constexpr std::string_view kShowHelp =
    "Usage: dravik-cli show SAVEGAME [--json]\n"
    "\n"
    "Shows the character as the editor shows it, grouped like its pages. The name\n"
    "and the file are shown as characters (the name's bytes read as Latin-1, the\n"
    "file's as UTF-8); only a control character or a byte that is not UTF-8 is\n"
    "written \\xNN.\n"
    "--json prints one JSON object instead, whose keys are those of 'set'; 'set\n"
    "--json' takes it back. Bytes of the name from 0x80 up are given as the\n"
    "characters U+0080 to U+00FF. Needs only read access to the savegame.\n"
    "'--' ends the options.\n";

constexpr std::string_view kPerksHelp =
    "Usage: dravik-cli perks\n"
    "\n"
    "Lists every perk: its index, its key for 'set' and its name.\n";

// Built on each call, unlike the constant help texts, because the limits and the key lists are
// joined in from constants and KeyNames instead of being written out here.
std::string SetHelp() {
    return "Usage: dravik-cli set SAVEGAME [--json FILE] [KEY=VALUE...]\n"
           "\n"
           "Sets values as the editor shows them and saves the savegame once. Every\n"
           "KEY=VALUE is checked before anything changes. Whatever their order on the\n"
           "command line, they apply in the editor's order: name, primary statistics,\n"
           "tags, traits, other statistics, damage, skills, perks, kills. A value that\n"
           "depends on a statistic changed here follows it unless it is set too.\n"
           "Needs write access to the savegame.\n"
           "\n"
           "--json FILE (or --json=FILE) applies a document in the schema of 'show\n"
           "--json' ('-' reads it from standard input) before the KEY=VALUE arguments:\n"
           "every key present is set, derived values included; \"file\" is ignored; a\n"
           "\"perks\" list is the complete list (a perk missing from it gets rank 0), its\n"
           "ranks any 32-bit number. So 'show A --json | set B --json -' gives B exactly\n"
           "A's character. The document has the shape 'show --json' writes: nested\n"
           "objects (no key holds a '.'), no key twice in an object, nothing after it,\n"
           "at most " +
           std::to_string(kMaxDocumentMiB) +
           " MiB.\n"
           "'--' ends the options: an argument after it is the SAVEGAME or a KEY=VALUE.\n"
           "\n"
           "Keys (N is a 32-bit integer, FLAG is true or false):\n"
           "  name=TEXT                  at most " +
           std::to_string(kMaxNameLength) +
           " Latin-1 characters, no control\n"
           "                             characters\n"
           "  stats.STAT=N\n"
           "  damage.TYPE.threshold=N\n"
           "  damage.TYPE.resistance=N\n"
           "  skills.SKILL.value=N\n"
           "  skills.SKILL.tagged=FLAG\n"
           "  traits.TRAIT=FLAG\n"
           "  perks.PERK=RANK            RANK 0 to " +
           std::to_string(kMaxPerkRank) +
           "; 0 removes the perk (keys: 'dravik-cli perks')\n"
           "  kills.KILL=N\n"
           "\n"
           "STAT:\n" +
           WrappedList(KeyNames("stats"), "  ") + "TYPE:\n" +
           WrappedList(KeyNames("damage"), "  ") + "SKILL:\n" +
           WrappedList(KeyNames("skills"), "  ") + "TRAIT:\n" +
           WrappedList(KeyNames("traits"), "  ") + "KILL:\n" +
           WrappedList(KeyNames("kills"), "  ") +
           "\n"
           "Example: dravik-cli set game.sav stats.agility=8 skills.small_guns.value=60\n";
}

// Whether an option before any "--" asks for help.
bool WantsHelp(const std::vector<std::string>& args) {
    // Without a "--" the search gives args.end(), so the whole list is checked. In "show --
    // --help" the check stops before --help, which Show then takes as the savegame's path.
    const auto options = std::find(args.begin(), args.end(), "--");
    return std::any_of(args.begin(), options,
                       [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

// Whether `arg` is an option: it starts with '-' and no "--" came before.
// Reading "--" itself ends the options.
bool IsOption(const std::string& arg, bool& optionsEnded) {
    // A lone "-" counts as an option too, so as an operand it has to stand after "--".
    if (optionsEnded || !arg.starts_with('-')) {
        return false;
    }
    // The "--" itself still answers true, so callers have to skip it; only the arguments after it
    // become operands. The flag must live through the whole loop, one per command.
    optionsEnded = arg == "--";
    return true;
}

// Returns the status so that a caller can report and leave in one statement. The message comes
// first, then an empty line and the usage text.
int UsageError(std::ostream& err, std::string_view message, std::string_view usage) {
    err << "dravik-cli: " << message << "\n\n" << usage;
    return kExitUsage;
}

// Collects at most one folder, or asks InstalledGameFolders when none is named. More than one
// listing can therefore come only from --all.
int Find(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    char end = '\n';
    bool all = false;
    std::vector<std::string> folders;
    bool optionsEnded = false;
    for (const auto& arg : args) {
        if (!IsOption(arg, optionsEnded)) {
            folders.push_back(arg);
        } else if (arg == "-0" || arg == "--null") {
            end = '\0';
        } else if (arg == "--all") {
            all = true;
        } else if (arg != "--") {
            return UsageError(err, "unknown option '" + arg + "'", kFindHelp);
        }
    }
    // Checked after the loop, so the order does not matter: --all is refused with a folder on
    // either side of it.
    if (folders.size() > 1 || (all && !folders.empty())) {
        return UsageError(err, "find takes one GAME_FOLDER, or --all, or neither", kFindHelp);
    }
    if (folders.empty()) {
        folders = InstalledGameFolders(all, err);
        // InstalledGameFolders has already told err where it looked, so only the status is left to
        // give.
        if (folders.empty()) {
            return kExitSavegame;
        }
    }
    return PrintListings(folders, end, out, err);
}

// Loads the savegame for reading and writes one of two reports. Nothing reaches out unless the
// load succeeds.
int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false;
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (const auto& arg : args) {
        if (!IsOption(arg, optionsEnded)) {
            paths.push_back(arg);
        } else if (arg == "--json") {
            json = true;
        } else if (arg != "--") {
            return UsageError(err, "unknown option '" + arg + "'", kShowHelp);
        }
    }
    if (paths.size() != 1) {
        return UsageError(err, "show takes one SAVEGAME", kShowHelp);
    }
    // The reporter keeps a reference to err and its own copy of the path. A failed load therefore
    // needs no message here, only the exit status.
    CCharacterSave document(CliReporter(err, paths[0]));
    if (!document.LoadForReading(paths[0].c_str())) {
        return kExitSavegame;
    }
    Character character(document);
    if (json) {
        WriteJsonReport(character, paths[0], out);
    } else {
        WriteTextReport(character, paths[0], out);
    }
    return kExitOk;
}

// Separates the JSON file from the operands and hands both to RunSet, which gets the assignments
// as unparsed text. An index loop is used because --json may consume the argument after it.
int Set(const std::vector<std::string>& args, std::istream& in, std::ostream& err) {
    constexpr std::string_view kJsonIs = "--json=";
    // Stays empty until a --json is accepted, which tells a missing option from a given one and
    // exposes a second one.
    std::optional<std::string> json;
    std::vector<std::string> operands;  // the SAVEGAME, then the KEY=VALUE arguments
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!IsOption(arg, optionsEnded)) {
            operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            continue;
        }
        std::optional<std::string> file;
        if (arg.starts_with(kJsonIs)) {
            // "--json=a.json" leaves "a.json". A bare "--json=" leaves an empty string, which is
            // refused below.
            file = arg.substr(kJsonIs.size());
        } else if (arg == "--json" && i + 1 < args.size()) {
            // Takes the next argument whatever it looks like, so "--json -" passes "-" on as the
            // file. The increment keeps the loop from reading that argument again as an option or
            // operand.
            file = args[++i];
        } else if (arg != "--json") {
            // A --json in last place does not end up here: it falls through with no file and gets
            // the more exact message below.
            return UsageError(err, "unknown option '" + arg + "'", SetHelp());
        }
        if (!file || file->empty() || json) {
            return UsageError(err, "--json takes one FILE, once", SetHelp());
        }
        json = std::move(file);
    }
    if (operands.empty()) {
        return UsageError(err, "set takes a SAVEGAME", SetHelp());
    }
    // The check above guarantees a first operand, so begin() + 1 is valid; with the savegame alone
    // the list is empty, which is accepted only together with --json.
    const std::vector<std::string> assignments(operands.begin() + 1, operands.end());
    if (!json && assignments.empty()) {
        return UsageError(err, "set takes --json FILE or at least one KEY=VALUE", SetHelp());
    }
    return RunSet(operands[0], json, assignments, in, err);
}

int Perks(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        return UsageError(err, "perks takes no arguments", kPerksHelp);
    }
    // The keys are matched to kPerkNames by position, so KeyNames must give at least kPerkCount
    // entries in perk order.
    const auto keys = KeyNames("perks");
    for (int p = 0; p < kPerkCount; ++p) {
        // setw holds for one output only, but left and right stay in force on the stream. Going
        // back to right keeps the next index aligned: 7 is printed as two spaces and a 7.
        out << std::setw(3) << p << "  " << std::left << std::setw(22) << keys[p] << std::right
            << kPerkNames[p] << '\n';
    }
    return kExitOk;
}

}  // namespace

// The returned function refers to err, which has to outlive it, but owns its copies of the path.
// The quoted form is built once, for the search in each message.
dravik::Reporter CliReporter(std::ostream& err, const std::string& path) {
    return [&err, quoted = "\"" + path + "\"", path](const std::string& message) {
        err << "dravik-cli: ";
        // For the path a.sav, "Character data not found." becomes "dravik-cli: a.sav: Character
        // data not found.", while a message that holds the path in double quotes gets the
        // program's name alone.
        if (message.find(quoted) == std::string::npos) {
            err << path << ": ";
        }
        err << message << '\n';
    };
}

// Command names are matched exactly, letter case included. Requested help goes to out with status
// 0, whereas the same text after a mistake goes to err with status 2.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
    if (args.empty()) {
        return UsageError(err, "no command given", kUsage);
    }
    const std::string& command = args[0];
    // Needs the check for an empty list above, since begin() + 1 would otherwise pass the end.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return kExitOk;
    }
    if (command == "--version") {
        // The pieces are joined as adjacent string literals, so DRAVIK_VERSION has to be a string
        // literal itself.
        out << "Dravik " DRAVIK_VERSION "\n";
        return kExitOk;
    }
    if (command == "find") {
        // The comma expression prints the help and then yields kExitOk. Asking for help comes
        // before the command parses its arguments, so an unknown option beside --help is not
        // reported.
        return WantsHelp(rest) ? (out << kFindHelp, kExitOk) : Find(rest, out, err);
    }
    if (command == "show") {
        return WantsHelp(rest) ? (out << kShowHelp, kExitOk) : Show(rest, out, err);
    }
    if (command == "set") {
        // Set gets in for a document from standard input and has no use for out.
        return WantsHelp(rest) ? (out << SetHelp(), kExitOk) : Set(rest, in, err);
    }
    if (command == "perks") {
        return WantsHelp(rest) ? (out << kPerksHelp, kExitOk) : Perks(rest, out, err);
    }
    return UsageError(err, "unknown command '" + command + "'", kUsage);
}

}  // namespace dravik::cli
