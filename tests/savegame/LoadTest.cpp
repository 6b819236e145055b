// Which <world> block Load takes, and every way it refuses a file.
#include "savegame/Messages.h"
#include "tests/savegame/FaultyFileLayer.h"
#include "tests/savegame/SavegameTestSupport.h"

#include <filesystem>
#include <functional>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace dravik::test {
namespace {

// Builds savegames that are each odd in some way and checks what Load makes of them. World data
// goes into a WorldBlock, the block into a SavegameBuilder, and the finished bytes through one of
// two tables: in the first Load must find a given name, in the second it must return 0 with one
// message. The tests after the tables save a file with two size tags, or make opening and reading
// fail, partly through a file layer that counts its operations from 1.
WorldBlock Block(const std::string& name) {
    WorldBlock block;
    block.data = BuildWorldData(SampleCharacter(name));
    return block;
}

// No test expects the name "Zed", so a damaged block that was taken by mistake shows up at once.
WorldBlock Damaged(StreamDamage damage) {
    WorldBlock block = Block("Zed");
    block.damage = damage;
    return block;
}

// "Ann" in a sound block, then `last` as the file's last world block.
Bytes AnnThen(const WorldBlock& last) {
    // The order is what makes the cases work: "Bob" as the result means the last block was
    // accepted, "Ann" that it was passed over for the earlier one.
    return SavegameBuilder().Raw("FTSAVE").Section(Block("Ann")).Noise(30).Section(last).Build();
}

Bytes WorldWith(const std::vector<Bytes>& parts) {
    // Some bytes in front keep the first part away from offset 0. The parts follow one another
    // without gaps, so the length of one moves all those behind it.
    Bytes world = Filler(16, 4);
    for (const Bytes& part : parts) {
        world.insert(world.end(), part.begin(), part.end());
    }
    return world;
}

// The rest of a record after its name record: both blocks, hit points,
// kill table and <combatMessage>, laid out as the builder does.
Bytes RecordAfterName(bool combatMessage = true) {
    RecordSpec character = SampleCharacter("Ann");
    character.combatMessage = combatMessage;
    RecordLayout layout;
    const Bytes whole = BuildWorldData(character, &layout);
    // For "Ann" the copy starts at layout.name + 3 + 13, that is layout.name + 16. The 13 has to
    // agree with what the builder writes behind the name; otherwise the pieces joined by WorldWith
    // no longer form a whole record.
    return Bytes(whole.begin() + std::ptrdiff_t(layout.name + character.name.size() + 13),
                 whole.end());
}

// The file is a function, so its bytes are built when the test runs and not when the table is
// registered. `what` becomes part of the test's name: it has to be unique and made of letters and
// digits.
struct Pick {
    const char* what;
    std::function<Bytes()> file;
    const char* name;  // the name Load finds
};

class LoadPicks : public SavegameTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(LoadPicks, TheRightRecord) {
    auto document = Loaded(GetParam().file());
    EXPECT_STREQ(document->GetName(), GetParam().name);
    // Passing over a bad block is silent as long as another one can be used.
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, LoadPicks,
    ::testing::Values(
        Pick{"LaterOfTwoSoundBlocks", [] { return AnnThen(Block("Bob")); }, "Bob"},
        Pick{"LastStreamCorrupt", [] { return AnnThen(Damaged(StreamDamage::FlippedBytes)); },
             "Ann"},
        Pick{"LastChecksumWrong", [] { return AnnThen(Damaged(StreamDamage::BadChecksum)); },
             "Ann"},
        Pick{"LastStreamTruncated", [] { return AnnThen(Damaged(StreamDamage::Truncated)); },
             "Ann"},
        Pick{"LastNeedsMoreRoomThanD",
             [] {
                 WorldBlock last = Block("Bob");
                 // One byte less than the data needs, so the stream does not fit into the length
                 // it announces. The opposite case, a length 5000 too large, is accepted further
                 // down.
                 last.declaredLength = std::int32_t(last.data.size()) - 1;
                 return AnnThen(last);
             },
             "Ann"},
        Pick{"LastDecompressesToNothing",
             [] {
                 // The data stays empty while 100 bytes are announced.
                 WorldBlock last;
                 last.declaredLength = 100;
                 return AnnThen(last);
             },
             "Ann"},
        Pick{"LastHoldsNoRecord",
             [] {
                 WorldBlock last;
                 // The stream itself is sound here; what it holds is 5000 bytes without a
                 // character.
                 last.data = Filler(5000, 8);
                 return AnnThen(last);
             },
             "Ann"},
        Pick{"LastRecordWithoutCombatMessage",
             [] {
                 RecordSpec character = SampleCharacter("Bob");
                 character.combatMessage = false;
                 WorldBlock last;
                 last.data = BuildWorldData(character);
                 return AnnThen(last);
             },
             "Ann"},
        Pick{"LastAnnouncesANegativeLength",
             [] {
                 WorldBlock last = Block("Bob");
                 // The earlier block rescues this file. The same -5 in a file with a single block
                 // is refused, as NegativeD in the second table shows.
                 last.declaredLength = -5;
                 return AnnThen(last);
             },
             "Ann"},
        Pick{"DLargerThanTheWorldData",
             [] {
                 WorldBlock block = Block("Bob");
                 block.declaredLength = std::int32_t(block.data.size()) + 5000;
                 return SavegameBuilder().Raw("FTSAVE").Section(block).Build();
             },
             "Bob"},
        Pick{"WorldTextAtTheVeryEnd",
             [] { return SavegameBuilder().Section(Block("Bob")).Raw("<world>\x01").Build(); },
             "Bob"},
        Pick{"OnlyTheFirstCompleteNameRecordCounts",
             [] {
                 // Both name records are complete and one remainder follows them, so the result
                 // tells which of the two was taken.
                 return SavegameAround(WorldWith({NameRecord("Ann", 3, 7), Filler(20, 5),
                                                  NameRecord("Bob", 3, 7), RecordAfterName()}));
             },
             "Ann"},
        Pick{"NameRecordWithoutItemTypeIsSkipped",
             [] {
                 // "Item Typo" is as long as "Item Type", so everything lies where it should and
                 // the text alone rules the record out.
                 return SavegameAround(WorldWith({NameRecord("Xyz", 3, 7, "Item Typo"),
                                                  NameRecord("Bob", 3, 7), RecordAfterName()}));
             },
             "Bob"},
        Pick{
            "NameRecordWithNegativeLengthIsSkipped",
            [] {
                // L = -1 puts "Item Type" at N + 25, right behind three bytes.
                Bytes odd = NameRecord("", -1, 3, "");
                // The record is built without a type text, and these 12 bytes go in ahead of its
                // last four. With L = -1 the type is then found exactly where the length says, so
                // the negative length itself has to rule the record out.
                const std::string rest = "xyzItem Type";
                odd.insert(odd.end() - 4, rest.begin(), rest.end());
                return SavegameAround(WorldWith({odd, NameRecord("Bob", 3, 7), RecordAfterName()}));
            },
            "Bob"}),
    [](const auto& info) { return std::string(info.param.what); });

struct Refusal {
    const char* what;
    std::function<Bytes()> file;
    const char* message;  // the whole message, or a part of it after the path
};

class LoadRefuses : public SavegameTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LoadRefuses, WithItsMessage) {
    Write(GetParam().file());
    const Bytes before = OnDisk();
    auto document = Document();
    EXPECT_EQ(document->Load(path.c_str()), 0);
    ASSERT_EQ(messages.size(), 1u);
    const std::string expected = GetParam().message;
    // Searching backwards from position 0 can match at the start and nowhere else, so this is a
    // prefix test. Messages that begin this way carry no path and are compared whole; the others
    // must name the file in quotes and contain the expected part.
    if (expected.rfind("Character data", 0) == 0) {
        EXPECT_EQ(messages[0], expected);
    } else {
        EXPECT_NE(messages[0].find("\"" + path + "\""), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(expected), std::string::npos) << messages[0];
    }
    // A refused document holds nothing and writes nothing.
    EXPECT_STREQ(document->GetName(), "");
    // Save after a failed Load has to do nothing at all: the count of messages stays at one and
    // the file keeps its bytes.
    document->Save();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(OnDisk(), before);
}

// The 1600 gives both attribute blocks their room, where the 10 of the cases below leaves them
// short. That way the check of the kill table is the one that fails.
Bytes KillTableBeforeStart() {
    // <combatMessage> close behind the name: the blocks fit, the table not.
    return SavegameAround(
        WorldWith({NameRecord("Ann", 3, 7), Tags("<attribs>", 3), Tags("<attribs>", 3),
                   Tags("hitPoints", 12), Tags("<combatMessage>", 1600)}));
}

// The rows reach further into the file one after another: no usable world block, no <saveh> before
// it, a section size that does not fit, a negative length, and last the parts of the character. A
// row needs everything ahead of its own defect to be in order, or an earlier message would appear.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadRefuses,
    ::testing::Values(
        Refusal{"NoWorldTag", [] { return Filler(3000, 2); }, "Character data not found."},
        Refusal{
            "EveryCandidateDamaged",
            [] { return SavegameBuilder().Section(Damaged(StreamDamage::BadChecksum)).Build(); },
            "Character data not found."},
        Refusal{"WorldTagAtOffsetZero",
                [] { return SavegameBuilder().World(Block("Ann")).Build(); },
                "Character data not found."},
        Refusal{
            "NoSavehBeforeTheBlock",
            [] {
                // The tag is in the file, but behind the block, and it has to be looked for in
                // front of it.
                return SavegameBuilder().Noise(40).World(Block("Ann")).Raw("xxxx<saveh>").Build();
            },
            "Character data <saveh> not found."},
        Refusal{
            "SavehTooCloseToTheStart",
            [] { return SavegameBuilder().Raw("ab<saveh>").Noise(9).World(Block("Ann")).Build(); },
            "less than 4 bytes from the start"},
        Refusal{
            "SectionEndsBeforeTheStream",
            [] {
                return SavegameBuilder().Noise(9).Section(Block("Ann"), Filler(40, 3), 30).Build();
            },
            "ends the world stream before it begins"},
        Refusal{"SectionRunsPastTheEnd",
                [] {
                    // The size that just fits is known once a file has been built, so a probe with
                    // the same layout is measured first. With <saveh> at 20, <world> at 67 and a
                    // stream of 500 bytes, exact is 67 + 19 + 500 - 20 = 566. Nothing follows the
                    // section, so exact + 1 points one byte past the end of the file.
                    SavegameBuilder probe;
                    probe.Noise(9).Section(Block("Ann"));
                    const auto exact =
                        std::int32_t(probe.LastWorldOffset() + 19 + probe.LastStreamLength() -
                                     probe.LastSavehOffset());
                    return SavegameBuilder()
                        .Noise(9)
                        .Section(Block("Ann"), Filler(40, 3), exact + 1)
                        .Build();
                },
                "past the end of the file"},
        Refusal{"NegativeD",
                [] {
                    WorldBlock block = Block("Ann");
                    block.declaredLength = -5;
                    return SavegameBuilder().Noise(9).Section(block).Build();
                },
                "announces a negative length (-5)"},
        Refusal{"BonusBlockPastTheEnd",
                [] {
                    return SavegameAround(WorldWith({NameRecord("Ann", 3, 7), Tags("<attribs>", 3),
                                                     Tags("<attribs>", 3), Tags("hitPoints", 12),
                                                     Tags("<combatMessage>", 10)}));
                },
                "the bonus attribute block of the character lies outside the world data"},
        Refusal{"BaseBlockPastTheEnd",
                [] {
                    // The 900 behind the first tag gives the bonus block its room; the base block,
                    // at the second tag, then runs past the end.
                    return SavegameAround(WorldWith(
                        {NameRecord("Ann", 3, 7), Tags("<attribs>", 900), Tags("<attribs>", 3),
                         Tags("hitPoints", 12), Tags("<combatMessage>", 10)}));
                },
                "the base attribute block of the character lies outside"},
        Refusal{"KillTableBeforeTheStart", KillTableBeforeStart,
                "the kill table of the character lies outside"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SavegameTest, TheNearerOfTwoSavehTagsGivesTheSectionSize) {
    // The four bytes ahead of the first tag are 0x3039 in little-endian order, 12345, standing
    // where a section size would be.
    const Bytes file = SavegameBuilder()
                           .Raw(Bytes{0x39, 0x30, 0, 0})
                           .Raw("<saveh>")
                           .Noise(20)
                           .Section(Block("Ann"))
                           .Noise(10)
                           .Build();
    auto document = Loaded(file);
    // A shorter name changes the length of the stream, so Save has to write a new section size and
    // thereby shows which tag it uses.
    document->SetName("Bo");
    document->Save();
    const Bytes saved = OnDisk();
    EXPECT_EQ(LE32At(saved, 0), 12345);  // the farther one is never touched
    EXPECT_EQ(saved, AsSaved(SavegameBuilder()
                                 .Raw(Bytes{0x39, 0x30, 0, 0})
                                 .Raw("<saveh>")
                                 .Noise(20)
                                 .Section(Block("Bo"))
                                 .Noise(10)
                                 .Build()));
}

// ---- Files that cannot be opened or read -------------------------------

TEST_F(SavegameTest, AMissingFileIsReportedAndNeverCreated) {
    auto document = Document();
    EXPECT_EQ(document->Load(path.c_str()), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot open the savegame \"" + path + "\": " + kMissingReason + ".");
    // An open that creates missing files would leave an empty savegame in the folder.
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(SavegameTest, AFolderOrAPipeIsNoSavegame) {
    ASSERT_TRUE(std::filesystem::create_directory(path));
#ifdef _WIN32
    const std::string pipe = "NUL";  // a character device: what Windows has closest
#else
    const std::string pipe = dir.File("pipe.sav");
    // Opening a pipe for reading normally waits until someone writes to it. Nobody does here, so a
    // Load that opened it that way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
#endif
    auto document = Document();
    EXPECT_EQ(document->Load(path.c_str()), 0);
    EXPECT_EQ(document->Load(pipe.c_str()), 0);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Cannot open the savegame \"" + path + "\": " + kFolderReason + ".");
    EXPECT_EQ(messages[1], "Cannot open the savegame \"" + pipe + "\": not a regular file.");
}

TEST_F(SavegameTest, AFileOfMoreThan2GiBIsRefusedUnread) {
    Write(Bytes{});
    // 0x80000000 is 2147483648, one more than a signed 32-bit number can hold.
    std::filesystem::resize_file(path, 0x80000000LL);  // sparse: costs no disk
    auto document = Document();
    EXPECT_EQ(document->Load(path.c_str()), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot open the savegame \"" + path +
                                                 "\": the file is larger than 2 GiB."});
}

TEST_F(SavegameTest, AReadErrorIsReported) {
    Write(BuildSavegame(SampleCharacter()));
    // The test keeps its own pointer to the layer, to look at the log and the open handles after
    // Load has returned.
    auto files = std::make_shared<FaultyFileLayer>();
    files->FailOnce(3);  // open, stat, read
    auto document = Document(files);
    EXPECT_EQ(document->Load(path.c_str()), 0);
    // Operations count from 1 and the log from 0, so the third operation is entry 2. If Load made
    // its calls in another order, the test would stop here and not go on to judge the wrong
    // failure.
    ASSERT_EQ(files->Log()[2], "ReadAt");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot read the savegame \"" + path + "\": " + kIoErrorReason + ".");
    // The file was opened by operation 1, so the failed read must still lead to closing it.
    EXPECT_TRUE(files->OpenHandles().empty());
}

TEST_F(SavegameTest, AFileThatShrinksWhileReadIsReported) {
    Write(BuildSavegame(SampleCharacter()));
    auto files = std::make_shared<FaultyFileLayer>();
    // The cut comes after the size was asked for and before the read, so Load expects the full
    // length and gets 100 bytes.
    files->Before(3, [this] { std::filesystem::resize_file(path, 100); });
    auto document = Document(files);
    EXPECT_EQ(document->Load(path.c_str()), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("the file ended after 100 of"), std::string::npos) << messages[0];
}

}  // namespace
}  // namespace dravik::test
