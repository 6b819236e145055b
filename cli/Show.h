#pragma once

#include <ostream>
#include <string>

namespace dravik {
class Character;
}

// `dravik-cli show`: the character's displayed values, as the editor shows them.
namespace dravik::cli {

// A readable report grouped like the editor's four pages.
void WriteTextReport(Character& character, const std::string& path, std::ostream& out);

// The JSON document of `show --json`. The name's bytes of 0x80 and above are
// written as the Latin-1 characters \u0080 to \u00ff; the path passes through
// as UTF-8 where it is well formed.
void WriteJsonReport(Character& character, const std::string& path, std::ostream& out);

}  // namespace dravik::cli
