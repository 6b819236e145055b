#pragma once

#include <functional>
#include <string>

// How the core tells its owner about a failure. The core shows no dialog:
// the GUI installs a reporter that opens a message box, the tests one that
// records the text, the command-line tool one that prints to stderr.
namespace dravik {

using Reporter = std::function<void(const std::string& message)>;

}  // namespace dravik
