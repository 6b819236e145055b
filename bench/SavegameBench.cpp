// How fast the savegame document loads and saves, side by side with the
// plain work it cannot avoid: reading the file and inflating the world
// data, and deflating it and writing the file durably. Savegames with 1, 16
// and 64 MiB of world data are made by the test builder. After the timings
// it prints the ratios and the peak memory of one open and save.
#include "savegame/ByteOrder.h"
#include "savegame/CharacterSave.h"
#include "tests/builder/SavegameBuilder.h"
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

using dravik::test::Bytes;

constexpr int kSizesMiB[] = {1, 16, 64};

struct BenchSavegame {
    std::string path;
    std::size_t fileLength = 0;
    std::size_t worldLength = 0;
    std::size_t streamLength = 0;
};

std::string g_dir;
std::map<int, BenchSavegame> g_savegames;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::perror(what);
        std::abort();
    }
}

// A sound savegame whose world data is exactly `mib` MiB, the record in
// the middle of the noise.
BenchSavegame MakeSavegame(int mib) {
    dravik::test::RecordSpec record = dravik::test::SampleCharacter("Benchmark");
    record.fillerBefore = record.fillerAfter = 0;
    const std::size_t bare = dravik::test::BuildWorldData(record).size();
    const std::size_t world = std::size_t(mib) << 20;
    record.fillerBefore = (world - bare) / 2;
    record.fillerAfter = world - bare - record.fillerBefore;

    dravik::test::WorldBlock block;
    block.data = dravik::test::BuildWorldData(record);
    dravik::test::SavegameBuilder builder;
    builder.Raw("FTSAVE").Noise(4096, 11).Section(block).Noise(8192, 12);
    BenchSavegame out;
    out.path = g_dir + "/world" + std::to_string(mib) + ".sav";
    out.worldLength = block.data.size();
    out.streamLength = builder.LastStreamLength();
    const Bytes file = builder.Build();
    out.fileLength = file.size();
    dravik::test::WriteFile(out.path, file);
    return out;
}

// The whole file in memory, as a plain program would read it.
struct Buffer {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    const std::uint8_t* data() const { return bytes.get(); }
};

Buffer ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    Check(fd >= 0, "open");
    Buffer out;
    out.size = std::size_t(::lseek(fd, 0, SEEK_END));
    out.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(out.size);
    for (std::size_t got = 0; got < out.size;) {
        const ssize_t n = ::pread(fd, out.bytes.get() + got, out.size - got, off_t(got));
        Check(n > 0, "pread");
        got += std::size_t(n);
    }
    ::close(fd);
    return out;
}

void WriteDurably(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    Check(fd >= 0, "open");
    Check(::write(fd, data, size) == ssize_t(size), "write");
    Check(::fsync(fd) == 0, "fsync");
    ::close(fd);
}

// Where the world stream of a builder-made savegame starts.
std::size_t StreamOffset(const Buffer& file) {
    static const std::string tag = "<world>";
    const auto* end = file.data() + file.size;
    const auto* at = std::find_end(file.data(), end, tag.begin(), tag.end());
    return std::size_t(at - file.data()) + 19;
}

void Quiet(const std::string& message) {
    std::fprintf(stderr, "dravik: %s\n", message.c_str());
    std::abort();
}

// ---- The document ------------------------------------------------------

void Load(benchmark::State& state, const BenchSavegame& save) {
    for (auto _ : state) {
        CCharacterSave document(Quiet);
        benchmark::DoNotOptimize(document.Load(save.path.c_str()));
    }
}

void FirstSave(benchmark::State& state, const BenchSavegame& save) {
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CCharacterSave>(Quiet);
        document->Load(save.path.c_str());
        state.ResumeTiming();
        document->Save();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

void RepeatedSave(benchmark::State& state, const BenchSavegame& save) {
    CCharacterSave document(Quiet);
    document.Load(save.path.c_str());
    document.Save();
    for (auto _ : state) {
        document.Save();
    }
}

// ---- The plain work --------------------------------------------------

void ReadAndUncompress(benchmark::State& state, const BenchSavegame& save) {
    for (auto _ : state) {
        const Buffer file = ReadWhole(save.path);
        const auto world = std::make_unique_for_overwrite<std::uint8_t[]>(save.worldLength);
        uLongf produced = uLongf(save.worldLength);
        const std::size_t at = StreamOffset(file);
        Check(uncompress(world.get(), &produced, file.data() + at, uLong(file.size - at)) == Z_OK,
              "uncompress");
        benchmark::DoNotOptimize(world.get());
    }
}

void CompressAndWriteDurably(benchmark::State& state, const BenchSavegame& save) {
    const Buffer file = ReadWhole(save.path);
    const std::size_t at = StreamOffset(file);
    const Bytes world = dravik::test::Uncompress(Bytes(file.data() + at, file.data() + file.size),
                                                 save.worldLength);
    const std::string out = g_dir + "/plain.sav";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(out);
        state.ResumeTiming();
        const std::size_t room = world.size() * 11 / 10 + 12;
        const auto stream = std::make_unique_for_overwrite<std::uint8_t[]>(room);
        uLongf length = uLongf(room);
        Check(compress(stream.get(), &length, world.data(), uLong(world.size())) == Z_OK,
              "compress");
        WriteDurably(out, file.data(), file.size);
    }
}

// ---- Ratios ------------------------------------------------------------

// Keeps the median of every benchmark while printing as usual.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                m_medians[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime();
            }
        }
    }
    double Median(const std::string& name, int mib) const {
        const auto it = m_medians.find(name + "/" + std::to_string(mib));
        return it == m_medians.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_medians;
};

// ---- Peak memory -------------------------------------------------------

long StatusKiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

// One open and save by the document, or the same work done plainly: read,
// inflate, deflate, write durably. Runs in a process of its own.
void PeakWork(const std::string& what, const std::string& path) {
    if (what == "document") {
        CCharacterSave document(Quiet);
        document.Load(path.c_str());
        document.Save();
        return;
    }
    const Buffer file = ReadWhole(path);
    const std::size_t at = StreamOffset(file);
    const auto d = std::size_t(dravik::ReadLE32(file.data() + at - 8));
    const auto world = std::make_unique_for_overwrite<std::uint8_t[]>(d);
    uLongf produced = uLongf(d);
    Check(uncompress(world.get(), &produced, file.data() + at, uLong(file.size - at)) == Z_OK,
          "uncompress");
    const std::size_t room = d * 11 / 10 + 12;
    const auto stream = std::make_unique_for_overwrite<std::uint8_t[]>(room);
    uLongf length = uLongf(room);
    Check(compress(stream.get(), &length, world.get(), produced) == Z_OK, "compress");
    const std::string out = path + ".plain";
    std::filesystem::remove(out);
    WriteDurably(out, file.data(), file.size);
}

// Measures PeakWork in a fresh process (this program started again), so
// no memory this process has already touched hides the rise. Returns by
// how many bytes the peak resident memory rose above where it started.
std::size_t PeakRise(const char* what, const std::string& path) {
    int pipe[2];
    Check(::pipe(pipe) == 0, "pipe");
    const pid_t child = ::fork();
    Check(child >= 0, "fork");
    if (child == 0) {
        ::dup2(pipe[1], STDOUT_FILENO);
        const char* args[] = {"dravik_savegame_bench", "--peak", what, path.c_str(), nullptr};
        ::execv("/proc/self/exe", const_cast<char* const*>(args));
        ::_exit(127);
    }
    ::close(pipe[1]);
    char text[64] = {};
    const ssize_t n = ::read(pipe[0], text, sizeof text - 1);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Check(n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0, "peak measurement");
    return std::size_t(std::strtoull(text, nullptr, 10));
}

int MeasurePeak(const std::string& what, const std::string& path) {
    { std::ofstream("/proc/self/clear_refs") << "5"; }  // peak := now
    const long before = StatusKiB("VmRSS:");
    PeakWork(what, path);
    std::printf("%ld\n", (StatusKiB("VmHWM:") - before) * 1024);
    return 0;
}

double MiB(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

void PrintSummary(const MedianReporter& times) {
    std::printf("\nMedians (ms) and ratios (target in brackets)\n");
    std::printf("%5s %9s %12s %13s %9s %14s %13s %9s %14s\n", "MiB", "Load", "read+inflate",
                "ratio[1.10]", "1st Save", "deflate+write", "ratio[1.15]", "next Save",
                "/1st[0.10]");
    for (const int mib : kSizesMiB) {
        const double load = times.Median("Load", mib);
        const double plainLoad = times.Median("ReadAndUncompress", mib);
        const double first = times.Median("FirstSave", mib);
        const double plainSave = times.Median("CompressAndWriteDurably", mib);
        const double again = times.Median("RepeatedSave", mib);
        std::printf("%5d %9.2f %12.2f %13.3f %9.2f %14.2f %13.3f %9.2f %14.3f\n", mib, load,
                    plainLoad, load / plainLoad, first, plainSave, first / plainSave, again,
                    again / first);
    }

    std::printf("\nPeak memory of one open and save (resident, MiB)\n");
    std::printf("%5s %9s %23s %11s %15s %13s\n", "MiB", "document", "image+world+stream",
                "ratio[1.05]", "plain the same", "plain ratio");
    for (const int mib : kSizesMiB) {
        const BenchSavegame& save = g_savegames.at(mib);
        const std::size_t ours = PeakRise("document", save.path);
        const std::size_t plain = PeakRise("plain", save.path);
        const double reference =
            double(save.fileLength) + double(save.worldLength) + double(save.streamLength);
        std::printf("%5d %9.2f %23.2f %11.3f %15.2f %13.3f\n", mib, MiB(double(ours)),
                    MiB(reference), double(ours) / reference, MiB(double(plain)),
                    double(plain) / reference);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--peak") {
        return MeasurePeak(argv[2], argv[3]);
    }
    // Nine repetitions of every benchmark, run in random order, so a busy
    // moment of the machine does not fall on one side of a ratio only.
    // Flags given on the command line come later and win.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char repetitions[] = "--benchmark_repetitions=9";
    args.insert(args.begin() + 1, {interleave, repetitions});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    std::string pattern = (std::filesystem::temp_directory_path() / "dravik-bench-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    g_dir = pattern;

    for (const int mib : kSizesMiB) {
        g_savegames[mib] = MakeSavegame(mib);
    }
    using Body = void (*)(benchmark::State&, const BenchSavegame&);
    const std::pair<const char*, Body> bodies[] = {
        {"Load", Load},
        {"ReadAndUncompress", ReadAndUncompress},
        {"FirstSave", FirstSave},
        {"CompressAndWriteDurably", CompressAndWriteDurably},
        {"RepeatedSave", RepeatedSave},
    };
    for (const int mib : kSizesMiB) {
        for (const auto& [name, body] : bodies) {
            const BenchSavegame& save = g_savegames.at(mib);
            benchmark::RegisterBenchmark(
                name, [body = body, &save](benchmark::State& state) { body(state, save); })
                ->Arg(mib)
                ->DisplayAggregatesOnly()
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(g_dir);
    return 0;
}
