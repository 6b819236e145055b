// Loading a savegame, the player's name and the file image's byte moves.
// Saving is in CharacterSaveWrite.cpp; the layout and the letters w, h, s,
// c and d are described in docs/savegame-format.md.
#include "savegame/CharacterSave.h"

#include "savegame/ByteOrder.h"
#include "savegame/Container.h"
#include "savegame/Messages.h"
#include "savegame/TagSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <new>
#include <optional>

using namespace dravik;

namespace {

// The name's length fields, counted back from its first character.
constexpr std::ptrdiff_t kLengthBeforeName = kName - kNameLength;
constexpr std::ptrdiff_t kLengthPlusFourBeforeName = kName - kNameLengthPlusFour;

constexpr std::uint64_t kMostFileLength = std::numeric_limits<std::int32_t>::max();
// The room a large world block is first inflated into.
constexpr std::size_t kFirstTry = std::size_t(64) << 10;

// 11/10 of `length`, the room the file image is given.
std::size_t ImageCapacity(std::size_t length) {
    return length + length / 10;
}

// The whole savegame file, read with room for the file image to grow.
struct WholeFile {
    OpenFile file;
    FileStamp stamp;
    ByteBuffer image;
    std::size_t length = 0;
    std::size_t imageCapacity = 0;
};

// The world block that holds the player's record, decompressed, and the
// length of its stream.
struct WorldBlock {
    ByteBuffer world;
    std::size_t worldCapacity = 0;
    std::size_t worldLength = 0;
    std::size_t w = 0;  // offset of its <world> tag in the file
    RecordPlaces places;
    std::int64_t c = 0;
};

using Say = std::function<void(std::string_view)>;

// Whether a refusal to open for reading and writing was about writing only:
// the file opens for reading. (A folder is refused both ways on Windows.)
bool OpensForReading(IFileLayer& files, const std::string& path) {
    FileHandle handle = kNoFile;
    if (files.OpenForReading(path, handle) != 0) {
        return false;
    }
    files.Close(handle);
    return true;
}

bool ReadWholeFile(const std::shared_ptr<IFileLayer>& files, const std::string& path, bool readOnly,
                   const Say& report, WholeFile& out) {
    OpenFile& file = out.file;
    FileHandle handle = kNoFile;
    if (const int error =
            readOnly ? files->OpenForReading(path, handle) : files->OpenExisting(path, handle)) {
        report(!readOnly && files->IsAccessDenied(error) && OpensForReading(*files, path)
                   ? msg::CannotOpenForWriting(path, files->Describe(error))
                   : msg::CannotOpen(path, files->Describe(error)));
        return false;
    }
    file.Reset(files, handle);

    // The stamp is taken before reading, so a change made while we read
    // still shows when Save compares.
    FileStamp& stamp = out.stamp;
    if (const int error = files->StatHandle(handle, stamp)) {
        report(msg::CannotRead(path, files->Describe(error)));
        return false;
    }
    if (stamp.size > kMostFileLength) {
        report(msg::CannotOpen(path, "the file is larger than 2 GiB"));
        return false;
    }
    const auto length = out.length = std::size_t(stamp.size);
    const std::size_t imageCapacity = out.imageCapacity = ImageCapacity(length);
    ByteBuffer& image = out.image;
    try {
        image = AllocateBytes(imageCapacity, length);
    } catch (const std::bad_alloc&) {
        report(msg::CannotOpen(path, "not enough memory for " + std::to_string(length) + " bytes"));
        return false;
    }
    for (std::size_t got = 0; got < length;) {
        std::size_t done = 0;
        const std::size_t ask = std::min(length - got, kMostPerFileCall);
        if (const int error = files->ReadAt(handle, got, image.get() + got, ask, done)) {
            report(msg::CannotRead(path, files->Describe(error)));
            return false;
        }
        if (done == 0) {
            report(msg::CannotRead(path, "the file ended after " + std::to_string(got) + " of " +
                                             std::to_string(length) + " bytes"));
            return false;
        }
        got += done;
    }

    return true;
}

// The compressed stream of one world block and the room its world data
// may take: the length the block announces, but never more than the
// stream could produce.
struct WorldStream {
    const std::uint8_t* bytes = nullptr;
    std::size_t input = 0;  // from the stream's start to the end of the file
    std::size_t room = 0;
};

// What one <world> candidate turned out to be.
enum class Candidate : std::uint8_t {
    HoldsRecord,  // its world data holds the player's record
    PassedOver,   // damaged, empty, or without the record
    OutOfMemory,  // reported; the search ends
};

// The <world> candidates, examined one at a time: each block's stream is
// inflated until one holds the player's record.
class WorldCandidates {
public:
    WorldCandidates(const WholeFile& read, ICodec& codec, const std::string& path,
                    const Say& report)
        : m_bytes(read.image.get()),
          m_length(read.length),
          m_codec(codec),
          m_path(path),
          m_report(report) {}

    // Whether the block whose <world> tag is at `out.w` holds the record;
    // if so its world data, length and record places go to `out`.
    Candidate Examine(WorldBlock& out) {
        const std::optional<WorldStream> stream = StreamAt(out.w);
        if (!stream) {
            return Candidate::PassedOver;
        }
        out.world.reset();  // a rejected candidate's buffer goes first
        Inflated inflated;
        if (!Inflate(*stream, out.world, inflated)) {
            return Candidate::OutOfMemory;
        }
        if (!inflated.result.Done() || inflated.result.length == 0) {
            return Candidate::PassedOver;
        }
        const auto record = LocateRecord(inflated.bytes, inflated.result.length);
        if (!record) {
            return Candidate::PassedOver;
        }
        if (!out.world) {
            if (!AllocateWorld(out.world, stream->room, inflated.result.length)) {
                return Candidate::OutOfMemory;
            }
            std::memcpy(out.world.get(), inflated.bytes, inflated.result.length);
        }
        out.places = *record;
        out.worldLength = inflated.result.length;
        out.worldCapacity = stream->room + kNameSpare;
        return Candidate::HoldsRecord;
    }

    // Why no candidate held the record: the first block with a negative
    // length, if any, else that the character is not there.
    std::string NotFound() const {
        return m_negativeLength.empty() ? std::string(msg::kCharacterNotFound)
                                        : msg::CannotEdit(m_path, m_negativeLength);
    }

private:
    // An inflated stream: in the world data's buffer, or in the first try's.
    struct Inflated {
        Inflation result;
        const std::uint8_t* bytes = nullptr;
    };

    // The stream behind the <world> tag at `w`, if the block has one.
    std::optional<WorldStream> StreamAt(std::size_t w) {
        if (w + kWorldLengthField + 4 > m_length) {
            return std::nullopt;  // no length, no stream: nothing to decompress
        }
        const std::int32_t d = ReadLE32(m_bytes + w + kWorldLengthField);
        if (d < 0) {
            // No usable length: passed over like a damaged block, and named
            // in the message if no other block holds the character.
            if (m_negativeLength.empty()) {
                m_negativeLength = "the world block at offset " + std::to_string(w) +
                                   " announces a negative length (" + std::to_string(d) + ")";
            }
            return std::nullopt;
        }
        if (w + kWorldHeader >= m_length) {
            return std::nullopt;
        }
        WorldStream stream;
        stream.bytes = m_bytes + w + kWorldHeader;
        stream.input = m_length - w - kWorldHeader;
        stream.room = std::min(std::size_t(d), MostInflated(stream.input));
        return stream;
    }

    // A large room is tried small first: a damaged block then costs no
    // large buffer, and a sound one inflates its first bytes twice. false
    // once the lack of memory for the world data is reported.
    bool Inflate(const WorldStream& stream, ByteBuffer& world, Inflated& out) {
        if (stream.room > kFirstTry && HasFirstTry()) {
            out.result = m_codec.Inflate(stream.bytes, stream.input, m_firstTry.get(), kFirstTry);
            out.bytes = m_firstTry.get();
            if (out.result.outcome != Inflation::Outcome::OutOfRoom) {
                return true;
            }
        }
        if (!AllocateWorld(world, stream.room, stream.room)) {
            return false;
        }
        out.result = m_codec.Inflate(stream.bytes, stream.input, world.get(), stream.room);
        out.bytes = world.get();
        return true;
    }

    // The first tries' buffer, made once; without it a large room is
    // inflated straight into the world data.
    bool HasFirstTry() {
        if (!m_firstTry) {
            try {
                m_firstTry = std::make_unique_for_overwrite<std::uint8_t[]>(kFirstTry);
            } catch (const std::bad_alloc&) {
                return false;
            }
        }
        return true;
    }

    // Room for the world data and its name's spare bytes; `filled`: what the
    // inflating or the copy is about to write. Reports when memory is short.
    bool AllocateWorld(ByteBuffer& world, std::size_t room, std::size_t filled) const {
        try {
            world = AllocateBytes(room + kNameSpare, filled);
            return true;
        } catch (const std::bad_alloc&) {
            m_report(msg::CannotOpen(
                m_path, "not enough memory for " + std::to_string(room) + " bytes of world data"));
            return false;
        }
    }

    const std::uint8_t* m_bytes;
    std::size_t m_length;
    ICodec& m_codec;
    const std::string& m_path;
    const Say& m_report;
    std::unique_ptr<std::uint8_t[]> m_firstTry;
    std::string m_negativeLength;  // the first block with a negative length, if any
};

// Whether each part of the found record lies inside the world data.
bool RecordInsideWorld(const std::string& path, const Say& report, const WorldBlock& block) {
    if (const auto part = MisplacedPart(block.worldLength, block.places); !part.empty()) {
        report(msg::CannotEdit(path, std::string(part) + " of the character lies outside the "
                                                         "world data"));
        return false;
    }
    return true;
}

// The world block that holds the player's record: the <world> candidates
// from the end of the file towards its start (offset 0 is never
// examined), the first that holds the record, which must lie inside it.
bool FindWorldBlock(const WholeFile& read, ICodec& codec, const std::string& path,
                    const Say& report, WorldBlock& out) {
    WorldCandidates candidates(read, codec, path, report);
    const std::size_t length = read.length;
    std::size_t highest = length >= kWorldTag.size() ? length - kWorldTag.size() : 0;
    while (highest >= 1) {
        const std::ptrdiff_t at = FindBackward(read.image.get(), length, highest, 1, kWorldTag);
        if (at == kNotFound) {
            break;
        }
        out.w = std::size_t(at);
        highest = out.w - 1;
        switch (candidates.Examine(out)) {
            case Candidate::HoldsRecord:
                return RecordInsideWorld(path, report, out);
            case Candidate::OutOfMemory:
                return false;
            case Candidate::PassedOver:
                break;
        }
    }
    report(candidates.NotFound());
    return false;
}

bool FindSectionSize(const WholeFile& read, const std::string& path, const Say& report,
                     WorldBlock& out) {
    const std::size_t length = read.length;
    const std::uint8_t* bytes = read.image.get();
    const std::size_t w = out.w;
    // The section size in front of the nearest <saveh> before the block.
    const std::ptrdiff_t h = w > 1 ? FindBackward(bytes, length, w - 1, 1, kSavehTag) : kNotFound;
    if (h == kNotFound) {
        report(msg::kSavehNotFound);
        return false;
    }
    if (std::size_t(h) < kSectionSizeField) {
        report(msg::CannotEdit(path,
                               "its <saveh> tag lies less than 4 bytes from the start of "
                               "the file"));
        return false;
    }
    const std::int64_t s = ReadLE32(bytes + h - kSectionSizeField);
    const std::int64_t c = out.c = s + h - std::int64_t(w) - std::int64_t(kWorldHeader);
    if (c < 0) {
        report(msg::CannotEdit(path,
                               "the section size in front of <saveh> ends the world stream "
                               "before it begins"));
        return false;
    }
    if (std::uint64_t(c) > length - w - kWorldHeader) {
        report(msg::CannotEdit(path,
                               "the section size in front of <saveh> runs the world stream "
                               "past the end of the file"));
        return false;
    }
    return true;
}

}  // namespace

CCharacterSave::CCharacterSave(Reporter reporter)
    : CCharacterSave(std::move(reporter), NativeFileLayer()) {}

CCharacterSave::CCharacterSave(Reporter reporter, std::shared_ptr<IFileLayer> files,
                               std::shared_ptr<ICodec> codec)
    : m_reporter(std::move(reporter)), m_files(std::move(files)), m_codec(std::move(codec)) {}

CCharacterSave::~CCharacterSave() = default;

void CCharacterSave::Report(std::string_view message) const {
    if (m_reporter) {
        m_reporter(std::string(message));
    } else {
        std::cerr << message << '\n';
    }
}

void CCharacterSave::Release() {
    m_file.Close();
    m_fileImage.reset();
    m_worldData.reset();
    m_cachedStream.reset();
    m_nFileImageCapacity = m_nWorldCapacity = m_nCachedStreamLength = 0;
    m_nFileLength = m_nCompressedLength = m_nWorldLength = m_nWorldOffset = 0;
    m_pName = m_pBonusBlock = m_pBaseBlock = m_pHitPoints = m_pKillTable = nullptr;
    m_bWorldChanged = true;
}

int CCharacterSave::Load(const char* path) {
    Release();
    m_path.clear();
    m_bReadOnly = false;
    return path && ReadSavegame(path) ? 1 : 0;
}

int CCharacterSave::LoadForReading(const char* path) {
    Release();
    m_path.clear();
    m_bReadOnly = true;
    return path && ReadSavegame(path) ? 1 : 0;
}

// Reads the whole file, finds the world block that holds the character and
// the section size that ends its stream, and only then takes them over.
bool CCharacterSave::ReadSavegame(const std::string& path) {
    const Say report = [this](std::string_view message) { Report(message); };
    WholeFile read;
    WorldBlock block;
    if (!ReadWholeFile(m_files, path, m_bReadOnly, report, read) ||
        !FindWorldBlock(read, *m_codec, path, report, block) ||
        !FindSectionSize(read, path, report, block)) {
        return false;
    }

    // Everything checks: this is the document's state from now on.
    m_file.Swap(read.file);
    m_path = path;
    m_known = FileVersion{read.stamp, DigestOf(read.image.get(), read.length)};
    m_fileImage = std::move(read.image);
    m_nFileImageCapacity = read.imageCapacity;
    m_nFileLength = std::int32_t(read.length);
    m_worldData = std::move(block.world);
    m_nWorldCapacity = block.worldCapacity;
    m_nWorldLength = std::int32_t(block.worldLength);
    m_nWorldOffset = std::int32_t(block.w);
    m_nCompressedLength = std::int32_t(block.c);
    RemoveBytes(m_nWorldOffset + std::int32_t(kWorldHeader), m_nCompressedLength);
    std::uint8_t* data = m_worldData.get();
    const RecordPlaces& places = block.places;
    m_pName = data + places.name;
    m_pBonusBlock = data + places.bonusBlock;
    m_pBaseBlock = data + places.baseBlock;
    m_pHitPoints = data + places.hitPoints;
    m_pKillTable = data + places.killTable;
    m_cachedStream.reset();
    m_nCachedStreamLength = 0;
    m_bWorldChanged = true;
    m_bHasPerkNames = true;
    return true;
}

const char* CCharacterSave::GetName() {
    std::memset(m_szName, 0, sizeof m_szName);
    if (!m_pName) {
        return m_szName;
    }
    const std::int32_t length = ReadLE32(m_pName - kLengthBeforeName);
    const auto stored = std::size_t(m_worldData.get() + m_nWorldLength - m_pName);
    const std::size_t count =
        std::min({std::size_t(std::max(length, 0)), stored, sizeof m_szName - 1});
    for (std::size_t i = 0; i < count && m_pName[i] != 0; ++i) {
        m_szName[i] = char(m_pName[i]);
    }
    return m_szName;
}

bool CCharacterSave::SetName(const char* name) {
    if (!m_pName || !name) {
        return false;
    }
    std::uint8_t* data = m_worldData.get();
    const std::int64_t oldLength = ReadLE32(m_pName - kLengthBeforeName);
    // The stored length is read afresh, and the kill table can reach back
    // over the name record: a kill count written there leaves a length that
    // may name bytes outside the world data. Such a name is not moved.
    if (oldLength < 0 || oldLength > data + m_nWorldLength - m_pName) {
        Report(msg::NameLengthDamaged(oldLength));
        return false;
    }
    const auto newLength = std::int64_t(std::strlen(name));
    const std::int64_t delta = newLength - oldLength;
    const std::int64_t world = m_nWorldLength + delta;
    if (world > std::int64_t(m_nWorldCapacity) ||
        world > std::numeric_limits<std::int32_t>::max()) {
        Report(msg::NameTooLong(std::size_t(newLength), std::size_t(std::int64_t(m_nWorldCapacity) -
                                                                    m_nWorldLength + oldLength)));
        return false;
    }
    for (const std::uint8_t* place : {m_pBonusBlock, m_pBaseBlock, m_pHitPoints, m_pKillTable}) {
        if (place - data + delta < 0) {
            Report(msg::NameNotMovable());
            return false;
        }
    }
    const std::size_t behind = std::size_t(data + m_nWorldLength - (m_pName + oldLength));
    if (delta != 0 || std::memcmp(m_pName, name, std::size_t(newLength)) != 0) {
        m_bWorldChanged = true;
        std::memmove(m_pName + newLength, m_pName + oldLength, behind);
        std::memcpy(m_pName, name, std::size_t(newLength));
    }
    Store32(m_pName - kLengthBeforeName, std::int32_t(newLength));
    Store32(m_pName - kLengthPlusFourBeforeName, std::int32_t(newLength + 4));
    m_nWorldLength = std::int32_t(world);
    m_pBonusBlock += delta;
    m_pBaseBlock += delta;
    m_pHitPoints += delta;
    m_pKillTable += delta;
    return true;
}

void CCharacterSave::InsertBytes(std::int32_t offset, const std::uint8_t* source,
                                 std::int32_t count) {
    if (!m_fileImage || offset < 0 || offset > m_nFileLength || count < 0 ||
        std::int64_t(m_nFileLength) + count > std::numeric_limits<std::int32_t>::max()) {
        return;
    }
    const auto length = std::size_t(m_nFileLength) + std::size_t(count);
    if (length > m_nFileImageCapacity) {
        GrowFileImage(length);
    }
    std::uint8_t* image = m_fileImage.get();
    std::memmove(image + offset + count, image + offset, std::size_t(m_nFileLength - offset));
    std::memcpy(image + offset, source, std::size_t(count));
    m_nFileLength += count;
}

void CCharacterSave::RemoveBytes(std::int32_t offset, std::int32_t count) {
    if (!m_fileImage || offset < 0 || count < 0 || offset > m_nFileLength ||
        count > m_nFileLength - offset) {
        return;
    }
    std::uint8_t* image = m_fileImage.get();
    std::memmove(image + offset, image + offset + count,
                 std::size_t(m_nFileLength - offset - count));
    m_nFileLength -= count;
}

// A stream that no longer fits the image's room gets a larger image, with a
// tenth to spare again; throws std::bad_alloc and leaves the image as it
// was when memory runs out.
void CCharacterSave::GrowFileImage(std::size_t length) {
    const std::size_t capacity = ImageCapacity(length);
    ByteBuffer grown = AllocateBytes(capacity, std::size_t(m_nFileLength));
    std::memcpy(grown.get(), m_fileImage.get(), std::size_t(m_nFileLength));
    m_fileImage = std::move(grown);
    m_nFileImageCapacity = capacity;
}

std::uint8_t* CCharacterSave::Place(RecordPart part) const {
    switch (part) {
        case RecordPart::BonusBlock:
            return m_pBonusBlock;
        case RecordPart::BaseBlock:
            return m_pBaseBlock;
        case RecordPart::HitPoints:
            return m_pHitPoints;
        case RecordPart::KillTable:
            return m_pKillTable;
    }
    return nullptr;
}

std::int32_t CCharacterSave::Read32(RecordPart part, int offset) const {
    return ReadLE32(Place(part) + offset);
}

void CCharacterSave::Write32(RecordPart part, int offset, std::int32_t value) {
    Store32(Place(part) + offset, value);
}

std::uint8_t CCharacterSave::ReadByte(RecordPart part, int offset) const {
    return Place(part)[offset];
}

void CCharacterSave::WriteByte(RecordPart part, int offset, std::uint8_t value) {
    StoreByte(Place(part) + offset, value);
}

void CCharacterSave::Store32(std::uint8_t* place, std::int32_t value) {
    if (ReadLE32(place) != value) {
        WriteLE32(place, value);
        m_bWorldChanged = true;
    }
}

void CCharacterSave::StoreByte(std::uint8_t* place, std::uint8_t value) {
    if (*place != value) {
        *place = value;
        m_bWorldChanged = true;
    }
}
