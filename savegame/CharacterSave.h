#pragma once

#include "savegame/ByteBuffer.h"
#include "savegame/Compression.h"
#include "savegame/FileLayer.h"
#include "savegame/FileVersion.h"
#include "savegame/Reporter.h"
#include "savegame/SaveResult.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dravik {

// The blocks of the player's record whose places the document finds at load
// and keeps in step when the name changes length.
enum class RecordPart : std::uint8_t {
    BonusBlock,  // the attribute block whose entries the editor changes
    BaseBlock,   // the attribute block the bonus adds to
    HitPoints,   // the current hit points behind "hitPoints"
    KillTable,   // the kill counters, four bytes each
};

}  // namespace dravik

// The one savegame document: owns the open savegame, the file image (the
// whole file with the compressed world stream cut out), the world data (the
// decompressed stream with 15 spare bytes) and pointers to the player's
// record inside the world data. What the record's bytes mean is the
// business of the view in character/; the document reads and writes them
// as numbers and bytes and changes only the world data. Only Save writes
// the file.
class CCharacterSave {
public:
    // Messages go to `reporter`; without one they go to stderr.
    explicit CCharacterSave(dravik::Reporter reporter = {});
    // The file layer is injectable so tests can make any file operation fail;
    // the codec so they can run every backend and make compression fail.
    CCharacterSave(dravik::Reporter reporter, std::shared_ptr<dravik::IFileLayer> files,
                   std::shared_ptr<dravik::ICodec> codec = dravik::NativeCodec());
    CCharacterSave(const CCharacterSave&) = delete;
    CCharacterSave& operator=(const CCharacterSave&) = delete;
    ~CCharacterSave();

    // Writes the savegame and says what happened to the file on disk; the
    // message, if any, also goes to the reporter. Whatever the outcome, the
    // document stays in step with the file, so a failed save can be tried
    // again with the same edits.
    dravik::SaveResult Save();
    // 1 when the savegame at `path` is now the document; 0 after a message,
    // the document then holding no savegame.
    int Load(const char* path);
    // Load for a document that is only looked at: the savegame is opened for
    // reading alone, so a read-only file or folder will do; Save refuses.
    int LoadForReading(const char* path);

    const char* GetName();
    // false, after a message, when this savegame cannot take the name; the
    // world data is then unchanged.
    bool SetName(const char* name);

    // Whether the perks have names: from the first successful load on.
    bool HasPerkNames() const { return m_bHasPerkNames; }

    // Raw access to the player's record for the view in character/: 32-bit
    // little-endian numbers and single bytes at `offset` bytes into `part`.
    // The caller keeps the offset inside the part; a document that holds no
    // savegame has no parts to read.
    std::int32_t Read32(dravik::RecordPart part, int offset) const;
    void Write32(dravik::RecordPart part, int offset, std::int32_t value);
    std::uint8_t ReadByte(dravik::RecordPart part, int offset) const;
    void WriteByte(dravik::RecordPart part, int offset, std::uint8_t value);

private:
    // The file image's byte moves, by which Save puts the new stream in
    // and takes it out again.
    void InsertBytes(std::int32_t offset, const std::uint8_t* source, std::int32_t count);
    void RemoveBytes(std::int32_t offset, std::int32_t count);
    std::uint8_t* Place(dravik::RecordPart part) const;

    // Every write into the world data goes through these, so Save knows
    // whether the compressed stream of its last save still matches.
    void Store32(std::uint8_t* place, std::int32_t value);
    void StoreByte(std::uint8_t* place, std::uint8_t value);

    // Reads and checks the savegame at `path` and, only if it can be
    // edited, makes it the document's state; otherwise reports why.
    bool ReadSavegame(const std::string& path);
    void Release();
    void Report(std::string_view message) const;
    void GrowFileImage(std::size_t length);
    // Reports a save's message, if any, and hands the result on.
    dravik::SaveResult Finish(dravik::SaveOutcome outcome, std::string message) const;
    // Save's steps: the world data compressed, or the stream of the last
    // save while it still matches (false when that fails); the place of the
    // section size, if the image has one; the replace of the savegame with
    // the stream in the image.
    bool CompressWorld();
    std::optional<std::size_t> SectionSizePlace() const;
    dravik::SaveResult WriteSavegame(std::size_t sectionAt);
    class StreamInImage;

    dravik::ByteBuffer m_worldData;
    dravik::ByteBuffer m_fileImage;
    dravik::OpenFile m_file;
    std::int32_t m_nFileLength = 0;
    std::int32_t m_nCompressedLength = 0;
    std::int32_t m_nWorldLength = 0;
    std::int32_t m_nWorldOffset = 0;
    bool m_bHasPerkNames = false;  // from the first successful load on
    std::uint8_t* m_pName = nullptr;
    char m_szName[64] = {};
    std::uint8_t* m_pBonusBlock = nullptr;
    std::uint8_t* m_pBaseBlock = nullptr;
    std::uint8_t* m_pHitPoints = nullptr;
    std::uint8_t* m_pKillTable = nullptr;

    // Bookkeeping of our own (not part of the record's layout).
    dravik::Reporter m_reporter;
    std::shared_ptr<dravik::IFileLayer> m_files;
    std::shared_ptr<dravik::ICodec> m_codec;
    std::string m_path;
    std::size_t m_nFileImageCapacity = 0;
    std::size_t m_nWorldCapacity = 0;
    bool m_bWorldChanged = true;  // since the cached stream was made
    std::unique_ptr<std::uint8_t[]> m_cachedStream;
    std::size_t m_nCachedStreamLength = 0;
    // The savegame on disk as last read or written; empty after a damaging
    // save whose result could not be examined, when any version will do.
    std::optional<dravik::FileVersion> m_known;
    bool m_bReadOnly = false;  // loaded by LoadForReading
};
