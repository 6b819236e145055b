#pragma once

#include "savegame/Reporter.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// The command line of dravik-cli: picks the command, checks its arguments and
// runs it. Normal output goes to `out`, messages and usage errors to `err`.
namespace dravik::cli {

inline constexpr int kExitOk = 0;
// The savegame, the game folder or the output could not be found, read or
// written.
inline constexpr int kExitSavegame = 1;
inline constexpr int kExitUsage = 2;  // bad command line, KEY=VALUE or JSON document

// `args` are the arguments after the program's name; `in` is read by
// `set --json -`.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

// The reporter of a command on the savegame `path`: prints each of the
// document's messages to `err` after "dravik-cli: ", and after the path too
// when the message does not quote it already ("Character data not found.").
dravik::Reporter CliReporter(std::ostream& err, const std::string& path);

}  // namespace dravik::cli
