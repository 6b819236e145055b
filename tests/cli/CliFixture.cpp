#include "tests/cli/CliFixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

extern char** environ;

namespace dravik::test {
namespace {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args) {
    const TempDir folder;
    const std::string outPath = folder.File("out");
    const std::string errPath = folder.File("err");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    std::vector<std::string> argv{DRAVIK_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (auto& arg : argv) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);

    CliResult result;
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, DRAVIK_CLI_PATH, &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    return result;
}

std::string CliTest::WriteSavegame(const Bytes& bytes, const std::string& name) {
    const std::string path = m_folder.File(name);
    WriteFile(path, bytes);
    return path;
}

nlohmann::ordered_json CliTest::ShowJson(const std::string& path) {
    const CliResult shown = RunCli({"show", path, "--json"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    return nlohmann::ordered_json::parse(shown.out);
}

RecordSpec VariedCharacter() {
    RecordSpec r = SampleCharacter("Varied");
    r.base.Int(20, -3);                   // Agility -3: action points round toward zero
    r.bonus.Int(28, -12500).Int(164, 7);  // experience 0, bonus damage 7
    r.bonus.Int(148, -10);                // Electric resistance shows 0
    r.bonus.Byte(248 + 3, 2);             // a tag byte of 2 reads as tagged
    r.bonus.Byte(266 + 26, 9);            // EMP Shielding, stored as 9
    r.bonus.Int(304 + 4 * 100, 3);        // Divine Favor rank 3
    r.bonus.Int(304 + 4 * 27, -1);        // Mr.Fixit rank -1
    r.hitPoints = -5;
    r.kills[0] = -7;
    r.kills[43] = INT32_MAX;
    return r;
}

}  // namespace dravik::test
