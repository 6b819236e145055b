#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// `dravik-cli set SAVEGAME [--json FILE] [KEY=VALUE...]`.
namespace dravik::cli {

// Checks the document (`jsonFile`, "-" for `in`) and every assignment before
// anything changes, applies the document's values and then the assignments,
// each in the commit order, through the character view, and
// saves once. Returns the exit status.
int RunSet(const std::string& path, const std::optional<std::string>& jsonFile,
           const std::vector<std::string>& assignments, std::istream& in, std::ostream& err);

}  // namespace dravik::cli
