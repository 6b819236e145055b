#pragma once

#include "fuzz/MemoryFileLayer.h"
#include "fuzz/SavegameModel.h"
#include "savegame/Compression.h"

#include <functional>
#include <string>
#include <vector>

// One pass over a savegame the way the editor would use it, with every
// property that must hold checked along the way. Shared by the fuzzer and
// the hardening tests.
namespace dravik::hardening {

// Reports a broken property; the fuzzer aborts, a test records a failure.
using Failure = std::function<void(const std::string& what)>;

struct ExerciseResult {
    bool loaded = false;
    bool reloaded = false;              // the saved file was loaded again and compared
    std::vector<std::string> messages;  // everything the documents reported
};

// Which codec the documents use, and where the savegame is kept: the real
// file at the path, or in memory.
struct Setting {
    std::shared_ptr<ICodec> codec = NativeCodec();
    std::shared_ptr<MemoryFileLayer> memory;
};

// Writes `file` to `path` and loads it.
// - A refused file gives exactly the message the model expects, Save then
//   writes nothing, and the file stays byte for byte as it was.
// - An accepted file has every accessor read and written with values drawn
//   from its own bytes and a new name of up to 15 characters, and is saved.
//   The saved file must differ from the original only in S, both D fields
//   and the stream, zlib must read the stream, which must be the world data
//   as the codec compresses it, and the world data must differ only where
//   the writes went. A second save and a
//   save from a fresh document that loaded the result write the same
//   bytes, and that fresh document reads what was written.
ExerciseResult Exercise(const std::string& path, const Bytes& file, const Failure& fail,
                        const Setting& setting = {});

Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);

}  // namespace dravik::hardening
