/*
 * Builds a savegame around one record, writes it to a fresh folder and loads it, keeping the built
 * bytes and landmark offsets for later comparison. Tests edit through the character, then save,
 * and the world data is inflated from the file on disk, so what they check has gone through the
 * whole save path. The free functions at the end supply a record of near-limit numbers and the
 * offset lists that tests compare.
 */
#include "tests/character/LoadedCharacter.h"

#include "tests/builder/TempDir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

namespace dravik::test {

// Members are built in declaration order: m_messages exists before the callback that fills it, and
// m_doc before the character that refers to it.
LoadedCharacter::LoadedCharacter(const RecordSpec& record)
    : m_doc(std::make_unique<CCharacterSave>(
          [this](const std::string& message) { m_messages.push_back(message); })),
      m_character(*m_doc) {
    m_folder = MakeTemporaryFolder("dravik-character");
    m_path = m_folder + "/Ann.sav";

    WorldBlock world;
    world.data = BuildWorldData(record, &m_layout);
    m_world = world.data;
    SavegameBuilder builder;
    builder.Raw("FTSAVE").Noise(200, 11).Section(world).Noise(300, 12);
    m_file = builder.Build();
    m_saveh = builder.LastSavehOffset();
    m_worldOffset = builder.LastWorldOffset();
    m_streamLength = builder.LastStreamLength();
    WriteFile(m_path, m_file);

    m_loaded = m_doc->Load(m_path.c_str()) == 1;
    EXPECT_TRUE(m_loaded) << "the builder's savegame did not load";
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

LoadedCharacter::~LoadedCharacter() {
    m_doc.reset();  // closes the file before its folder goes
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

Bytes LoadedCharacter::SaveAndReadWorld() {
    m_doc->Save();
    EXPECT_TRUE(m_messages.empty()) << m_messages.back();
    // Reuses the offset from the build, so saving must not move the world block.
    return WorldDataOf(FileNow(), m_worldOffset);
}

Bytes LoadedCharacter::FileNow() const {
    return ReadFile(m_path);
}

std::unique_ptr<CCharacterSave> LoadedCharacter::Reopen() {
    // The callback captures this fixture, so the returned document must not outlive it. Its
    // messages join m_messages and would fail a later SaveAndReadWorld.
    auto doc = std::make_unique<CCharacterSave>(
        [this](const std::string& message) { m_messages.push_back(message); });
    EXPECT_EQ(doc->Load(m_path.c_str()), 1);
    return doc;
}

RecordSpec ExtremeCharacter() {
    RecordSpec r = SampleCharacter();
    const std::int32_t base[7] = {INT32_MAX, INT32_MIN, INT32_MAX - 1, -7, INT32_MIN + 3,
                                  INT32_MAX, -1};
    const std::int32_t bonus[7] = {5, -9, 3, 0, 1, 7, INT32_MIN};
    for (int i = 0; i < 7; ++i) {
        r.base.Int(4 * i, base[i]);
        r.bonus.Int(4 * i, bonus[i]);
    }
    for (int offset = 28; offset < 304; offset += 4) {
        // Bytes 248 to 295 keep the sample's values, as tags and traits are single bytes there.
        // Elsewhere the two limits alternate: 28 gets INT32_MIN + 28, 32 gets INT32_MAX - 32.
        if (offset < 248 || offset >= 296) {
            r.base.Int(offset, offset % 8 == 0 ? INT32_MAX - offset : INT32_MIN + offset);
        }
    }
    return r;
}

Bytes WorldDataOf(const Bytes& file, std::size_t w) {
    const std::int32_t length = LE32At(file, w + 11);
    return Uncompress(Bytes(file.begin() + std::ptrdiff_t(w + 19), file.end()),
                      std::size_t(length));
}

std::vector<std::size_t> Differences(const Bytes& a, const Bytes& b) {
    std::vector<std::size_t> at;
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) {
            at.push_back(i);
        }
    }
    // Sizes 5 and 8 add the single offset 5, not three.
    if (a.size() != b.size()) {
        at.push_back(common);
    }
    return at;
}

std::vector<std::size_t> Span(std::size_t first, std::size_t count) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < count; ++i) {
        at.push_back(first + i);
    }
    return at;
}

}  // namespace dravik::test
