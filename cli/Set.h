#pragma once

#include <ostream>
#include <string>
#include <vector>

// `dravik-cli set SAVEGAME KEY=VALUE...`.
namespace dravik::cli {

// Checks every assignment before anything changes, applies them through the
// document's setters in the editor's commit order and saves once. Returns
// the exit status.
int RunSet(const std::string& path, const std::vector<std::string>& assignments, std::ostream& err);

}  // namespace dravik::cli
