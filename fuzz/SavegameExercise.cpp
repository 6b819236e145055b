/*
 * Takes one savegame through a full life and compares each step with a separate model of the
 * format. Inspect, the model, says from the bytes alone whether Load must accept the file and
 * where the record lies. An accepted file is read through the accessors, written with values drawn
 * from its own bytes, saved, saved again and loaded into a second document. The snapshots taken
 * before and after must agree, and bytes that no write covers must be unchanged. Broken properties
 * go to the caller's Failure function, and the result holds the messages and how far the pass
 * came.
 */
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
    // Keeps a reference, so the bytes must outlive this object.
    explicit Values(const Bytes& bytes) : m_bytes(bytes) {}
    std::uint8_t Byte() {
        if (m_bytes.empty()) {
            return 0;
        }
        // Starts again from the end when the bytes run out: 1, 2, 3 are given as 3, 2, 1, 3 and so
        // on.
        return m_bytes[m_bytes.size() - 1 - (m_next++ % m_bytes.size())];
    }
    std::int32_t Int() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            // The byte drawn first ends up highest, so a file ending in 04 03 02 01 gives
            // 0x01020304. The shifts are done unsigned because a signed value could overflow.
            v = v << 8 | Byte();
        }
        return static_cast<std::int32_t>(v);
    }
    bool Bit() { return (Byte() & 1) != 0; }
    // 0 to 15 characters, none of them zero.
    std::string Name() {
        std::string name(Byte() % 16, 'x');
        for (char& c : name) {
            // A zero would end the name early, since SetName takes a C string; it becomes 1
            // instead.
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
    // Values have no labels: CheckReadBack compares them by position, so a new value must be added
    // in the same place for each snapshot, as it is when ReadAll adds it.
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
        // A statistic can be reached by its own accessor or by the general Read, and both must
        // give the same number.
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
    // One past the last statistic; the loops below try both ends of their ranges in the same way.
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
        // Ordinals count from 1, so 0 and -1 must find nothing.
        if (perk < -1 || perk >= kPerkCount || (n <= 0 && perk != -1)) {
            fail("FindNthPerk answered a perk that cannot be");
        }
        v.push_back(perk);
        v.push_back(Character(doc).GetNthPerkRank(n));
        if (n > 0 && perk == -1 && n < kPerkCount) {
            // The loop's own step then lands on kPerkCount. With 4 perks and 101 in the table, the
            // ordinals asked for are -1 to 5, then 101 and 102.
            n = kPerkCount - 1;
        }
    }
    for (int k = -1; k <= kKillSlotCount; ++k) {
        const std::int32_t kills = Character(doc).GetKills(k);
        // The unused slot must answer 0 just like an index outside the table.
        if (k < 0 || k == kUnusedKillSlot || k == kKillSlotCount) {
            outside(kills);
        }
        v.push_back(kills);
    }
    return shot;
}

void CheckPerkNames(CCharacterSave& doc, const Failure& fail) {
    // The entry already in the list shows whether the names are appended or replace what was
    // there.
    std::list<std::string> names{"already there"};
    Character(doc).ListPerkNames(names);
    if (names.size() != 1 + kPerkNames.size() || names.front() != "already there") {
        fail("ListPerkNames did not append the 101 names");
    }
    auto it = std::next(names.begin());
    for (int p = 0; p < kPerkCount; ++p, ++it) {
        // The position in the list must be the perk's index; the Stats and Perks page numbers its
        // combo box entries by counting along this list.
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
        // Lets the file choose between the general Write and the statistic's own setter, so that
        // inputs reach both.
        if (values.Bit()) {
            Character(doc).Write({FieldKind::Statistic, int(row.statistic)}, value);
        } else {
            Character(doc).SetStatistic(row.statistic, value);
        }
        readsBack(Character(doc).GetStatistic(row.statistic), value, "statistic");
    }
    // The loops run one step past each end. Nothing is read back there, but a stray write would
    // show up later, when CheckWorldChanges compares the bytes.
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
        // Draws 0, 1 or 2. A 2 must read back as 1, so the test below compares with on != 0 and
        // not with the value itself.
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
        // Gives -1 to 101, which is one step outside the perks 0 to 100 at each end.
        Character(doc).AddPerkRank(int(values.Byte() % (kPerkCount + 2)) - 1);
    }
    for (int i = values.Byte() % 4; i > 0; --i) {
        // These are ordinals, -1 to 6, not perk indices. Their effect is checked by the snapshots
        // and the byte comparison, as there is no single value to read back.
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
    // The ranges leave out their end, so neighbours do not overlap: 0 to 4 and 4 to 8 give false.
    return a < b + bSize && b < a + aSize;
}

bool PlacesDisjoint(const Places& at) {
    // The four parts that the accessors read or write. The name is left out, because WriteAll does
    // not touch it.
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
    // The name's own place stays, since a rename changes what follows its start and not where it
    // begins.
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
    // The documents of a pass share one message list, so only what was added since `before`
    // belongs to this load.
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
    // The outer field counts the name and the four bytes of its length field. A 5-byte name has 5
    // and 9 here; renamed to 9 bytes it has 9 and 13, and the world data grows by 4.
    test::PutLE32At(out, std::size_t(at.name) - 8, std::int32_t(name.size() + 4));
    return out;
}

// Which bytes of the new world data the writes may have changed.
std::vector<bool> WritablePlaces(std::size_t size, const Places& before, const Places& after) {
    std::vector<bool> writable(size, false);
    const auto mark = [&](std::int64_t from, std::int64_t count) {
        // Cut to the data's bounds, because a stretch may reach beyond either end. A negative
        // count marks nothing.
        for (std::int64_t i = std::max<std::int64_t>(from, 0);
             i < std::min<std::int64_t>(from + count, std::int64_t(size)); ++i) {
            writable[std::size_t(i)] = true;
        }
    };
    for (const auto& [from, to] : kWrittenStretches) {
        // The base block is not marked, so an accessor that wrote there would be reported unless
        // the place overlaps a marked one.
        mark(after.bonus + from, to - from);
    }
    mark(after.hitPoints, 4);
    for (std::int64_t table : {after.killTable, before.killTable}) {
        // A table that starts before the name is written there before the
        // name moves; only that part stays where it was.
        const std::int64_t count = table == after.killTable
                                       ? kKillTable
                                       : std::min<std::int64_t>(kKillTable, before.name - table);
        // Two marks leave out the four bytes of the unused slot, which no write may change. If the
        // old table lies behind the name, its count is negative and both marks do nothing.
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
    // Whatever is not stream keeps its length, so the new stream's length follows from the file
    // sizes: 1000 bytes with 400 of stream, saved as 1010 bytes, means a stream of 410.
    const std::int64_t c2 = std::int64_t(saved.size()) - rest;
    const std::size_t w = in.w;
    // The comparisons below step through the saved file without asking for its end, so this check
    // must come first.
    if (c2 <= 0 || std::int64_t(saved.size()) < std::int64_t(w) + 19 + c2) {
        fail("the saved file has no room for a stream");
        return std::nullopt;
    }
    Bytes head(original.begin(), original.begin() + std::ptrdiff_t(w + 11));
    // The field must move by as much as the stream grew or shrank. The sum is made unsigned,
    // because a number from the file may be near the limit and signed overflow is undefined.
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
    // Inflating is not enough: the stream must also use up its c2 bytes exactly, or leftovers of
    // an older one would pass unseen.
    if (!world || consumed != std::size_t(c2)) {
        fail("the saved stream does not decompress, or S does not end where it does");
        return std::nullopt;
    }
    // Both fields must hold the true length after a save, even if the original file gave another
    // number.
    if (test::LE32At(saved, w + 11) != std::int32_t(world->size()) ||
        test::LE32At(saved, w + 15) != std::int32_t(world->size())) {
        fail("the saved D fields are not the world data's length");
    }
    // Compresses the data again and expects the same bytes, so the codec must give equal output
    // for equal input.
    Bytes fresh(codec.DeflateBound(world->size()));
    const auto length = codec.Deflate(world->data(), world->size(), fresh.data(), fresh.size());
    // A failed Deflate leaves an empty buffer here and is reported by the test that follows.
    fresh.resize(length.value_or(0));
    if (!length || !std::equal(fresh.begin(), fresh.end(), saved.begin() + std::ptrdiff_t(w + 19),
                               saved.begin() + std::ptrdiff_t(w + 19 + c2))) {
        fail("the saved stream is not the world data as the codec compresses it");
    }
    return world;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first, because the subtraction would wrap round for a text shorter than
    // the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The edits one pass makes: the name set first or last, and whether it
// was taken.
struct Edits {
    bool nameFirst = false;
    std::string name;
    bool renamed = false;
};

// One pass of Exercise over a savegame: where it is kept, and everything
// the documents reported. Each step checks its properties and reports a
// broken one through `fail`.
class Pass {
public:
    // The arguments are kept as references, so they must outlive the pass. Without a memory layer,
    // the files go to the real disk through the native one.
    Pass(const std::string& path, const Bytes& file, const Failure& fail, const Setting& setting)
        : m_path(path),
          m_file(file),
          m_fail(fail),
          m_setting(setting),
          m_files(setting.memory ? std::shared_ptr<IFileLayer>(setting.memory)
                                 : NativeFileLayer()) {}
    // The documents report through a function that holds this object's address, so a pass must
    // stay where it was made.
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    ExerciseResult Run() {
        PutOnDisk();
        // The model judges the bytes before Load is asked, so its answer cannot depend on the code
        // being tested.
        const Inspection in = Inspect(m_file);
        CCharacterSave doc(Recorder(), m_files, m_setting.codec);
        m_result.loaded = doc.Load(m_path.c_str()) == 1;
        CheckLoad(in, m_result.loaded, Messages(), 0, m_path, m_fail);
        if (!m_result.loaded) {
            CheckRefusedDocument(doc);
            return m_result;
        }
        // Read everything, then write everything, with the name set first
        // or last; then save.
        const Snapshot loaded = ReadAll(doc, m_fail);
        CheckPerkNames(doc, m_fail);
        CheckStoredName(in, loaded);
        const Edits edits = EditEverything(doc, in);
        // Taken before the save: it is what the second document has to read back.
        const Snapshot written = ReadAll(doc, m_fail);
        // Without a sound save there is nothing to compare, so the pass ends here with the failure
        // already reported.
        if (!SaveOnce(doc)) {
            return m_result;
        }
        const Bytes saved = OnDisk();
        const auto world = CheckSavedFile(m_file, in, saved, *m_setting.codec, m_fail);
        if (!world) {
            return m_result;
        }
        // A rename is the one edit that changes the world data's length, so this is how far the
        // record's places moved. From 5 to 9 bytes of name it is 4.
        const auto delta = std::int64_t(world->size()) - std::int64_t(in.world.size());
        const Places after = Shifted(in.places, delta);
        CheckWorldChanges(in, edits, *world, after);
        // SavesQuietly has to run before the file is read again; the order of the two conditions
        // matters.
        if (!SavesQuietly(doc) || OnDisk() != saved) {
            m_fail("saving again without a change wrote different bytes");
        }
        CheckReload(in, saved, after, written);
        return m_result;
    }

private:
    std::vector<std::string>& Messages() { return m_result.messages; }
    dravik::Reporter Recorder() {
        return [this](const std::string& message) { Messages().push_back(message); };
    }
    bool ReportedSince(std::size_t before) const { return m_result.messages.size() > before; }

    void PutOnDisk() {
        if (m_setting.memory) {
            m_setting.memory->Put(m_path, m_file);
        } else {
            WriteBytes(m_path, m_file);
        }
    }
    Bytes OnDisk() const {
        return m_setting.memory ? m_setting.memory->Get(m_path) : ReadBytes(m_path);
    }

    // A refused document neither saves nor says a word, and has no name.
    void CheckRefusedDocument(CCharacterSave& doc) {
        const std::size_t before = Messages().size();
        // Save is called on purpose, to see that it refuses in silence and that the name is empty.
        if (doc.Save().Saved() || ReportedSince(before) || std::string(doc.GetName()) != "") {
            m_fail("a refused document still acted on the savegame");
        }
        if (OnDisk() != m_file) {
            m_fail("a refused savegame was changed");
        }
    }

    void CheckStoredName(const Inspection& in, const Snapshot& loaded) {
        const Places& at = in.places;
        const std::int32_t length = test::LE32At(in.world, std::size_t(at.name) - 4);
        // Takes the smallest of the stored length, the bytes left in the world data and 63. A
        // stored length of 80 in a long world gives 63 characters.
        const auto count = std::size_t(std::min<std::int64_t>(
            {std::int64_t(length), std::int64_t(in.world.size()) - at.name, 63}));
        std::string stored(in.world.begin() + at.name,
                           in.world.begin() + at.name + std::ptrdiff_t(count));
        stored = stored.c_str();  // up to a zero byte
        if (loaded.name != stored) {
            m_fail("GetName does not return the stored name");
        }
    }

    // Every accessor written with values drawn from the file, and a new
    // name set before or after them.
    Edits EditEverything(CCharacterSave& doc, const Inspection& in) {
        Values values(m_file);
        Edits edits;
        // The draws come in a fixed order from the original file, so the same input repeats the
        // same edits.
        edits.nameFirst = values.Bit();
        edits.name = values.Name();
        // Both orders are needed: a name set first moves the record, and the writes must then
        // follow it to its new place.
        if (edits.nameFirst) {
            edits.renamed = Rename(doc, edits.name);
        }
        WriteAll(doc, values, PlacesDisjoint(in.places), m_fail);
        if (!edits.nameFirst) {
            edits.renamed = Rename(doc, edits.name);
        }
        return edits;
    }

    // SetName speaks exactly when it refuses, and then says the name was
    // not changed.
    bool Rename(CCharacterSave& doc, const std::string& name) {
        const std::size_t before = Messages().size();
        const bool renamed = doc.SetName(name.c_str());
        // The two flags must differ. Equal flags mean a name taken with a message or refused
        // without one.
        if (renamed == ReportedSince(before)) {
            m_fail(renamed ? "SetName reported a name it took" : "SetName refused without a word");
            return renamed;
        }
        // The names drawn have at most 15 characters and no zeros, so nothing may be cut off.
        if (renamed && doc.GetName() != name) {
            m_fail("GetName does not return the name just set");
        }
        if (!renamed && !EndsWith(Messages().back(), "The name was not changed.")) {
            m_fail("SetName reported: " + Messages().back());
        }
        return renamed;
    }

    bool SaveOnce(CCharacterSave& doc) {
        const std::size_t before = Messages().size();
        if (const SaveResult saving = doc.Save();
            saving.outcome != SaveOutcome::Saved || ReportedSince(before)) {
            m_fail("Save did not simply save: " + saving.message);
            return false;
        }
        return true;
    }

    // A save that saved and said nothing.
    bool SavesQuietly(CCharacterSave& doc) {
        const std::size_t before = Messages().size();
        // Save runs before the messages are counted, so anything it says is seen.
        return doc.Save().outcome == SaveOutcome::Saved && !ReportedSince(before);
    }

    // While the name's length field still holds what Load found when the
    // name is set, the name change and the writes explain every changed
    // byte of the world data.
    void CheckWorldChanges(const Inspection& in, const Edits& edits, const Bytes& world,
                           const Places& after) {
        // The two length fields take the 8 bytes before the name.
        const std::int64_t header = in.places.name - 8;
        if (!edits.nameFirst && Overlap(in.places.killTable, kKillTable, header, 8)) {
            return;
        }
        const auto nameDelta = std::int64_t(edits.name.size()) -
                               test::LE32At(in.world, std::size_t(in.places.name) - 4);
        const Places& p = in.places;
        // A shorter name pulls the record towards the start. If a part lies at 3 and the name
        // loses 5 bytes, it would land at -2, and SetName must refuse.
        const bool movable = std::min({p.bonus, p.base, p.hitPoints, p.killTable}) + nameDelta >= 0;
        if (edits.renamed != movable) {
            m_fail(edits.renamed ? "SetName moved the record below the world data's start"
                                 : "SetName refused a name that fits");
        }
        const Bytes expected =
            edits.renamed ? RenamedWorld(in.world, in.places, edits.name) : in.world;
        // The loop below uses one index for both buffers, so unequal lengths have to end the check
        // here.
        if (expected.size() != world.size()) {
            m_fail("the world data's length is not the old one changed by the name");
            return;
        }
        const std::vector<bool> writable = WritablePlaces(world.size(), in.places, after);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Both sides are already in the layout after the rename, so a difference outside the
            // writable places was made by no known edit. Reporting stops at the first one.
            if (expected[i] != world[i] && !writable[i]) {
                m_fail("a byte of the world data changed that no write touched, at " +
                       std::to_string(i));
                break;
            }
        }
    }

    // A fresh document reads back what was written and saves the same file.
    void CheckReload(const Inspection& in, const Bytes& saved, const Places& after,
                     const Snapshot& written) {
        // A new document has nothing left in memory from the edits, so what it shows must come
        // from the saved file.
        CCharacterSave fresh(Recorder(), m_files, m_setting.codec);
        const std::size_t before = Messages().size();
        // The model looks at the saved file afresh, because the edits may have changed what Load
        // must answer.
        const Inspection again = Inspect(saved);
        const bool reloaded = fresh.Load(m_path.c_str()) == 1;
        CheckLoad(again, reloaded, Messages(), before, m_path, m_fail);
        // The snapshots can be compared only if the record is found where the first load and the
        // rename put it. Otherwise the check ends without a failure, and `reloaded` stays false.
        if (!reloaded || again.w != in.w || !(again.places == after)) {
            return;
        }
        m_result.reloaded = true;
        CheckReadBack(ReadAll(fresh, m_fail), written);
        // Closes the circle: loading and saving alone must not alter a byte.
        if (!SavesQuietly(fresh) || OnDisk() != saved) {
            m_fail("loading and saving the saved file without a change changed it");
        }
    }

    void CheckReadBack(const Snapshot& read, const Snapshot& written) {
        if (read.name != written.name) {
            m_fail("the saved name reads back differently");
        }
        for (std::size_t i = 0; i < read.values.size(); ++i) {
            if (read.values[i] != written.values[i]) {
                m_fail("value " + std::to_string(i) + " reads back as " +
                       std::to_string(read.values[i]) + " instead of " +
                       std::to_string(written.values[i]));
                break;
            }
        }
    }

    const std::string& m_path;
    const Bytes& m_file;
    const Failure& m_fail;
    const Setting& m_setting;
    std::shared_ptr<IFileLayer> m_files;
    ExerciseResult m_result;
};

}  // namespace

Bytes ReadBytes(const std::string& path) {
    // Binary mode matters, as text mode may translate line ends on some systems and change the
    // bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Tested after the write, so this one check covers both a file that did not open and a write
    // that failed.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

ExerciseResult Exercise(const std::string& path, const Bytes& file, const Failure& fail,
                        const Setting& setting) {
    // The pass lives just for this call, so the references it keeps stay valid; the result is
    // returned by value.
    Pass pass(path, file, fail, setting);
    return pass.Run();
}

}  // namespace dravik::hardening
