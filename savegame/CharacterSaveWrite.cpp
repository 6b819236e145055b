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

using namespace dravik;

void CCharacterSave::Save() {
    if (!m_pFileImage || !m_pWorldData) {
        return;
    }
    if (m_bReadOnly) {
        Report(msg::ReadOnlyDocument(m_path));
        return;
    }

    // The world data as one zlib stream. While the world data is unchanged
    // since the last compression, that stream is what compressing again
    // would give, byte for byte.
    if (m_bWorldChanged || !m_pCachedStream) {
        const std::size_t room = m_codec->DeflateBound(std::size_t(m_nWorldLength));
        std::unique_ptr<std::uint8_t[]> stream;
        try {
            stream = std::make_unique_for_overwrite<std::uint8_t[]>(room);
        } catch (const std::bad_alloc&) {
            Report(msg::kCompressFailed);
            return;
        }
        const auto length =
            m_codec->Deflate(m_pWorldData.get(), std::size_t(m_nWorldLength), stream.get(), room);
        if (!length) {
            Report(msg::kCompressFailed);
            return;
        }
        m_pCachedStream = std::move(stream);
        m_nCachedStreamLength = *length;
        m_bWorldChanged = false;
    }

    std::uint8_t* image = m_pFileImage.get();
    const auto w = std::size_t(m_nWorldOffset);
    const std::ptrdiff_t h =
        w > 1 ? FindBackward(image, std::size_t(m_nFileLength), w - 1, 1, kSavehTag) : kNotFound;
    if (h < std::ptrdiff_t(kSectionSizeField)) {
        Report(msg::kUnableToSave);
        return;
    }
    const auto newLength = std::int64_t(m_nFileLength) + std::int64_t(m_nCachedStreamLength);
    if (newLength > std::numeric_limits<std::int32_t>::max()) {
        Report(msg::NotSaved(m_path, "the new savegame would be larger than 2 GiB"));
        return;
    }

    // Section size and both length fields change in the image for good;
    // they are put back only if the file cannot be written.
    std::uint8_t* sectionSize = image + h - kSectionSizeField;
    std::uint8_t* lengths = image + w + kWorldLengthField;
    std::uint8_t oldSectionSize[4];
    std::uint8_t oldLengths[8];
    std::memcpy(oldSectionSize, sectionSize, 4);
    std::memcpy(oldLengths, lengths, 8);
    const auto compressed = std::int32_t(m_nCachedStreamLength);
    WriteLE32(sectionSize,
              WrapAdd(ReadLE32(sectionSize), WrapSub(compressed, m_nCompressedLength)));
    WriteLE32(lengths, m_nWorldLength);
    WriteLE32(lengths + 4, m_nWorldLength);
    const auto restore = [&] {
        image = m_pFileImage.get();  // a grown image lives elsewhere
        std::memcpy(image + h - kSectionSizeField, oldSectionSize, 4);
        std::memcpy(image + w + kWorldLengthField, oldLengths, 8);
    };

    const auto streamAt = std::int32_t(w + kWorldHeader);
    try {
        InsertBytes(streamAt, m_pCachedStream.get(), compressed);
    } catch (const std::bad_alloc&) {
        restore();
        Report(msg::NotSaved(m_path, "not enough memory"));
        return;
    }
    ReplaceOutcome outcome = ReplaceSavegameFile(*m_files, m_path, m_stamp, m_pFileImage.get(),
                                                 std::size_t(m_nFileLength));
    RemoveBytes(streamAt, compressed);
    if (!outcome.replaced) {
        restore();
        if (outcome.restored) {
            // Written over and put back: the same bytes under a new stamp.
            m_stamp = outcome.stamp;
        }
        Report(outcome.message);
        return;
    }
    // The new savegame is on disk: it is the open file and what the next
    // save compares against, even if its folder could not be flushed.
    m_nCompressedLength = compressed;
    m_stamp = outcome.stamp;
    m_file.Reset(m_files, outcome.handle);
    if (!outcome.message.empty()) {
        Report(outcome.message);
    }
}
