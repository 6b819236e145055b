/*
 * Runs the command-line program as a child process and hands back its exit status with what it
 * printed. Standard streams are tied to files, mostly in a temporary folder made for that one run,
 * so no pipe can fill up and block the child. Each run waits for the child to end before the files
 * are read, and the folder has to live until then. Windows and POSIX start the child in their own
 * ways behind the same call, while the run without special rights forks by hand because it must
 * change user and limits before the program starts. The rest prepares savegames and records for
 * the tests.
 */
#include "tests/cli/CliFixture.h"

#include <csignal>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this; Spawn passes it on so that the child gets the
// test's own environment.
extern char** environ;
#endif

namespace dravik::test {
namespace {

// A file that is absent or empty gives an empty string. Binary mode keeps line ends as the program
// wrote them.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

#ifdef _WIN32
// One argument quoted the way the C runtime's command-line parser splits it
// again: backslashes are literal except before a quote.
std::wstring Quoted(const std::wstring& arg) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, each backslash is doubled and one more escapes the quote: one backslash
        // and a quote become three backslashes and a quote. Before any other character the
        // backslashes stay as they were.
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    // Trailing backslashes stand before the closing quote, so they are doubled or they would
    // escape it.
    out.append(2 * backslashes, L'\\');
    return out + L'"';
}

std::wstring Wide(const std::string& utf8) {
    // The first call only measures. The length is passed explicitly, so no terminating NUL is
    // counted; an empty string measures 0 and stays empty.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

HANDLE Inheritable(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    // The child can use the handle only if it is marked inheritable here and CreateProcessW is
    // told to inherit handles.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs the program with its standard input and outputs in the three files;
// returns its exit status, or -1.
int Spawn(const std::vector<std::string>& argv, const std::filesystem::path& inPath,
          const std::filesystem::path& outPath, const std::filesystem::path& errPath) {
    std::wstring line;
    for (const std::string& arg : argv) {
        line += (line.empty() ? L"" : L" ") + Quoted(Wide(arg));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = Inheritable(inPath, GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = Inheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = Inheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    int status = -1;
    // With no application name given, the program is taken from the first quoted word of the line.
    // CreateProcessW may write to that buffer, so it must not be const.
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        DWORD code = 0;
        // Before the process ends, its exit code would read as still active.
        WaitForSingleObject(process.hProcess, INFINITE);
        if (GetExitCodeProcess(process.hProcess, &code)) {
            status = int(code);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    // These are the test's own handles, to be closed whether or not the child started; a file that
    // failed to open has none.
    for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
    return status;
}
#else
// The pointers lead into the strings of argv, which must outlive them unchanged. The null at the
// end marks the end of the list for exec.
std::vector<char*> Pointers(std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (auto& arg : argv) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    // The check on pid comes first because waitpid(-1) would wait for any child. A child killed by
    // a signal has no exit status and gives -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return -1;
}

int Spawn(std::vector<std::string> argv, const std::filesystem::path& inPath,
          const std::filesystem::path& outPath, const std::filesystem::path& errPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens happen in the child, on descriptors 0, 1 and 2, and leave the test's own streams
    // alone.
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<char*> pointers = Pointers(argv);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number, and pid means nothing after a failure, so -1 stands in
    // for it.
    return ExitStatus(spawned == 0 ? pid : -1);
}
#endif

CliResult Collect(int status, const TempDir& folder) {
    CliResult result;
    result.status = status;
    result.out = Slurp(folder.File("out"));
    result.err = Slurp(folder.File("err"));
    return result;
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args, const std::string& input) {
    const TempDir folder;
    const std::string inPath = folder.File("in");
    // The temporary stream is closed at the end of this statement, so the input is on disk before
    // the child opens it.
    std::ofstream(inPath, std::ios::binary) << input;
    std::vector<std::string> argv{DRAVIK_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return Collect(Spawn(argv, inPath, folder.File("out"), folder.File("err")), folder);
}

#ifndef _WIN32
CliResult RunCliWithOutputTo(const std::vector<std::string>& args, const std::string& output) {
    const TempDir folder;
    const std::string inPath = folder.File("in");
    // Creates an empty file: Spawn opens the input without O_CREAT, and the program meets the end
    // of input at once.
    std::ofstream(inPath, std::ios::binary).flush();
    std::vector<std::string> argv{DRAVIK_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return Collect(Spawn(argv, inPath, output, folder.File("err")), folder);
}

CliResult RunCliUnprivileged(const std::vector<std::string>& args, std::uint64_t fileSizeLimit) {
    constexpr uid_t kNobody = 65534;
    const TempDir folder;
    const std::string outPath = folder.File("out");
    const std::string errPath = folder.File("err");
    // A copy nobody may run, wherever the build lies.
    const std::string program = folder.File("dravik-cli");
    std::filesystem::copy_file(DRAVIK_CLI_PATH, program);
    // Lets other users enter the folder and reach the copy.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    // Built before the fork, so that the child need not allocate memory before exec.
    std::vector<char*> pointers = Pointers(argv);
    const pid_t pid = fork();
    if (pid == 0) {
        // Output files first, while we may still create them.
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0) {
            // _exit skips the exit handlers and the buffered output that the child inherited from
            // the test process.
            _exit(126);
        }
        // Groups go first and the user last, since after setuid the process has no right to change
        // its groups. Without root the program keeps the current user.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(126);
        }
        // Set in the child and after the copy was made, so the test process is not bound by it.
        // The program's captured output is. Equal soft and hard limits keep the program from
        // raising its own.
        if (fileSizeLimit != 0) {
            // An ignored signal stays ignored across exec: the program must
            // meet the limit as a shell's `ulimit -f` leaves it.
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            if (std::signal(SIGXFSZ, SIG_DFL) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                _exit(126);
            }
        }
        execv(program.c_str(), pointers.data());
        // Reached only when execv fails; the caller then sees status 127, or 126 when the setup
        // before it failed.
        _exit(127);
    }
    return Collect(ExitStatus(pid), folder);
}
#endif

std::string CliTest::WriteSavegame(const Bytes& bytes, const std::string& name) {
    const std::string path = m_folder.File(name);
    WriteFile(path, bytes);
    return path;
}

nlohmann::ordered_json CliTest::ShowJson(const std::string& path) {
    // The expectation does not stop the test, so output that is not JSON makes parse throw, which
    // also fails it.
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
    // Offset 292, the last of the trait bytes.
    r.bonus.Byte(266 + 26, 9);            // EMP Shielding, stored as 9
    r.bonus.Int(304 + 4 * 100, 3);        // Divine Favor rank 3
    r.bonus.Int(304 + 4 * 27, -1);        // Mr.Fixit rank -1
    r.hitPoints = -5;
    r.kills[0] = -7;
    r.kills[43] = INT32_MAX;
    return r;
}

}  // namespace dravik::test
