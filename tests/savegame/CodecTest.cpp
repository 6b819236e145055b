// Both backends of the world stream give Load the same verdicts and
// messages on the same files, and zlib reads back every stream they write.
#include "savegame/Messages.h"
#include "tests/savegame/SavegameTestSupport.h"

#include <functional>
#include <zlib.h>

namespace dravik::test {
namespace {

// The backends this build has: zlib always, libdeflate where it was found.
std::vector<std::shared_ptr<ICodec>> Codecs() {
    std::vector<std::shared_ptr<ICodec>> codecs{ZlibCodec()};
    // LibdeflateCodec gives null in a build without libdeflate, so a null never enters the list
    // and the tests can call each codec unchecked.
    if (auto libdeflate = LibdeflateCodec()) {
        codecs.push_back(std::move(libdeflate));
    }
    return codecs;
}

// Bob's record alone, and Bob's record behind 150 KiB of other world data,
// which Load inflates into a large room in two steps.
RecordSpec Bob(const std::string& name, bool large) {
    RecordSpec record = SampleCharacter(name);
    if (large) {
        // 150 << 10 is 153600 bytes placed in front of the record, so the name is found only if
        // the early part of the inflated data is right in length.
        record.fillerBefore = 150 << 10;
    }
    return record;
}

const Bytes& BobsWorld(bool large = false) {
    // Both worlds are built once, on the first call, and handed out by reference; the cases copy
    // them and must not change them.
    static const Bytes small = BuildWorldData(Bob("Bob", false));
    static const Bytes big = BuildWorldData(Bob("Bob", true));
    return large ? big : small;
}

WorldBlock Bob(const Bytes& world) {
    WorldBlock block;
    block.data = world;
    return block;
}

Bytes Only(const WorldBlock& block, std::optional<std::int32_t> sectionSize = std::nullopt) {
    return SavegameBuilder()
        .Raw("FTSAVE")
        .Noise(100, 11)
        .Section(block, Filler(40, 3), sectionSize)
        .Noise(100, 12)
        .Build();
}

// Bob's world data behind a zlib header of our own.
Bytes WithHeader(const Bytes& world, std::uint8_t cmf, std::uint8_t flg, const Bytes& extra = {}) {
    // The DEFLATE data and the Adler-32 trailer stay those of a sound stream, so only the header
    // can cause a refusal. Read as a big-endian number, the two header bytes must be a multiple of
    // 31: 0x78 0x9C is 30876 = 996 * 31, while 0x78 0x9D leaves 1 over. The other headers used
    // below pass this check, so each tests the field it is named for.
    Bytes stream = Compress(world);
    stream[0] = cmf;
    stream[1] = flg;
    // Extra bytes go between the header and the DEFLATE data, where the zlib format puts a
    // dictionary id.
    stream.insert(stream.begin() + 2, extra.begin(), extra.end());
    return stream;
}

WorldBlock BobWithStream(const Bytes& world, Bytes stream) {
    WorldBlock block = Bob(world);
    block.stream = std::move(stream);
    return block;
}

struct StreamCase {
    const char* what;
    // A function instead of ready bytes, so that each case can be made over the small and the
    // large world.
    std::function<Bytes(const Bytes& world)> file;
    bool accepted;  // with Bob's record; otherwise refused: no character
};

// A refused case must end in the "character not found" message, because the test compares with
// that one only; a file Load turns down for another reason does not belong here.
const StreamCase kCases[] = {
    {"level 6", [](const Bytes& world) { return Only(Bob(world)); }, true},
    {"stored, level 0",
     [](const Bytes& world) {
         WorldBlock block = Bob(world);
         // Level 0 stores the data without compressing it, so the stream is longer than the world
         // it holds.
         block.level = 0;
         return Only(block);
     },
     true},
    {"level 1",
     [](const Bytes& world) {
         WorldBlock block = Bob(world);
         block.level = 1;
         return Only(block);
     },
     true},
    {"level 9",
     [](const Bytes& world) {
         WorldBlock block = Bob(world);
         block.level = 9;
         return Only(block);
     },
     true},
    {"needs more room than D",
     [](const Bytes& world) {
         WorldBlock block = Bob(world);
         // One byte short is enough for a refusal, although Load's buffer has 15 bytes beyond D:
         // the spare room must not hide that the stream exceeds D.
         block.declaredLength = std::int32_t(world.size()) - 1;
         return Only(block);
     },
     false},
    {"D larger than the stream",
     [](const Bytes& world) {
         WorldBlock block = Bob(world);
         // The end of the stream decides how long the world is, not D: the saved world is later
         // compared whole, so 5000 bytes of padding would show.
         block.declaredLength = std::int32_t(world.size()) + 5000;
         return Only(block);
     },
     true},
    {"D far larger than the stream",
     [](const Bytes& world) {
         WorldBlock block = Bob(world);
         block.declaredLength = std::int32_t(world.size()) + (1 << 20);
         return Only(block);
     },
     true},
    {"bytes after the stream's end, inside the section",
     [](const Bytes& world) {
         Bytes stream = Compress(world);
         const Bytes tail = Filler(77, 5);
         stream.insert(stream.end(), tail.begin(), tail.end());
         return Only(BobWithStream(world, stream));
     },
     true},
    {"bad Adler-32",
     [](const Bytes& world) {
         WorldBlock block = Bob(world);
         block.damage = StreamDamage::BadChecksum;
         return Only(block);
     },
     false},
    {"truncated",
     [](const Bytes& world) {
         WorldBlock block = Bob(world);
         block.damage = StreamDamage::Truncated;
         return Only(block);
     },
     false},
    {"Adler-32 cut off",
     [](const Bytes& world) {
         Bytes stream = Compress(world);
         // Drops exactly the four-byte trailer. The DEFLATE data is still complete, but without
         // its checksum the world must not be accepted.
         stream.resize(stream.size() - 4);
         return Only(BobWithStream(world, stream), std::nullopt);
     },
     false},
    {"flipped bytes",
     [](const Bytes& world) {
         WorldBlock block = Bob(world);
         block.damage = StreamDamage::FlippedBytes;
         return Only(block);
     },
     false},
    {"empty stream",
     [](const Bytes&) {
         WorldBlock block;
         // The block holds no data, so there is no record to find, whatever D announces.
         block.declaredLength = 100;
         return Only(block);
     },
     false},
    {"header only",
     [](const Bytes& world) {
         // These two bytes pass the header check, so the refusal has to come from the missing data
         // behind them.
         return Only(BobWithStream(world, Bytes{0x78, 0x9C}));
     },
     false},
    {"no stream at all", [](const Bytes& world) { return Only(BobWithStream(world, Bytes{})); },
     false},
    {"raw DEFLATE without the zlib header",
     [](const Bytes& world) {
         const Bytes stream = Compress(world);
         // Removes the two header bytes and the four trailer bytes; what remains begins with
         // DEFLATE data where a zlib header is expected.
         return Only(BobWithStream(world, Bytes(stream.begin() + 2, stream.end() - 4)));
     },
     false},
    {"header check wrong",
     [](const Bytes& world) { return Only(BobWithStream(world, WithHeader(world, 0x78, 0x9D))); },
     false},
    {"not DEFLATE (method 7)",
     [](const Bytes& world) { return Only(BobWithStream(world, WithHeader(world, 0x77, 0x09))); },
     false},
    {"window larger than 32 KiB",
     [](const Bytes& world) { return Only(BobWithStream(world, WithHeader(world, 0x88, 0x1C))); },
     false},
    {"window of 256 bytes announced, farther distances used",
     [](const Bytes& world) { return Only(BobWithStream(world, WithHeader(world, 0x08, 0x1D))); },
     true},
    {"preset dictionary asked for",
     [](const Bytes& world) {
         // 0xBB has the dictionary bit 0x20 set, and the four extra bytes are the dictionary id
         // that must then follow.
         return Only(BobWithStream(world, WithHeader(world, 0x78, 0xBB, {0, 0, 0, 1})));
     },
     false},
};

class CodecVerdicts : public SavegameTest {};

TEST_F(CodecVerdicts, AreTheSameForEveryBackend) {
    for (const bool large : {false, true})
        for (const StreamCase& c : kCases) {
            // One file serves all the backends, so a differing verdict can only come from the
            // codec.
            const Bytes file = c.file(BobsWorld(large));
            for (const auto& codec : Codecs()) {
                SCOPED_TRACE(std::string(c.what) + (large ? ", large world" : "") + " with " +
                             std::string(codec->Name()));
                // Written again for each backend, since an accepted run has saved the new name
                // over it.
                Write(file);
                messages.clear();
                CCharacterSave document(
                    [this](const std::string& message) { messages.push_back(message); },
                    NativeFileLayer(), codec);
                EXPECT_EQ(document.Load(path.c_str()), c.accepted ? 1 : 0);
                if (!c.accepted) {
                    // Comparing the whole list also catches a second message, not just a wrong
                    // one.
                    EXPECT_EQ(messages,
                              std::vector<std::string>{std::string(msg::kCharacterNotFound)});
                    continue;
                }
                EXPECT_TRUE(messages.empty());
                EXPECT_STREQ(document.GetName(), "Bob");
                // The new name is three bytes longer, so the world grows and Save has to deflate
                // changed data with the backend under test.
                document.SetName("Robert");
                document.Save();
                EXPECT_TRUE(messages.empty());
                EXPECT_EQ(WorldOf(OnDisk()), BuildWorldData(Bob("Robert", large)))
                    << "zlib reads the saved stream back";
            }
        }
}

// World data of several kinds and sizes, each deflated by every backend and
// inflated by zlib, and the other way round.
TEST(Codec, ZlibReadsEveryStreamAndEveryBackendReadsZlib) {
    Bytes repetitive(300000);
    for (std::size_t i = 0; i < repetitive.size(); ++i) {
        // The eight letters repeat, shifted up by 0, 1 or 2 in turn every 4096 bytes: index 0
        // gives 's', 4096 gives 't', and 12288 gives 's' again.
        repetitive[i] = std::uint8_t("savegame"[i % 8] + (i / 4096) % 3);
    }
    const Bytes samples[] = {
        Bytes{}, Bytes{42}, Filler(1000, 1), Filler(200000, 2), repetitive, BobsWorld(),
    };
    for (const auto& codec : Codecs()) {
        for (const Bytes& data : samples) {
            SCOPED_TRACE(std::string(codec->Name()) + ", " + std::to_string(data.size()) +
                         " bytes");
            Bytes stream(codec->DeflateBound(data.size()));
            const auto length =
                codec->Deflate(data.data(), data.size(), stream.data(), stream.size());
            // Stops the test here on failure, because the next line dereferences the length.
            ASSERT_TRUE(length);
            stream.resize(*length);
            EXPECT_EQ(Uncompress(stream, data.size()), data);

            const Bytes zlibStream = Compress(data);
            // The spare byte shows that the reported length is that of the data and not of the
            // room; it is cut off before comparing.
            Bytes back(data.size() + 1);
            const Inflation inflated =
                codec->Inflate(zlibStream.data(), zlibStream.size(), back.data(), back.size());
            EXPECT_TRUE(inflated.Done());
            EXPECT_EQ(inflated.length, data.size());
            back.resize(data.size());
            EXPECT_EQ(back, data);
            // With no data, the size less one would wrap around to a huge room.
            if (!data.empty()) {
                const Inflation tight = codec->Inflate(zlibStream.data(), zlibStream.size(),
                                                       back.data(), data.size() - 1);
                EXPECT_EQ(tight.outcome, Inflation::Outcome::OutOfRoom) << "one byte too little";
                // Cut short, the stream is damaged when room is left over.
                Bytes roomy(data.size() + 1);
                // Five bytes are the four of the Adler-32 and the last one of the DEFLATE data. As
                // the output has a byte to spare, the result must be Damaged, not OutOfRoom.
                const Inflation cut = codec->Inflate(zlibStream.data(), zlibStream.size() - 5,
                                                     roomy.data(), roomy.size());
                EXPECT_EQ(cut.outcome, Inflation::Outcome::Damaged) << "cut short";
            }
        }
    }
}

}  // namespace
}  // namespace dravik::test
