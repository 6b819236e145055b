#include "fuzz/SavegameExercise.h"

#include "character/Character.h"
#include "character/CharacterTables.h"
#include "savegame/CharacterSave.h"
#include "savegame/Messages.h"
#include "tests/builder/SavegameBuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <list>
#include <stdexcept>

namespace dravik::hardening {
namespace {

constexpr int kBlock = kAttribBlockSize;
constexpr int kKillTable = 4 * kKillSlotCount;

// Values for the writes, taken from the file's own bytes from its end
// backwards: the tail of a savegame is carried through untouched, so the
// fuzzer steers the values by mutating it.
class Values {
public:
    explicit Values(const Bytes& bytes) : m_bytes(bytes) {}
    std::uint8_t Byte() {
        if (m_bytes.empty()) {
            return 0;
        }
        return m_bytes[m_bytes.size() - 1 - (m_next++ % m_bytes.size())];
    }
    std::int32_t Int() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v = v << 8 | Byte();
        }
        return static_cast<std::int32_t>(v);
    }
    bool Bit() { return (Byte() & 1) != 0; }
    // 0 to 15 characters, none of them zero.
    std::string Name() {
        std::string name(Byte() % 16, 'x');
        for (char& c : name) {
            c = char(std::max<std::uint8_t>(Byte(), 1));
        }
        return name;
    }

private:
    const Bytes& m_bytes;
    std::size_t m_next = 0;
};

// The stretches of the bonus block the accessors write; the rest is other
// data that must reach the file unchanged.
constexpr std::pair<int, int> kWrittenStretches[] = {{0, 36},    {56, 60},   {72, 100}, {104, 152},
                                                     {156, 168}, {176, 293}, {304, 708}};

// Everything a document shows, in one fixed order.
struct Snapshot {
    std::string name;
    std::vector<std::int64_t> values;
};

Snapshot ReadAll(CCharacterSave& doc, const Failure& fail) {
    Snapshot shot;
    shot.name = doc.GetName();
    if (shot.name.size() > 63) {
        fail("GetName returned more than 63 characters");
    }
    auto& v = shot.values;
    for (const StatisticInfo& row : kStatistics) {
        const std::int32_t value = Character(doc).GetStatistic(row.statistic);
        if (value != Character(doc).Read({FieldKind::Statistic, int(row.statistic)})) {
            fail("Read and GetStatistic disagree");
        }
        v.push_back(value);
    }
    const auto outside = [&](std::int64_t value) {
        if (value != 0) {
            fail("an accessor outside its range did not answer 0");
        }
    };
    outside(Character(doc).GetStatistic(static_cast<Statistic>(kStatistics.size())));
    for (int t = 0; t < kDamageTypeCount; ++t) {
        v.push_back(Character(doc).GetDamageThreshold(t));
        v.push_back(Character(doc).GetDamageResistance(t));
    }
    for (int t : {-1, kDamageTypeCount}) {
        outside(Character(doc).GetDamageThreshold(t));
        outside(Character(doc).GetDamageResistance(t));
    }
    for (int s = 0; s < kSkillCount; ++s) {
        v.push_back(Character(doc).GetSkill(s));
        v.push_back(Character(doc).IsTagged(s));
    }
    for (int s : {-1, kSkillCount}) {
        outside(Character(doc).GetSkill(s));
        outside(Character(doc).IsTagged(s));
    }
    for (int t = -1; t <= kTraitCount; ++t) {
        const int has = Character(doc).HasTrait(t);
        if (t < 0 || t == kTraitCount) {
            outside(has);
        }
        v.push_back(has);
    }
    // Each ordinal walks the perks from the first, so only the present ones,
    // the first absent one and the far end are asked for.
    for (int n = -1; n <= kPerkCount + 1; ++n) {
        const int perk = Character(doc).FindNthPerk(n);
        if (perk < -1 || perk >= kPerkCount || (n <= 0 && perk != -1)) {
            fail("FindNthPerk answered a perk that cannot be");
        }
        v.push_back(perk);
        v.push_back(Character(doc).GetNthPerkRank(n));
        if (n > 0 && perk == -1 && n < kPerkCount) {
            n = kPerkCount - 1;
        }
    }
    for (int k = -1; k <= kKillSlotCount; ++k) {
        const std::int32_t kills = Character(doc).GetKills(k);
        if (k < 0 || k == kUnusedKillSlot || k == kKillSlotCount) {
            outside(kills);
        }
        v.push_back(kills);
    }
    return shot;
}

void CheckPerkNames(CCharacterSave& doc, const Failure& fail) {
    std::list<std::string> names{"already there"};
    Character(doc).ListPerkNames(names);
    if (names.size() != 1 + kPerkNames.size() || names.front() != "already there") {
        fail("ListPerkNames did not append the 101 names");
    }
    auto it = std::next(names.begin());
    for (int p = 0; p < kPerkCount; ++p, ++it) {
        if (*it != kPerkNames[p] || Character(doc).GetPerkName(p) != kPerkNames[p]) {
            fail("a perk name differs from the table");
        }
    }
    if (!Character(doc).GetPerkName(-1).empty() ||
        !Character(doc).GetPerkName(kPerkCount).empty()) {
        fail("GetPerkName outside 0..100 answered a name");
    }
}

// Writes every accessor once with values from `values`. When the record's
// places do not overlap, each write must read back at once.
void WriteAll(CCharacterSave& doc, Values& values, bool disjoint, const Failure& fail) {
    const auto readsBack = [&](std::int64_t got, std::int64_t want, const char* what) {
        if (disjoint && got != want) {
            fail(std::string("a write did not read back: ") + what);
        }
    };
    for (const StatisticInfo& row : kStatistics) {
        const std::int32_t value = values.Int();
        if (values.Bit()) {
            Character(doc).Write({FieldKind::Statistic, int(row.statistic)}, value);
        } else {
            Character(doc).SetStatistic(row.statistic, value);
        }
        readsBack(Character(doc).GetStatistic(row.statistic), value, "statistic");
    }
    for (int t = -1; t <= kDamageTypeCount; ++t) {
        const std::int32_t threshold = values.Int();
        const std::int32_t resistance = values.Int();
        Character(doc).SetDamageThreshold(t, threshold);
        Character(doc).SetDamageResistance(t, resistance);
        if (t >= 0 && t < kDamageTypeCount) {
            readsBack(Character(doc).GetDamageThreshold(t), threshold, "damage threshold");
            readsBack(Character(doc).GetDamageResistance(t), resistance, "damage resistance");
        }
    }
    // Tags before skills, as the Skills and Traits page stores them.
    for (int s = -1; s <= kSkillCount; ++s) {
        const std::uint8_t on = values.Byte() % 3;
        Character(doc).SetTagged(s, on);
        if (s >= 0 && s < kSkillCount) {
            readsBack(Character(doc).IsTagged(s), on != 0, "tag");
        }
    }
    for (int s = -1; s <= kSkillCount; ++s) {
        const std::int32_t value = values.Int();
        Character(doc).SetSkill(s, value);
        if (s >= 0 && s < kSkillCount) {
            readsBack(Character(doc).GetSkill(s), value, "skill");
        }
    }
    for (int t = -1; t <= kTraitCount; ++t) {
        const std::uint8_t on = values.Byte() % 3;
        Character(doc).SetTrait(t, on);
        if (t >= 0 && t < kTraitCount) {
            readsBack(Character(doc).HasTrait(t), on != 0, "trait");
        }
    }
    for (int i = values.Byte() % 8; i > 0; --i) {
        Character(doc).AddPerkRank(int(values.Byte() % (kPerkCount + 2)) - 1);
    }
    for (int i = values.Byte() % 4; i > 0; --i) {
        Character(doc).RemovePerkRank(int(values.Byte() % 8) - 1);
    }
    for (int k = -1; k <= kKillSlotCount; ++k) {
        const std::int32_t value = values.Int();
        Character(doc).SetKills(k, value);
        if (k >= 0 && k < kKillSlotCount && k != kUnusedKillSlot) {
            readsBack(Character(doc).GetKills(k), value, "kill counter");
        }
    }
}

bool Overlap(std::int64_t a, std::int64_t aSize, std::int64_t b, std::int64_t bSize) {
    return a < b + bSize && b < a + aSize;
}

bool PlacesDisjoint(const Places& at) {
    const std::pair<std::int64_t, std::int64_t> parts[] = {
        {at.bonus, kBlock}, {at.base, kBlock}, {at.hitPoints, 4}, {at.killTable, kKillTable}};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        for (std::size_t j = i + 1; j < std::size(parts); ++j) {
            if (Overlap(parts[i].first, parts[i].second, parts[j].first, parts[j].second)) {
                return false;
            }
        }
    }
    return true;
}

Places Shifted(Places at, std::int64_t delta) {
    at.bonus += delta;
    at.base += delta;
    at.hitPoints += delta;
    at.killTable += delta;
    return at;
}

// Load's answer must be the model's: accepted with no message, or refused
// with exactly the expected one.
void CheckLoad(const Inspection& in, int loaded, const std::vector<std::string>& messages,
               std::size_t before, const std::string& path, const Failure& fail) {
    const std::vector<std::string> said(messages.begin() + std::ptrdiff_t(before), messages.end());
    if (in.verdict == Verdict::Accepted) {
        if (loaded != 1 || !said.empty()) {
            fail("Load refused a sound savegame: " + (said.empty() ? "" : said.front()));
        }
        return;
    }
    const std::string expected = ExpectedMessage(in, path);
    if (loaded != 0) {
        fail("Load accepted a savegame it must refuse with: " + expected);
    } else if (said.size() != 1 || said.front() != expected) {
        fail("Load refused with \"" + (said.empty() ? "" : said.front()) + "\" instead of \"" +
             expected + "\"");
    }
}

// The world data as it must be after the name change alone.
Bytes RenamedWorld(const Bytes& world, const Places& at, const std::string& name) {
    Bytes out = world;
    const auto length = std::int64_t(test::LE32At(world, std::size_t(at.name) - 4));
    out.erase(out.begin() + at.name, out.begin() + at.name + length);
    out.insert(out.begin() + at.name, name.begin(), name.end());
    test::PutLE32At(out, std::size_t(at.name) - 4, std::int32_t(name.size()));
    test::PutLE32At(out, std::size_t(at.name) - 8, std::int32_t(name.size() + 4));
    return out;
}

// Which bytes of the new world data the writes may have changed.
std::vector<bool> WritablePlaces(std::size_t size, const Places& before, const Places& after) {
    std::vector<bool> writable(size, false);
    const auto mark = [&](std::int64_t from, std::int64_t count) {
        for (std::int64_t i = std::max<std::int64_t>(from, 0);
             i < std::min<std::int64_t>(from + count, std::int64_t(size)); ++i) {
            writable[std::size_t(i)] = true;
        }
    };
    for (const auto& [from, to] : kWrittenStretches) {
        mark(after.bonus + from, to - from);
    }
    mark(after.hitPoints, 4);
    for (std::int64_t table : {after.killTable, before.killTable}) {
        // A table that starts before the name is written there before the
        // name moves; only that part stays where it was.
        const std::int64_t count = table == after.killTable
                                       ? kKillTable
                                       : std::min<std::int64_t>(kKillTable, before.name - table);
        mark(table, std::min<std::int64_t>(count, 4 * kUnusedKillSlot));
        mark(table + 4 * (kUnusedKillSlot + 1), count - 4 * (kUnusedKillSlot + 1));
    }
    return writable;
}

// The saved file against the original: only S, the two D fields and the
// stream may differ, zlib reads the stream, and it is the world data as
// the codec compresses it. Returns the saved world data.
std::optional<Bytes> CheckSavedFile(const Bytes& original, const Inspection& in, const Bytes& saved,
                                    ICodec& codec, const Failure& fail) {
    const std::int64_t rest = std::int64_t(original.size()) - in.c;
    const std::int64_t c2 = std::int64_t(saved.size()) - rest;
    const std::size_t w = in.w;
    if (c2 <= 0 || std::int64_t(saved.size()) < std::int64_t(w) + 19 + c2) {
        fail("the saved file has no room for a stream");
        return std::nullopt;
    }
    Bytes head(original.begin(), original.begin() + std::ptrdiff_t(w + 11));
    test::PutLE32At(head, in.h - 4,
                    std::int32_t(std::uint32_t(in.s) + std::uint32_t(c2) - std::uint32_t(in.c)));
    if (!std::equal(head.begin(), head.end(), saved.begin())) {
        fail("the saved file differs before the world block's length fields (or S is wrong)");
    }
    if (!std::equal(original.begin() + std::ptrdiff_t(w + 19 + in.c), original.end(),
                    saved.begin() + std::ptrdiff_t(w + 19 + c2))) {
        fail("the saved file differs behind the stream");
    }
    std::size_t consumed = 0;
    auto world =
        InflateAtMost(saved.data() + w + 19, std::size_t(c2), std::size_t(1) << 31, &consumed);
    if (!world || consumed != std::size_t(c2)) {
        fail("the saved stream does not decompress, or S does not end where it does");
        return std::nullopt;
    }
    if (test::LE32At(saved, w + 11) != std::int32_t(world->size()) ||
        test::LE32At(saved, w + 15) != std::int32_t(world->size())) {
        fail("the saved D fields are not the world data's length");
    }
    Bytes fresh(codec.DeflateBound(world->size()));
    const auto length = codec.Deflate(world->data(), world->size(), fresh.data(), fresh.size());
    fresh.resize(length.value_or(0));
    if (!length || !std::equal(fresh.begin(), fresh.end(), saved.begin() + std::ptrdiff_t(w + 19),
                               saved.begin() + std::ptrdiff_t(w + 19 + c2))) {
        fail("the saved stream is not the world data as the codec compresses it");
    }
    return world;
}

}  // namespace

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

ExerciseResult Exercise(const std::string& path, const Bytes& file, const Failure& fail,
                        const Setting& setting) {
    ExerciseResult result;
    auto& messages = result.messages;
    const auto report = [&messages](const std::string& message) { messages.push_back(message); };
    const auto reportedSince = [&messages](std::size_t before) { return messages.size() > before; };
    const std::shared_ptr<IFileLayer> files =
        setting.memory ? std::shared_ptr<IFileLayer>(setting.memory) : NativeFileLayer();
    const auto onDisk = [&] {
        return setting.memory ? setting.memory->Get(path) : ReadBytes(path);
    };

    if (setting.memory) {
        setting.memory->Put(path, file);
    } else {
        WriteBytes(path, file);
    }
    const Inspection in = Inspect(file);
    CCharacterSave doc(report, files, setting.codec);
    result.loaded = doc.Load(path.c_str()) == 1;
    CheckLoad(in, result.loaded, messages, 0, path, fail);
    if (!result.loaded) {
        const std::size_t before = messages.size();
        if (doc.Save().Saved() || reportedSince(before) || std::string(doc.GetName()) != "") {
            fail("a refused document still acted on the savegame");
        }
        if (onDisk() != file) {
            fail("a refused savegame was changed");
        }
        return result;
    }

    // Read everything, then write everything, with the name set first or
    // last; then save.
    const Snapshot loaded = ReadAll(doc, fail);
    CheckPerkNames(doc, fail);
    {
        const Places& at = in.places;
        const std::int32_t length = test::LE32At(in.world, std::size_t(at.name) - 4);
        const auto count = std::size_t(std::min<std::int64_t>(
            {std::int64_t(length), std::int64_t(in.world.size()) - at.name, 63}));
        std::string stored(in.world.begin() + at.name,
                           in.world.begin() + at.name + std::ptrdiff_t(count));
        stored = stored.c_str();  // up to a zero byte
        if (loaded.name != stored) {
            fail("GetName does not return the stored name");
        }
    }
    Values values(file);
    const bool nameFirst = values.Bit();
    const std::string name = values.Name();
    bool renamed = false;
    const auto rename = [&] {
        const std::size_t before = messages.size();
        renamed = doc.SetName(name.c_str());
        if (renamed == reportedSince(before)) {
            fail(renamed ? "SetName reported a name it took" : "SetName refused without a word");
            return;
        }
        if (renamed && doc.GetName() != name) {
            fail("GetName does not return the name just set");
        }
        const std::string refused = "The name was not changed.";
        if (!renamed && (messages.back().size() < refused.size() ||
                         messages.back().compare(messages.back().size() - refused.size(),
                                                 refused.size(), refused) != 0)) {
            fail("SetName reported: " + messages.back());
        }
    };
    if (nameFirst) {
        rename();
    }
    WriteAll(doc, values, PlacesDisjoint(in.places), fail);
    if (!nameFirst) {
        rename();
    }
    const Snapshot written = ReadAll(doc, fail);

    std::size_t before = messages.size();
    if (const SaveResult saving = doc.Save();
        saving.outcome != SaveOutcome::Saved || reportedSince(before)) {
        fail("Save did not simply save: " + saving.message);
        return result;
    }
    const Bytes saved = onDisk();
    const auto world = CheckSavedFile(file, in, saved, *setting.codec, fail);
    if (!world) {
        return result;
    }
    const auto delta = std::int64_t(world->size()) - std::int64_t(in.world.size());
    const Places after = Shifted(in.places, delta);

    // While the name's length field still holds what Load found when the
    // name is set, the name change and the writes explain every changed
    // byte of the world data.
    const std::int64_t header = in.places.name - 8;
    if (nameFirst || !Overlap(in.places.killTable, kKillTable, header, 8)) {
        const auto nameDelta =
            std::int64_t(name.size()) - test::LE32At(in.world, std::size_t(in.places.name) - 4);
        const Places& p = in.places;
        const bool movable = std::min({p.bonus, p.base, p.hitPoints, p.killTable}) + nameDelta >= 0;
        if (renamed != movable) {
            fail(renamed ? "SetName moved the record below the world data's start"
                         : "SetName refused a name that fits");
        }
        const Bytes expected = renamed ? RenamedWorld(in.world, in.places, name) : in.world;
        if (expected.size() != world->size()) {
            fail("the world data's length is not the old one changed by the name");
        } else {
            const std::vector<bool> writable = WritablePlaces(world->size(), in.places, after);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                if (expected[i] != (*world)[i] && !writable[i]) {
                    fail("a byte of the world data changed that no write touched, at " +
                         std::to_string(i));
                    break;
                }
            }
        }
    }

    before = messages.size();
    if (doc.Save().outcome != SaveOutcome::Saved || reportedSince(before) || onDisk() != saved) {
        fail("saving again without a change wrote different bytes");
    }

    // A fresh document reads back what was written and saves the same file.
    CCharacterSave fresh(report, files, setting.codec);
    before = messages.size();
    const Inspection again = Inspect(saved);
    const bool reloaded = fresh.Load(path.c_str()) == 1;
    CheckLoad(again, reloaded, messages, before, path, fail);
    if (!reloaded) {
        return result;
    }
    if (again.w == in.w && again.places == after) {
        result.reloaded = true;
        const Snapshot read = ReadAll(fresh, fail);
        if (read.name != written.name) {
            fail("the saved name reads back differently");
        }
        for (std::size_t i = 0; i < read.values.size(); ++i) {
            if (read.values[i] != written.values[i]) {
                fail("value " + std::to_string(i) + " reads back as " +
                     std::to_string(read.values[i]) + " instead of " +
                     std::to_string(written.values[i]));
                break;
            }
        }
        before = messages.size();
        if (fresh.Save().outcome != SaveOutcome::Saved || reportedSince(before) ||
            onDisk() != saved) {
            fail("loading and saving the saved file without a change changed it");
        }
    }
    return result;
}

}  // namespace dravik::hardening
