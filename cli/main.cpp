#include "cli/Commands.h"
#include "savegame/FileLayer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// The arguments as UTF-8 from the wide command line, so any file name gets
// through (argv holds them in the ANSI code page). Output is binary: the
// program prints the same bytes on every system.
static std::vector<std::string> Arguments(int, char**) {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide && i < count; ++i) {
        const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(std::size_t(n > 0 ? n - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), n, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    LocalFree(wide);
    return args;
}

// A console shows the output's UTF-8 (names and paths as characters) only
// in its UTF-8 code page: set while the program runs, then put back, so the
// console is left as it was. Output to a file or a pipe is bytes either way.
class ConsoleCodePage {
public:
    ConsoleCodePage() : m_previous(GetConsoleOutputCP()) {
        if (m_previous != 0 && m_previous != CP_UTF8) {
            SetConsoleOutputCP(CP_UTF8);
        }
    }
    ~ConsoleCodePage() {
        if (m_previous != 0 && m_previous != CP_UTF8) {
            SetConsoleOutputCP(m_previous);
        }
    }
    ConsoleCodePage(const ConsoleCodePage&) = delete;
    ConsoleCodePage& operator=(const ConsoleCodePage&) = delete;

private:
    UINT m_previous;
};
#else
// Terminals elsewhere take the bytes as they are.
struct ConsoleCodePage {};
static std::vector<std::string> Arguments(int argc, char** argv) {
    return {argv + 1, argv + argc};
}
#endif

int main(int argc, char** argv) {
    using namespace dravik::cli;
    dravik::IgnoreFileSizeSignal();
    [[maybe_unused]] const ConsoleCodePage utf8;
    // The output is written in one go at the end and checked: a full disk
    // often shows only when it is flushed, and a script must not take a cut
    // output for a whole one.
    std::ostringstream out;
    const int status = Run(Arguments(argc, argv), std::cin, out, std::cerr);
    const std::string text = std::move(out).str();
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        const int reason = errno;
        std::cerr << "dravik-cli: cannot write the output"
                  << (reason != 0 ? std::string(": ") + std::strerror(reason) : "") << '\n';
        return status == kExitOk ? kExitSavegame : status;
    }
    return status;
}
