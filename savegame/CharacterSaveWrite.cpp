// Saving: the new world stream goes into the file image for the time of
// one safe replace of the savegame, then leaves it again.
#include "savegame/ByteOrder.h"
#include "savegame/CharacterSave.h"
#include "savegame/Container.h"
#include "savegame/Messages.h"
#include "savegame/SafeReplace.h"
#include "savegame/TagSearch.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

using namespace dravik;

namespace {

// Runs `undo` when the scope is left, by whatever way.
template <class Undo>
class OnExit {
public:
    explicit OnExit(Undo undo) : m_undo(std::move(undo)) {}
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;
    ~OnExit() { m_undo(); }

private:
    Undo m_undo;
};

}  // namespace

SaveResult CCharacterSave::Finish(SaveOutcome outcome, std::string message) const {
    if (!message.empty()) {
        Report(message);
    }
    return {outcome, std::move(message)};
}

SaveResult CCharacterSave::Save() {
    if (!m_fileImage || !m_worldData) {
        return {SaveOutcome::NotSaved, "no savegame is loaded"};
    }
    if (m_bReadOnly) {
        return Finish(SaveOutcome::NotSaved, msg::ReadOnlyDocument(m_path));
    }

    // The world data as one zlib stream. While the world data is unchanged
    // since the last compression, that stream is what compressing again
    // would give, byte for byte.
    if (m_bWorldChanged || !m_cachedStream) {
        const std::size_t room = m_codec->DeflateBound(std::size_t(m_nWorldLength));
        std::unique_ptr<std::uint8_t[]> stream;
        try {
            stream = std::make_unique_for_overwrite<std::uint8_t[]>(room);
        } catch (const std::bad_alloc&) {
            return Finish(SaveOutcome::NotSaved, std::string(msg::kCompressFailed));
        }
        const auto length =
            m_codec->Deflate(m_worldData.get(), std::size_t(m_nWorldLength), stream.get(), room);
        if (!length) {
            return Finish(SaveOutcome::NotSaved, std::string(msg::kCompressFailed));
        }
        m_cachedStream = std::move(stream);
        m_nCachedStreamLength = *length;
        m_bWorldChanged = false;
    }

    const auto w = std::size_t(m_nWorldOffset);
    const std::ptrdiff_t h =
        w > 1 ? FindBackward(m_fileImage.get(), std::size_t(m_nFileLength), w - 1, 1, kSavehTag)
              : kNotFound;
    if (h < std::ptrdiff_t(kSectionSizeField)) {
        return Finish(SaveOutcome::NotSaved, std::string(msg::kUnableToSave));
    }
    const auto newLength = std::int64_t(m_nFileLength) + std::int64_t(m_nCachedStreamLength);
    if (newLength > std::numeric_limits<std::int32_t>::max()) {
        return Finish(SaveOutcome::NotSaved,
                      msg::NotSaved(m_path, "the new savegame would be larger than 2 GiB"));
    }

    // Section size and both length fields change in the image for good once
    // the new savegame is on disk; until then, and on every way out that
    // does not get there, they are put back and the stream leaves the image.
    const auto sectionAt = std::size_t(h) - kSectionSizeField;
    const std::size_t lengthsAt = w + kWorldLengthField;  // the length, then its copy
    std::uint8_t oldSectionSize[4];
    std::uint8_t oldLengths[8];
    std::memcpy(oldSectionSize, m_fileImage.get() + sectionAt, 4);
    std::memcpy(oldLengths, m_fileImage.get() + lengthsAt, 8);
    const auto compressed = std::int32_t(m_nCachedStreamLength);
    const auto streamAt = std::int32_t(w + kWorldHeader);
    bool onDisk = false;
    bool streamIn = false;
    const OnExit putBack([&] {
        if (streamIn) {
            RemoveBytes(streamAt, compressed);
        }
        if (!onDisk) {
            std::uint8_t* image = m_fileImage.get();  // a grown image lives elsewhere
            std::memcpy(image + sectionAt, oldSectionSize, 4);
            std::memcpy(image + lengthsAt, oldLengths, 8);
        }
    });
    std::uint8_t* image = m_fileImage.get();
    WriteLE32(image + sectionAt,
              WrapAdd(ReadLE32(image + sectionAt), WrapSub(compressed, m_nCompressedLength)));
    WriteLE32(image + lengthsAt, m_nWorldLength);
    WriteLE32(image + w + kWorldLengthCopy, m_nWorldLength);

    try {
        InsertBytes(streamAt, m_cachedStream.get(), compressed);
    } catch (const std::bad_alloc&) {
        return Finish(SaveOutcome::NotSaved, msg::NotSaved(m_path, "not enough memory"));
    }
    streamIn = true;
    ReplaceOutcome outcome = ReplaceSavegameFile(*m_files, m_path, m_known, m_fileImage.get(),
                                                 std::size_t(m_nFileLength));
    // Whatever happened, the document now expects the file as this save
    // left it: unchanged, put back under a new stamp, damaged, or new. A
    // file another program wrote meanwhile stays unknown: the next save
    // says it changed.
    if (outcome.version) {
        m_known = outcome.version;
    } else if (outcome.outcome == SaveOutcome::MayBeDamaged) {
        m_known.reset();
    }
    if (outcome.handle != kNoFile) {
        // The new savegame is on disk: it is the open file and what the
        // next save compares against, even if its folder was not flushed.
        onDisk = true;
        m_nCompressedLength = compressed;
        m_file.Reset(m_files, outcome.handle);
    }
    return Finish(outcome.outcome, std::move(outcome.message));
}
