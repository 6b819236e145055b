// libFuzzer target: arbitrary bytes as a savegame. Load must refuse them
// with the right message or, when it accepts them, every accessor, SetName,
// Save and a second Load must behave (see SavegameExercise.h), with every
// backend of the world stream. A broken property aborts, so libFuzzer keeps
// the input.
#include "fuzz/SavegameExercise.h"
#include "fuzz/SavegameModel.h"
#include "tests/builder/SavegameBuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

extern "C" size_t LLVMFuzzerMutate(std::uint8_t* data, size_t size, size_t maxSize);

namespace {

using dravik::hardening::Bytes;

// The backends this build has; each input runs under one of them.
const std::vector<std::shared_ptr<dravik::ICodec>>& Codecs() {
    static const auto codecs = [] {
        std::vector<std::shared_ptr<dravik::ICodec>> all{dravik::ZlibCodec()};
        if (auto libdeflate = dravik::LibdeflateCodec()) {
            all.push_back(std::move(libdeflate));
        }
        return all;
    }();
    return codecs;
}

// The last <world> block whose stream inflates (to at most 1 MiB).
struct Block {
    std::size_t w = 0;
    std::size_t streamLength = 0;
    Bytes world;
};

std::optional<Block> LastSoundBlock(const Bytes& file) {
    static const std::string tag = "<world>";
    for (auto it = file.end(); it != file.begin();) {
        const auto found = std::find_end(file.begin(), it, tag.begin(), tag.end());
        if (found == it || found == file.begin()) {
            return std::nullopt;
        }
        it = found + std::ptrdiff_t(tag.size()) - 1;  // next search ends before this match
        const auto w = std::size_t(found - file.begin());
        if (w + 19 >= file.size()) {
            continue;
        }
        std::size_t consumed = 0;
        if (auto world = dravik::hardening::InflateAtMost(
                file.data() + w + 19, file.size() - w - 19, std::size_t(1) << 20, &consumed)) {
            return Block{w, consumed, std::move(*world)};
        }
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const Bytes file(data, data + size);
    // The input's own bytes pick the backend, so a kept input replays under
    // the backend that failed it, and every run exercises each backend.
    // Running each input under all of them would halve the rate: a load
    // under the sanitizers costs mostly the poisoning of its world buffer.
    unsigned pick = 0;
    for (const std::uint8_t byte : file) {
        pick += byte;
    }
    const auto& codec = Codecs()[pick % Codecs().size()];
    // The savegame lives in memory: no system call slows the fuzzer.
    auto memory = std::make_shared<dravik::hardening::MemoryFileLayer>();
    dravik::hardening::Exercise("/fuzz/slot.sav", file,
                                [&codec](const std::string& what) {
                                    std::fprintf(stderr, "dravik fuzz (%s): %s\n",
                                                 std::string(codec->Name()).c_str(), what.c_str());
                                    std::abort();
                                },
                                {codec, memory});
    return 0;
}

// Mutating compressed bytes almost never gives a stream that still passes
// its checksum, so half of the mutations work on the decompressed world
// data instead: inflate, mutate, deflate again, and fix D and S.
extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    std::minstd_rand random(seed);
    if (random() % 2 == 0) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    const Bytes file(data, data + size);
    auto block = LastSoundBlock(file);
    if (!block) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    Bytes& world = block->world;
    const std::size_t oldLength = world.size();
    world.resize(std::max<std::size_t>(oldLength * 2, 4096));
    world.resize(LLVMFuzzerMutate(world.data(), oldLength, world.size()));

    static constexpr int kLevels[] = {Z_DEFAULT_COMPRESSION, 0, 1, 9};
    uLongf streamLength = compressBound(uLong(world.size()));
    Bytes stream(streamLength);
    compress2(stream.data(), &streamLength, world.data(), uLong(world.size()),
              kLevels[random() % 4]);
    stream.resize(streamLength);

    const std::size_t w = block->w;
    Bytes out(file.begin(), file.begin() + std::ptrdiff_t(w + 11));
    // Mostly the true length; sometimes one larger than it, as old saves have.
    const auto d = std::int32_t(world.size() + (random() % 4 == 0 ? random() % 5000 : 0));
    out.resize(w + 19);
    dravik::test::PutLE32At(out, w + 11, d);
    dravik::test::PutLE32At(out, w + 15, d);
    out.insert(out.end(), stream.begin(), stream.end());
    out.insert(out.end(), file.begin() + std::ptrdiff_t(w + 19 + block->streamLength), file.end());

    // Keep S exact where it was exact.
    static const std::string saveh = "<saveh>";
    const auto h =
        std::find_end(out.begin(), out.begin() + std::ptrdiff_t(w), saveh.begin(), saveh.end());
    if (h != out.begin() + std::ptrdiff_t(w) && h - out.begin() >= 4) {
        const auto at = std::size_t(h - out.begin());
        const std::int32_t s = dravik::test::LE32At(out, at - 4);
        if (std::int64_t(s) + std::int64_t(at) - std::int64_t(w) - 19 ==
            std::int64_t(block->streamLength)) {
            dravik::test::PutLE32At(out, at - 4, std::int32_t(w + 19 + stream.size() - at));
        }
    }
    if (out.size() > maxSize) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::copy(out.begin(), out.end(), data);
    return out.size();
}
