// How fast the savegame document loads and saves, side by side with the
// plain work it cannot avoid, done with (a) zlib, what an editor built on
// zlib pays, and (b) libdeflate, the limit of this design: reading the file
// and inflating the world data, and deflating it and writing the file
// durably. Savegames with 1, 16 and 64 MiB of world data are made by the
// test builder. After the timings it prints the ratios against both and
// the peak memory of one open and save.
#include "savegame/ByteOrder.h"
#include "savegame/CharacterSave.h"
#include "savegame/FileVersion.h"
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
#include <libdeflate.h>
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

// Bytes shaped like the rest of a world block: entity records, each a tag,
// a name with a number, a handful of small integers and coordinates, and a
// few flags. Real world data compresses several times over; noise would
// not compress at all and would time neither library fairly. No tag the
// document looks for appears in it.
Bytes WorldLikeData(std::size_t size, std::uint32_t seed) {
    static const char* const kTags[] = {"<entity>", "<item>", "<door>", "<light>", "<trigger>"};
    static const char* const kNames[] = {"Raider",   "Brotherhood Initiate",
                                         "Ghoul",    "Crate",
                                         "Locker",   "Lamp",
                                         "Sand Bag", "Mutant",
                                         "Deathclaw"};
    std::uint32_t state = seed;
    const auto next = [&state](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;  // a small LCG: repeatable, no library
        return (state >> 8) % below;
    };
    const auto put32 = [](Bytes& out, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(std::uint8_t(value >> (8 * i)));
        }
    };
    Bytes out;
    out.reserve(size + 256);
    while (out.size() < size) {
        const std::string tag = kTags[next(std::size(kTags))];
        out.insert(out.end(), tag.begin(), tag.end());
        const std::string name =
            std::string(kNames[next(std::size(kNames))]) + " " + std::to_string(next(400));
        put32(out, std::uint32_t(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        put32(out, next(100000));  // object id
        for (int i = 0; i < 3; ++i) {
            put32(out, next(4096) * 16);  // position
        }
        put32(out, next(8) * 45);                 // facing
        put32(out, next(2) ? 0 : next(200));      // hit points
        put32(out, next(4) ? 0 : 1u << next(8));  // flags
        out.insert(out.end(), 8 + next(9), 0);    // reserved
    }
    out.resize(size);
    return out;
}

// A sound savegame whose world data is exactly `mib` MiB, the record in
// the middle of world-like data.
BenchSavegame MakeSavegame(int mib) {
    dravik::test::RecordSpec record = dravik::test::SampleCharacter("Benchmark");
    record.fillerBefore = record.fillerAfter = 0;
    const Bytes bare = dravik::test::BuildWorldData(record);
    const std::size_t world = std::size_t(mib) << 20;
    const std::size_t before = (world - bare.size()) / 2;

    dravik::test::WorldBlock block;
    block.data = WorldLikeData(before, 1);
    block.data.insert(block.data.end(), bare.begin(), bare.end());
    const Bytes after = WorldLikeData(world - bare.size() - before, 2);
    block.data.insert(block.data.end(), after.begin(), after.end());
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

// The look at the savegame's bytes every save takes under its lock just
// before the rename: the file read again, from the page cache, and its
// CRC-32. Part of both saves above; timed alone to show its share.
void ContentCheck(benchmark::State& state, const BenchSavegame& save) {
    const auto files = dravik::NativeFileLayer();
    dravik::FileHandle handle = dravik::kNoFile;
    Check(files->OpenForReading(save.path, handle) == 0, "OpenForReading");
    for (auto _ : state) {
        dravik::ContentDigest digest;
        Check(dravik::DigestOfFile(*files, handle, digest) == 0, "DigestOfFile");
        benchmark::DoNotOptimize(digest);
    }
    files->Close(handle);
}

// ---- The plain work --------------------------------------------------

// One library's whole-buffer inflate and level-6 deflate; each aborts on
// failure. Returns the length produced.
struct Plain {
    std::size_t (*inflate)(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                           std::size_t room);
    std::size_t (*bound)(std::size_t size);
    std::size_t (*deflate)(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                           std::size_t room);
};

const Plain kZlib = {
    [](const std::uint8_t* in, std::size_t size, std::uint8_t* out, std::size_t room) {
        uLongf produced = uLongf(room);
        Check(uncompress(out, &produced, in, uLong(size)) == Z_OK, "uncompress");
        return std::size_t(produced);
    },
    [](std::size_t size) { return std::size_t(compressBound(uLong(size))); },
    [](const std::uint8_t* in, std::size_t size, std::uint8_t* out, std::size_t room) {
        uLongf length = uLongf(room);
        Check(compress2(out, &length, in, uLong(size), 6) == Z_OK, "compress2");
        return std::size_t(length);
    },
};

const Plain kLibdeflate = {
    [](const std::uint8_t* in, std::size_t size, std::uint8_t* out, std::size_t room) {
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        std::size_t produced = 0;
        Check(d && libdeflate_zlib_decompress(d, in, size, out, room, &produced) ==
                       LIBDEFLATE_SUCCESS,
              "libdeflate_zlib_decompress");
        libdeflate_free_decompressor(d);
        return produced;
    },
    [](std::size_t size) { return libdeflate_zlib_compress_bound(nullptr, size); },
    [](const std::uint8_t* in, std::size_t size, std::uint8_t* out, std::size_t room) {
        libdeflate_compressor* c = libdeflate_alloc_compressor(6);
        Check(c != nullptr, "libdeflate_alloc_compressor");
        const std::size_t length = libdeflate_zlib_compress(c, in, size, out, room);
        Check(length != 0, "libdeflate_zlib_compress");
        libdeflate_free_compressor(c);
        return length;
    },
};

void ReadAndInflate(benchmark::State& state, const BenchSavegame& save, const Plain& plain) {
    for (auto _ : state) {
        const Buffer file = ReadWhole(save.path);
        const auto world = std::make_unique_for_overwrite<std::uint8_t[]>(save.worldLength);
        const std::size_t at = StreamOffset(file);
        plain.inflate(file.data() + at, file.size - at, world.get(), save.worldLength);
        benchmark::DoNotOptimize(world.get());
    }
}

void DeflateAndWriteDurably(benchmark::State& state, const BenchSavegame& save,
                            const Plain& plain) {
    const Buffer file = ReadWhole(save.path);
    const std::size_t at = StreamOffset(file);
    const Bytes world = dravik::test::Uncompress(Bytes(file.data() + at, file.data() + file.size),
                                                 save.worldLength);
    const std::string out = g_dir + "/plain.sav";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(out);
        state.ResumeTiming();
        const std::size_t room = plain.bound(world.size());
        const auto stream = std::make_unique_for_overwrite<std::uint8_t[]>(room);
        benchmark::DoNotOptimize(plain.deflate(world.data(), world.size(), stream.get(), room));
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

// One open and save by the document, or the same work done plainly with
// zlib or libdeflate: read, inflate, deflate, write durably. Runs in a
// process of its own.
void PeakWork(const std::string& what, const std::string& path) {
    if (what == "document") {
        CCharacterSave document(Quiet);
        document.Load(path.c_str());
        document.Save();
        return;
    }
    const Plain& plain = what == "zlib" ? kZlib : kLibdeflate;
    const Buffer file = ReadWhole(path);
    const std::size_t at = StreamOffset(file);
    const auto d = std::size_t(dravik::ReadLE32(file.data() + at - 8));
    const auto world = std::make_unique_for_overwrite<std::uint8_t[]>(d);
    const std::size_t produced = plain.inflate(file.data() + at, file.size - at, world.get(), d);
    const std::size_t room = plain.bound(produced);
    const auto stream = std::make_unique_for_overwrite<std::uint8_t[]>(room);
    benchmark::DoNotOptimize(plain.deflate(world.get(), produced, stream.get(), room));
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

// Prints a median in ms, and its ratio to a reference with the target and
// whether it is met.
void Ratio(double value, double reference, double target) {
    const double ratio = value / reference;
    std::printf(" %8.3f %-7s", ratio, ratio <= target ? "ok" : "MISSED");
}

void PrintSummary(const MedianReporter& times) {
    std::printf("\nThe document compresses with %s.\n",
                std::string(dravik::NativeCodec()->Name()).c_str());
    std::printf("World data compresses (zlib, level 6) to:");
    for (const int mib : kSizesMiB) {
        const BenchSavegame& save = g_savegames.at(mib);
        std::printf(" %d MiB 1/%.1f%s", mib, double(save.worldLength) / double(save.streamLength),
                    mib == kSizesMiB[std::size(kSizesMiB) - 1] ? "\n" : ",");
    }
    std::printf("Medians in ms; ratios with the target in brackets (ok or MISSED)\n");
    std::printf("(a) = read + zlib uncompress, or zlib compress + durable write\n");
    std::printf("(b) = read + libdeflate inflate, or libdeflate deflate + durable write\n\n");
    std::printf("%4s %8s %8s %8s  %-16s %-16s\n", "MiB", "Load", "(a)", "(b)", "/(a) [0.60]",
                "/(b) [1.10]");
    for (const int mib : kSizesMiB) {
        const double load = times.Median("Load", mib);
        const double a = times.Median("ReadInflateZlib", mib);
        const double b = times.Median("ReadInflateLibdeflate", mib);
        std::printf("%4d %8.2f %8.2f %8.2f ", mib, load, a, b);
        Ratio(load, a, 0.60);
        Ratio(load, b, 1.10);
        std::printf("\n");
    }
    std::printf("\n%4s %8s %8s %8s  %-16s %-16s %9s  %-16s\n", "MiB", "1st Save", "(a)", "(b)",
                "/(a) [0.45]", "/(b) [1.10]", "next Save", "/1st [0.05]");
    for (const int mib : kSizesMiB) {
        const double first = times.Median("FirstSave", mib);
        const double a = times.Median("DeflateWriteZlib", mib);
        const double b = times.Median("DeflateWriteLibdeflate", mib);
        const double again = times.Median("RepeatedSave", mib);
        std::printf("%4d %8.2f %8.2f %8.2f ", mib, first, a, b);
        Ratio(first, a, 0.45);
        Ratio(first, b, 1.10);
        std::printf(" %9.2f ", again);
        Ratio(again, first, 0.05);
        std::printf("\n");
    }

    std::printf("\nThe check of the savegame's bytes inside each save (ms, and its share)\n\n");
    std::printf("%4s %8s %10s %11s\n", "MiB", "check", "/1st Save", "/next Save");
    for (const int mib : kSizesMiB) {
        const double check = times.Median("ContentCheck", mib);
        std::printf("%4d %8.3f %10.3f %11.3f\n", mib, check, check / times.Median("FirstSave", mib),
                    check / times.Median("RepeatedSave", mib));
    }

    std::printf("\nPeak memory of one open and save (rise of resident memory, MiB)\n");
    std::printf("reference = file image + world data + one compressed stream\n\n");
    std::printf("%4s %9s %10s  %-16s %9s %11s\n", "MiB", "document", "reference", "/ref [1.05]",
                "zlib", "libdeflate");
    for (const int mib : kSizesMiB) {
        const BenchSavegame& save = g_savegames.at(mib);
        const std::size_t ours = PeakRise("document", save.path);
        const std::size_t zlib = PeakRise("zlib", save.path);
        const std::size_t libdeflate = PeakRise("libdeflate", save.path);
        const double reference =
            double(save.fileLength) + double(save.worldLength) + double(save.streamLength);
        std::printf("%4d %9.2f %10.2f ", mib, MiB(double(ours)), MiB(reference));
        Ratio(double(ours), reference, 1.05);
        std::printf(" %9.2f %11.2f\n", MiB(double(zlib)), MiB(double(libdeflate)));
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
    using Body = std::function<void(benchmark::State&, const BenchSavegame&)>;
    const auto with = [](auto body, const Plain& plain) {
        return [body, &plain](benchmark::State& state, const BenchSavegame& save) {
            body(state, save, plain);
        };
    };
    const std::pair<const char*, Body> bodies[] = {
        {"Load", Load},
        {"ReadInflateZlib", with(ReadAndInflate, kZlib)},
        {"ReadInflateLibdeflate", with(ReadAndInflate, kLibdeflate)},
        {"FirstSave", FirstSave},
        {"DeflateWriteZlib", with(DeflateAndWriteDurably, kZlib)},
        {"DeflateWriteLibdeflate", with(DeflateAndWriteDurably, kLibdeflate)},
        {"RepeatedSave", RepeatedSave},
        {"ContentCheck", ContentCheck},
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
