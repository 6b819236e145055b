#pragma once

#include "character/Character.h"
#include "character/CharacterTables.h"
#include "savegame/CharacterSave.h"
#include "tests/builder/SavegameBuilder.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A builder-made savegame holding one record, written to a private folder
// and loaded into a CCharacterSave. The tests see what an edit did by
// saving and reading the world data back out of the file, so the document
// needs no test-only hook.
namespace dravik::test {

class LoadedCharacter {
public:
    explicit LoadedCharacter(const RecordSpec& record);
    LoadedCharacter(const LoadedCharacter&) = delete;
    LoadedCharacter& operator=(const LoadedCharacter&) = delete;
    ~LoadedCharacter();

    CCharacterSave& Doc() { return *m_doc; }
    // The character in the document.
    Character& Char() { return m_character; }
    bool Loaded() const { return m_loaded; }
    const std::vector<std::string>& Messages() const { return m_messages; }

    // The world data and the whole file as the builder made them.
    const Bytes& WorldAtLoad() const { return m_world; }
    const Bytes& FileAtLoad() const { return m_file; }
    const RecordLayout& Layout() const { return m_layout; }
    std::size_t SavehOffset() const { return m_saveh; }          // H
    std::size_t WorldOffset() const { return m_worldOffset; }    // W
    std::size_t StreamLength() const { return m_streamLength; }  // C at load

    // Saves the document and returns the world data the file now holds.
    Bytes SaveAndReadWorld();
    // The file as it is on disk now.
    Bytes FileNow() const;
    // A second document loaded from the file as it is now.
    std::unique_ptr<CCharacterSave> Reopen();

    // World-data offsets of a place inside the bonus or base block.
    std::size_t Bonus(int offset) const { return m_layout.bonusBlock + offset; }
    std::size_t Base(int offset) const { return m_layout.baseBlock + offset; }
    std::size_t Kill(int slot) const { return m_layout.killTable + 4 * slot; }

private:
    std::string m_folder;
    std::string m_path;
    Bytes m_world;
    Bytes m_file;
    RecordLayout m_layout;
    std::size_t m_saveh = 0;
    std::size_t m_worldOffset = 0;
    std::size_t m_streamLength = 0;
    std::vector<std::string> m_messages;
    std::unique_ptr<CCharacterSave> m_doc;
    Character m_character;
    bool m_loaded = false;
};

// Values every accessor must store and read back unchanged.
inline const std::vector<std::int32_t> kEdgeValues{
    0, 1, -1, 7, -250, 100000, INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1,
};

// The builder's sample character, and one whose primary statistics and base
// numbers lie near the limits of 32 bits, so every formula wraps.
RecordSpec ExtremeCharacter();

// The world data the savegame `file` holds in the world block at `w`.
Bytes WorldDataOf(const Bytes& file, std::size_t w);

// Offsets at which two buffers differ (a length difference counts from the
// shorter one's end).
std::vector<std::size_t> Differences(const Bytes& a, const Bytes& b);

// The offsets first, first + 1, ..., first + count - 1.
std::vector<std::size_t> Span(std::size_t first, std::size_t count);

}  // namespace dravik::test
