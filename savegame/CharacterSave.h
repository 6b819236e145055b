#pragma once

#include "savegame/ByteBuffer.h"
#include "savegame/Compression.h"
#include "savegame/FileLayer.h"
#include "savegame/Reporter.h"
#include "savegame/SaveGame.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dravik {
enum class Statistic : std::uint8_t;  // character/CharacterTables.h
}

// The one savegame document: owns the open savegame, the file image (the
// whole file with the compressed world stream cut out), the world data (the
// decompressed stream with 15 spare bytes) and pointers to the player's
// record inside the world data. Accessors change only the world data; only
// Save writes the file.
class CCharacterSave : public CSaveGame {
public:
    // Messages go to `reporter`; without one they go to stderr.
    explicit CCharacterSave(dravik::Reporter reporter = {});
    // The file layer is injectable so tests can make any file operation fail;
    // the codec so they can run every backend and make compression fail.
    CCharacterSave(dravik::Reporter reporter, std::shared_ptr<dravik::IFileLayer> files,
                   std::shared_ptr<dravik::ICodec> codec = dravik::NativeCodec());
    CCharacterSave(const CCharacterSave&) = delete;
    CCharacterSave& operator=(const CCharacterSave&) = delete;
    ~CCharacterSave() override;

    // Writes the savegame and says what happened to the file on disk; the
    // message, if any, also goes to the reporter. Whatever the outcome, the
    // document stays in step with the file, so a failed save can be tried
    // again with the same edits.
    dravik::SaveResult Save() override;
    void Reload() override;
    int Load(const char* path) override;
    // Load for a document that is only looked at: the savegame is opened for
    // reading alone, so a read-only file or folder will do; Save refuses.
    int LoadForReading(const char* path);

    const char* GetName();
    // false, after a message, when this savegame cannot take the name; the
    // world data is then unchanged.
    bool SetName(const char* name);

    void InsertBytes(std::int32_t offset, const std::uint8_t* source, std::int32_t count);
    void RemoveBytes(std::int32_t offset, std::int32_t count);

    // Attribute block and derived statistics.
    // Any row of dravik::kStatistics; the named accessors below call these.
    std::int32_t GetStatistic(dravik::Statistic statistic);
    void SetStatistic(dravik::Statistic statistic, std::int32_t value);
    std::int32_t GetStrength();
    void SetStrength(std::int32_t value);
    std::int32_t GetPerception();
    void SetPerception(std::int32_t value);
    std::int32_t GetEndurance();
    void SetEndurance(std::int32_t value);
    std::int32_t GetCharisma();
    void SetCharisma(std::int32_t value);
    std::int32_t GetIntelligence();
    void SetIntelligence(std::int32_t value);
    std::int32_t GetAgility();
    void SetAgility(std::int32_t value);
    std::int32_t GetLuck();
    void SetLuck(std::int32_t value);
    std::int32_t GetExperience();
    void SetExperience(std::int32_t value);
    std::int32_t GetSkillPoints();
    void SetSkillPoints(std::int32_t value);
    std::int32_t GetAge();
    void SetAge(std::int32_t value);
    std::int32_t GetMaxHitPoints();
    void SetMaxHitPoints(std::int32_t value);
    std::int32_t GetCarryWeight();
    void SetCarryWeight(std::int32_t value);
    std::int32_t GetActionPoints();
    void SetActionPoints(std::int32_t value);
    std::int32_t GetRadiationResistance();
    void SetRadiationResistance(std::int32_t value);
    std::int32_t GetPoisonResistance();
    void SetPoisonResistance(std::int32_t value);
    std::int32_t GetArmorClass();
    void SetArmorClass(std::int32_t value);
    std::int32_t GetCriticalChance();
    void SetCriticalChance(std::int32_t value);
    std::int32_t GetDamageThreshold(int type);
    void SetDamageThreshold(int type, std::int32_t value);
    std::int32_t GetDamageResistance(int type);
    void SetDamageResistance(int type, std::int32_t value);
    std::int32_t GetHealingRate();
    void SetHealingRate(std::int32_t value);
    std::int32_t GetMeleeDamage();
    void SetMeleeDamage(std::int32_t value);
    std::int32_t GetBonusDamage();
    void SetBonusDamage(std::int32_t value);
    std::int32_t GetHitPoints();
    void SetHitPoints(std::int32_t value);

    // Skills and tags.
    std::int32_t GetSkill(int skill);
    void SetSkill(int skill, std::int32_t value);
    int IsTagged(int skill);
    void SetTagged(int skill, int on);

    // Traits and perks.
    int HasTrait(int trait);
    void SetTrait(int trait, int on);
    int FindNthPerk(int n);
    std::int32_t GetNthPerkRank(int n);
    void AddPerkRank(int perk);
    // Stores `rank` for perk `perk` (a perk index) in one write, whatever
    // rank it held; 0 takes the perk away.
    void SetPerkRank(int perk, std::int32_t rank);
    void RemovePerkRank(int n);
    void ListPerkNames(std::list<std::string>& names);
    std::string GetPerkName(int perk);

    // Kill counters; slot 41 is never read or written.
    std::int32_t GetKills(int slot);
    void SetKills(int slot, std::int32_t value);

private:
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

    dravik::ByteBuffer m_pWorldData;
    dravik::ByteBuffer m_pFileImage;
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
    std::unique_ptr<std::uint8_t[]> m_pCachedStream;
    std::size_t m_nCachedStreamLength = 0;
    // The savegame on disk as last read or written; empty after a damaging
    // save whose result could not be examined, when any version will do.
    std::optional<dravik::FileStamp> m_stamp;
    bool m_bReadOnly = false;   // loaded by LoadForReading
};
