// Registers the application's resources with the dialog layer before any
// test runs, as the application object does at start-up.

#include "res/Resources.h"
#include "ui/ResourceLoader.h"

namespace {

const bool registered = [] {
    dravik::ui::SetResourceTables(dravik::res::Tables());
    return true;
}();

}  // namespace
