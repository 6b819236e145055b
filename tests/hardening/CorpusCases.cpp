/*
 * Builds savegames in memory for the hardening tests, each with a name and the message it should
 * be refused with, or an empty message where the shape is sound. Small helpers make a world block,
 * by SampleCharacter or by hand, and wrap it in the usual file, and the case lists then change one
 * property at a time. Expected messages may hold a {path} placeholder, which MessageFor fills in
 * once the test knows where the file lies. Several cases depend on exact byte distances, so a
 * change to the helpers' filler sizes can move a case away from the fault it is named for.
 */
#include "tests/hardening/CorpusCases.h"

#include <cstdint>
#include <zlib.h>

namespace dravik::test {
namespace {

const std::string kNotFound = "Character data not found.";
const std::string kNoSaveh = "Character data <saveh> not found.";

// Leaves {path} in the text for MessageFor and adds the closing full stop, so a reason is passed
// without one.
std::string CannotEdit(const std::string& reason) {
    return "The savegame \"{path}\" cannot be edited: " + reason + ".";
}

std::string Outside(const std::string& part) {
    return CannotEdit(part + " of the character lies outside the world data");
}

void Append(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// The source must not be the vector being extended, as insert may not take a range from its own
// container.
void Append(Bytes& out, const Bytes& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

WorldBlock Block(const std::string& name = "Ann") {
    WorldBlock block;
    block.data = BuildWorldData(SampleCharacter(name));
    return block;
}

// FTSAVE, noise, one section, noise: the usual savegame.
SavegameBuilder Usual(const WorldBlock& block = Block(), std::optional<std::int32_t> s = {}) {
    // The sizes matter to callers: the 40 bytes inside the section and the 90 behind it decide
    // which section sizes in RefusedCases end too early or too late.
    SavegameBuilder builder;
    builder.Raw("FTSAVE").Noise(120, 11).Section(block, Filler(40, 3), s).Noise(90, 12);
    return builder;
}

// Ann's name record, its other bytes zero.
void AppendNameRecord(Bytes& world) {
    // The record takes 38 bytes: 10 for the tag, three numbers of 4, 3 for the name, 4 zero bytes
    // and 9 for "Item Type". The name's length is the third number, 18 bytes from the start, and
    // the name follows at 22.
    Append(world, "customName");
    AppendLE32(world, 0);
    AppendLE32(world, 7);
    AppendLE32(world, 3);
    Append(world, "Ann");
    AppendLE32(world, 0);
    Append(world, "Item Type");
}

// The length must not exceed the file's size, or the end iterator would run past the buffer.
Bytes Cut(const Bytes& file, std::size_t length) {
    return Bytes(file.begin(), file.begin() + std::ptrdiff_t(length));
}

// World data laid out by hand: a name record, then the tags in `tags`, each
// followed by `gap` filler bytes.
Bytes HandMadeWorld(const std::vector<std::pair<std::string, std::size_t>>& tags) {
    // With 30 filler bytes and the 38-byte name record, the first tag lands at offset 68. An empty
    // tag adds filler alone, which callers use to push the later tags further back.
    Bytes world = Filler(30, 21);
    AppendNameRecord(world);
    for (const auto& [tag, gap] : tags) {
        Append(world, tag);
        Append(world, Filler(gap, std::uint32_t(gap)));
    }
    return world;
}

Bytes Around(const Bytes& world) {
    WorldBlock block;
    block.data = world;
    return Usual(block).Build();
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
Bytes WithRecord(void (*change)(RecordSpec&)) {
    RecordSpec character = SampleCharacter();
    change(character);
    WorldBlock block;
    block.data = BuildWorldData(character);
    return Usual(block).Build();
}

// Without d the declared length stays unset; with it, the length can be wrong while the stream
// itself is intact (StreamDamage::None).
Bytes Damaged(StreamDamage damage, std::optional<std::int32_t> d = {}) {
    WorldBlock block = Block();
    block.damage = damage;
    block.declaredLength = d;
    return Usual(block).Build();
}

}  // namespace

// Makes two parts of the record share bytes: a kill count written to slot 27 would also overwrite
// the name's length. The declared length is 5000 more than the data, so it does not match the real
// size either.
Bytes NameLengthUnderKillTable() {
    // customName at 1000, the name at 1022; <combatMessage> at 1086, so the
    // kill table starts at 910 and slot 27 lies at 1018, the name's length.
    Bytes world = Filler(1000, 31);
    // The record is 38 bytes, so the tags start at 1038. Two <attribs> with 3 bytes each take 24,
    // and hitPoints with 15 takes 24 more, which puts <combatMessage> at 1086. The kill table
    // starts 176 bytes before that, at 910, and slot 27 is at 910 + 4 * 27 = 1018. Changing any
    // gap before <combatMessage> breaks this match.
    AppendNameRecord(world);
    // The first pair spells out its type because a range-for cannot deduce one from bare braces.
    for (const auto& [tag, gap] : {std::pair<std::string, std::size_t>{"<attribs>", 3},
                                   {"<attribs>", 3},
                                   {"hitPoints", 15},
                                   {"<combatMessage>", 699}}) {
        Append(world, tag);
        Append(world, Filler(gap, 32));
    }
    WorldBlock block;
    block.data = world;
    block.declaredLength = std::int32_t(world.size()) + 5000;
    return Usual(block).Build();
}

std::string MessageFor(const std::string& message, const std::string& path) {
    std::string out = message;
    const std::string placeholder = "{path}";
    // Replaces the first placeholder and does not search the inserted path again; a message
    // without one comes back unchanged.
    if (const auto at = out.find(placeholder); at != std::string::npos) {
        out.replace(at, placeholder.size(), path);
    }
    return out;
}

std::vector<CorpusCase> RefusedCases() {
    std::vector<CorpusCase> cases;
    const auto add = [&](std::string name, Bytes file, std::string message) {
        cases.push_back({std::move(name), std::move(file), std::move(message)});
    };

    // Truncated in each region of the usual savegame.
    SavegameBuilder usual = Usual();
    // The builder is kept in a variable because it also reports the offsets from which the cuts
    // below are measured.
    const Bytes whole = usual.Build();
    const std::size_t h = usual.LastSavehOffset();
    const std::size_t w = usual.LastWorldOffset();
    const std::size_t c = usual.LastStreamLength();
    add("truncated-empty", {}, kNotFound);
    add("truncated-before-section", Cut(whole, 60), kNotFound);
    // The section size is the 4 bytes in front of <saveh>, so cutting at h - 2 leaves half of it.
    add("truncated-in-section-size", Cut(whole, h - 2), kNotFound);
    add("truncated-in-saveh-tag", Cut(whole, h + 3), kNotFound);
    add("truncated-before-world-tag", Cut(whole, w - 5), kNotFound);
    // Behind the 7 bytes of <world> come 4 other bytes, the length at w + 11, its copy at w + 15
    // and the stream at w + 19. Each cut below falls inside one of these or on its border: w + 13,
    // for example, splits the length.
    add("truncated-in-world-tag", Cut(whole, w + 4), kNotFound);
    add("truncated-in-other-bytes", Cut(whole, w + 9), kNotFound);
    add("truncated-in-length", Cut(whole, w + 13), kNotFound);
    add("truncated-in-length-copy", Cut(whole, w + 17), kNotFound);
    add("truncated-before-stream", Cut(whole, w + 19), kNotFound);
    add("truncated-in-stream-header", Cut(whole, w + 20), kNotFound);
    add("truncated-in-stream", Cut(whole, w + 19 + c / 2), kNotFound);
    // A zlib stream ends with a 4-byte checksum, so this cut keeps the compressed data whole and
    // loses half of the checksum.
    add("truncated-in-checksum", Cut(whole, w + 19 + c - 2), kNotFound);

    // The section size S.
    add("section-ends-before-stream", Usual(Block(), 30).Build(),
        CannotEdit("the section size in front of <saveh> ends the world stream before it begins"));
    add("section-size-negative", Usual(Block(), -1).Build(),
        CannotEdit("the section size in front of <saveh> ends the world stream before it begins"));
    // The size counts from the <saveh> tag to the end of the stream. As 90 noise bytes follow the
    // stream, exact + 91 is the smallest size that runs past the end of the file, by one byte.
    const auto exact = std::int32_t(w + 19 + c - h);
    const std::string pastEnd = CannotEdit(
        "the section size in front of <saveh> runs the world stream past the end of "
        "the file");
    add("section-past-end", Usual(Block(), exact + 91).Build(), pastEnd);
    add("section-size-huge", Usual(Block(), INT32_MAX).Build(), pastEnd);

    // The world data's length D.
    WorldBlock negative = Block();
    negative.declaredLength = -5;
    // The expected offset w was measured on the usual file and still holds here, since the length
    // field has a fixed width and lies behind the tag.
    add("length-negative", Usual(negative).Build(),
        CannotEdit("the world block at offset " + std::to_string(w) +
                   " announces a negative length (-5)"));
    negative.declaredLength = INT32_MIN;
    add("length-most-negative", Usual(negative).Build(),
        CannotEdit("the world block at offset " + std::to_string(w) +
                   " announces a negative length (-2147483648)"));
    // Pairs the largest possible length with a stream that fails its checksum, so the expected
    // answer is the plain not-found message.
    add("length-huge-stream-damaged", Damaged(StreamDamage::BadChecksum, INT32_MAX), kNotFound);
    add("length-one-short", Damaged(StreamDamage::None, std::int32_t(Block().data.size()) - 1),
        kNotFound);
    add("length-zero", Damaged(StreamDamage::None, 0), kNotFound);

    // <saveh>.
    add("saveh-missing", SavegameBuilder().Noise(60).World(Block()).Noise(20).Build(), kNoSaveh);
    add("saveh-only-behind-world",
        SavegameBuilder().Noise(60).World(Block()).Raw("abcd<saveh>").Build(), kNoSaveh);
    // A tag at offset 0 is expected to count as no tag, while at 1 to 3 it is found but lacks room
    // for the 4-byte size in front of it, hence the different message.
    add("saveh-at-offset-0", SavegameBuilder().Raw("<saveh>").Noise(30).World(Block()).Build(),
        kNoSaveh);
    for (int at = 1; at <= 3; ++at) {
        add("saveh-at-offset-" + std::to_string(at),
            SavegameBuilder()
                .Noise(std::size_t(at))
                .Raw("<saveh>")
                .Noise(30)
                .World(Block())
                .Build(),
            CannotEdit("its <saveh> tag lies less than 4 bytes from the start of the file"));
    }

    // The player's record outside the world data.
    add("bonus-block-outside",
        Around(HandMadeWorld(
            {{"<attribs>", 3}, {"<attribs>", 3}, {"hitPoints", 12}, {"<combatMessage>", 10}})),
        Outside("the bonus attribute block"));
    // The 900 bytes behind the first <attribs> give the bonus block its room, so the base block
    // behind the second one is the part that fails.
    add("base-block-outside",
        Around(HandMadeWorld(
            {{"<attribs>", 900}, {"<attribs>", 3}, {"hitPoints", 12}, {"<combatMessage>", 10}})),
        Outside("the base attribute block"));
    // <combatMessage> lies at 113, so a table starting 176 bytes earlier would begin at -63. The
    // 1600 bytes behind the tag leave room for both attribute blocks, so neither of them is
    // refused first.
    add("kill-table-before-start",
        Around(HandMadeWorld(
            {{"<attribs>", 3}, {"<attribs>", 3}, {"hitPoints", 12}, {"<combatMessage>", 1600}})),
        Outside("the kill table"));

    // No record in the world data.
    add("world-without-record", Around(Filler(3000, 4)), kNotFound);
    add("record-without-item-type", WithRecord([](RecordSpec& r) { r.itemType = false; }),
        kNotFound);
    add("record-without-bonus-block", WithRecord([](RecordSpec& r) {
            r.bonusBlock = false;
            r.baseBlock = false;
        }),
        kNotFound);
    add("record-without-base-block", WithRecord([](RecordSpec& r) { r.baseBlock = false; }),
        kNotFound);
    add("record-without-hit-points", WithRecord([](RecordSpec& r) { r.hitPointsTag = false; }),
        kNotFound);
    add("record-without-combat-message", WithRecord([](RecordSpec& r) { r.combatMessage = false; }),
        kNotFound);
    add("no-world-tag", Filler(2000, 5), kNotFound);
    add("world-tag-at-offset-0", SavegameBuilder().World(Block()).Noise(30).Build(), kNotFound);

    // Damaged streams.
    add("stream-flipped-bytes", Damaged(StreamDamage::FlippedBytes), kNotFound);
    add("stream-bad-checksum", Damaged(StreamDamage::BadChecksum), kNotFound);
    add("stream-truncated", Damaged(StreamDamage::Truncated), kNotFound);
    WorldBlock empty;
    empty.declaredLength = 100;
    add("stream-of-nothing", Usual(empty).Build(), kNotFound);
    WorldBlock notZlib = Block();
    notZlib.stream = Filler(300, 6);
    add("stream-not-zlib", Usual(notZlib).Build(), kNotFound);
    WorldBlock older = Block("Old");
    // Both blocks are damaged, each in its own way, so falling back from the newer to the older
    // finds nothing either.
    older.damage = StreamDamage::FlippedBytes;
    WorldBlock newer = Block();
    newer.damage = StreamDamage::BadChecksum;
    add("every-stream-damaged",
        SavegameBuilder().Noise(30).Section(older).Noise(20).Section(newer).Build(), kNotFound);
    return cases;
}

// The counterpart of RefusedCases: unusual files that are still sound, marked by an empty message.
std::vector<CorpusCase> SoundShapes() {
    std::vector<CorpusCase> cases;
    const auto add = [&](std::string name, Bytes file) {
        cases.push_back({std::move(name), std::move(file), ""});
    };
    add("usual", Usual().Build());
    for (std::size_t length = 0; length <= 15; ++length) {
        // Each length has its own letter, so length 3 gives "ddd" and length 0 an empty name.
        add("name-" + std::to_string(length),
            Usual(Block(std::string(length, char('a' + length)))).Build());
    }
    add("two-worlds", SavegameBuilder()
                          .Noise(50)
                          .Section(Block("Old"))
                          .Noise(30)
                          .Section(Block())
                          .Noise(40)
                          .Build());
    // The unusable last block is named Bob and the good one Ann, so the name shows which block was
    // read.
    WorldBlock damaged = Block("Bob");
    damaged.damage = StreamDamage::BadChecksum;
    add("last-world-damaged",
        SavegameBuilder().Noise(50).Section(Block()).Noise(30).World(damaged).Build());
    WorldBlock tooShort = Block("Bob");
    tooShort.declaredLength = std::int32_t(tooShort.data.size()) - 1;
    add("last-world-needs-more-than-d",
        SavegameBuilder().Noise(50).Section(Block()).Noise(30).World(tooShort).Build());
    WorldBlock larger = Block();
    larger.declaredLength = std::int32_t(larger.data.size()) + 5000;
    add("d-larger-than-data", Usual(larger).Build());
    WorldBlock odd = Block();
    odd.secondLength = -77;
    odd.other = {0xFF, 0xFE, 0x00, 0x7F};
    add("second-length-and-other-bytes-odd", Usual(odd).Build());
    add("two-saveh-tags", SavegameBuilder()
                              .Noise(20)
                              .Raw(Bytes{1, 2, 3, 4})
                              .Raw("<saveh>")
                              .Noise(30)
                              .Section(Block())
                              .Build());
    // A bare tag with one byte behind it has no room for the two lengths a real world block
    // carries.
    add("world-text-at-the-end", Usual().Raw("<world>\x01").Build());
    add("world-text-before-section",
        SavegameBuilder().Noise(20).Raw("<world>").Noise(40).Section(Block()).Build());
    add("nothing-behind-stream", SavegameBuilder().Noise(20).Section(Block()).Build());
    add("nothing-between", SavegameBuilder().Noise(20).Section(Block(), {}).Noise(10).Build());
    // Level 0 stores the data uncompressed, 1 is the fastest and 9 the strongest compression.
    for (int level : {0, 1, 9}) {
        WorldBlock block = Block();
        block.level = level;
        add("stream-level-" + std::to_string(level), Usual(block).Build());
    }
    const auto filler = [&](const char* name, std::size_t before, std::size_t between,
                            std::size_t after) {
        RecordSpec character = SampleCharacter();
        character.fillerBefore = before;
        character.fillerBetween = between;
        character.fillerAfter = after;
        WorldBlock block;
        block.data = BuildWorldData(character);
        add(name, Usual(block).Build());
    };
    filler("record-without-filler", 0, 0, 0);
    filler("record-at-the-end", 64, 32, 0);
    filler("record-with-wide-filler", 5000, 700, 3000);
    filler("large-world", 200000, 32, 100000);
    // Blocks that overlap: the second <attribs> lies inside the first block.
    add("overlapping-blocks", Around(HandMadeWorld({{"", 200},
                                                    {"<attribs>", 3},
                                                    {"<attribs>", 3},
                                                    {"hitPoints", 12},
                                                    {"<combatMessage>", 800}})));
    // "hitPoints" as the record's last tag but one: its value lies inside
    // the <combatMessage> tag, so hit points can never lie outside the
    // world data.
    add("hit-points-inside-combat-message",
        Around(HandMadeWorld(
            {{"", 200}, {"<attribs>", 3}, {"<attribs>", 700}, {"hitPoints<combatMessage>", 0}})));
    return cases;
}

}  // namespace dravik::test
