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
#include <memory>
#include <new>
#include <optional>
#include <utility>

using namespace dravik;

// The new stream and header fields in the file image for the time of one
// replace of the savegame. The section size and both length fields change
// in the image for good once the new savegame is on disk; until then, and
// on every way out that does not get there, they are put back. The stream
// leaves the image on every way out.
class CCharacterSave::StreamInImage {
public:
    StreamInImage(CCharacterSave& doc, std::size_t sectionAt)
        : m_doc(doc),
          m_sectionAt(sectionAt),
          m_lengthsAt(std::size_t(doc.m_nWorldOffset) + kWorldLengthField),
          m_streamAt(std::int32_t(std::size_t(doc.m_nWorldOffset) + kWorldHeader)),
          m_compressed(std::int32_t(doc.m_nCachedStreamLength)) {
        std::memcpy(m_oldSectionSize, doc.m_fileImage.get() + m_sectionAt, 4);
        std::memcpy(m_oldLengths, doc.m_fileImage.get() + m_lengthsAt, 8);
    }
    StreamInImage(const StreamInImage&) = delete;
    StreamInImage& operator=(const StreamInImage&) = delete;
    ~StreamInImage() {
        if (m_streamIn) {
            m_doc.RemoveBytes(m_streamAt, m_compressed);
        }
        if (!m_onDisk) {
            std::uint8_t* image = m_doc.m_fileImage.get();  // a grown image lives elsewhere
            std::memcpy(image + m_sectionAt, m_oldSectionSize, 4);
            std::memcpy(image + m_lengthsAt, m_oldLengths, 8);
        }
    }

    // Writes the new header fields and puts the stream in; throws
    // std::bad_alloc when the image cannot grow for it.
    void Put() {
        std::uint8_t* image = m_doc.m_fileImage.get();
        const auto w = std::size_t(m_doc.m_nWorldOffset);
        WriteLE32(image + m_sectionAt, WrapAdd(ReadLE32(image + m_sectionAt),
                                               WrapSub(m_compressed, m_doc.m_nCompressedLength)));
        WriteLE32(image + m_lengthsAt, m_doc.m_nWorldLength);
        WriteLE32(image + w + kWorldLengthCopy, m_doc.m_nWorldLength);
        m_doc.InsertBytes(m_streamAt, m_doc.m_cachedStream.get(), m_compressed);
        m_streamIn = true;
    }

    // The new savegame is on disk: the image keeps its header fields.
    void KeepHeader() { m_onDisk = true; }
    std::int32_t Compressed() const { return m_compressed; }

private:
    CCharacterSave& m_doc;
    std::size_t m_sectionAt;
    std::size_t m_lengthsAt;  // the length, then its copy
    std::int32_t m_streamAt;
    std::int32_t m_compressed;
    std::uint8_t m_oldSectionSize[4];
    std::uint8_t m_oldLengths[8];
    bool m_streamIn = false;
    bool m_onDisk = false;
};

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
    if (!CompressWorld()) {
        return Finish(SaveOutcome::NotSaved, std::string(msg::kCompressFailed));
    }
    const std::optional<std::size_t> sectionAt = SectionSizePlace();
    if (!sectionAt) {
        return Finish(SaveOutcome::NotSaved, std::string(msg::kUnableToSave));
    }
    const auto newLength = std::int64_t(m_nFileLength) + std::int64_t(m_nCachedStreamLength);
    if (newLength > std::numeric_limits<std::int32_t>::max()) {
        return Finish(SaveOutcome::NotSaved,
                      msg::NotSaved(m_path, "the new savegame would be larger than 2 GiB"));
    }
    return WriteSavegame(*sectionAt);
}

// The world data as one zlib stream. While the world data is unchanged
// since the last compression, that stream is what compressing again would
// give, byte for byte.
bool CCharacterSave::CompressWorld() {
    if (!m_bWorldChanged && m_cachedStream) {
        return true;
    }
    const std::size_t room = m_codec->DeflateBound(std::size_t(m_nWorldLength));
    std::unique_ptr<std::uint8_t[]> stream;
    try {
        stream = std::make_unique_for_overwrite<std::uint8_t[]>(room);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const auto length =
        m_codec->Deflate(m_worldData.get(), std::size_t(m_nWorldLength), stream.get(), room);
    if (!length) {
        return false;
    }
    m_cachedStream = std::move(stream);
    m_nCachedStreamLength = *length;
    m_bWorldChanged = false;
    return true;
}

// Where the section size lies: in front of the nearest <saveh> before the
// world block.
std::optional<std::size_t> CCharacterSave::SectionSizePlace() const {
    const auto w = std::size_t(m_nWorldOffset);
    const std::ptrdiff_t h =
        w > 1 ? FindBackward(m_fileImage.get(), std::size_t(m_nFileLength), w - 1, 1, kSavehTag)
              : kNotFound;
    if (h < std::ptrdiff_t(kSectionSizeField)) {
        return std::nullopt;
    }
    return std::size_t(h) - kSectionSizeField;
}

// The file image with the new stream replaces the savegame. Whatever
// happened, the document now expects the file as this save left it:
// unchanged, put back under a new stamp, damaged, or new. A file another
// program wrote meanwhile stays unknown: the next save says it changed.
SaveResult CCharacterSave::WriteSavegame(std::size_t sectionAt) {
    StreamInImage stream(*this, sectionAt);
    try {
        stream.Put();
    } catch (const std::bad_alloc&) {
        return Finish(SaveOutcome::NotSaved, msg::NotSaved(m_path, "not enough memory"));
    }
    ReplaceOutcome outcome = ReplaceSavegameFile(*m_files, m_path, m_known, m_fileImage.get(),
                                                 std::size_t(m_nFileLength));
    if (outcome.version) {
        m_known = outcome.version;
    } else if (outcome.outcome == SaveOutcome::MayBeDamaged) {
        m_known.reset();
    }
    if (outcome.handle != kNoFile) {
        // The new savegame is on disk: it is the open file and what the
        // next save compares against, even if its folder was not flushed.
        stream.KeepHeader();
        m_nCompressedLength = stream.Compressed();
        m_file.Reset(m_files, outcome.handle);
    }
    return Finish(outcome.outcome, std::move(outcome.message));
}
