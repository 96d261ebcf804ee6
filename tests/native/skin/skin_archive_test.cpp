// The skin archive: layout per format number, the name table's line ends, and
// every way a damaged archive must be refused rather than read past its end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/strings.h"
#include "skin/lzh_encoder.h"
#include "skin/skin_archive.h"
#include "skin/skin_reader.h"

namespace qm {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends v least significant byte first, so 40000 (0x9C40) becomes 40 9C 00 00; every 32-bit
// field the test writes goes through here.
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A hand-made archive: header, `skip` filler bytes, the name table as given,
// then the sizes and contents.
Bytes MakeArchive(int32_t format, const std::string& table, const std::vector<std::string>& contents,
                  int skip = -1, std::vector<int32_t> sizes = {}) {
    // A skip of -1 means the format's own block length. A format SkinFormatSkip does not know
    // gives a negative result and gets no filler, so archives with unknown format numbers can
    // still be built and then refused.
    if (skip < 0) skip = SkinFormatSkip(format) < 0 ? 0 : SkinFormatSkip(format);
    // Sizes default to each content's length. Passing sizes lets a test declare lengths that
    // disagree with the bytes actually written.
    if (sizes.empty()) {
        for (const auto& c : contents) sizes.push_back(static_cast<int32_t>(c.size()));
    }
    Bytes b;
    // The 16-byte header is four 32-bit fields: the format, the name table length and two filler
    // values. The first filler is read back as header.reserved1.
    Put32(b, static_cast<uint32_t>(format));
    Put32(b, static_cast<uint32_t>(table.size()));
    Put32(b, 0xDEAD);
    Put32(b, 0xBEEF);
    // Filler bytes sit between the header and the name table, so dataStart is 16 + skip + table
    // length + 4 per size.
    b.insert(b.end(), static_cast<size_t>(skip), 0xEE);
    b.insert(b.end(), table.begin(), table.end());
    for (int32_t s : sizes) Put32(b, static_cast<uint32_t>(s));
    for (const auto& c : contents) b.insert(b.end(), c.begin(), c.end());
    return b;
}

// Copies bytes into a string so extracted contents compare as text.
std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The first term of each row is the 16-byte header plus that format's skipped block, e.g. 96 = 16
// + 80 for format 40000. The 10 is "a.bmp\r\nb\r\n" (5 + 2 + 1 + 2), and the 8 is two 4-byte
// sizes.
TEST(SkinArchive, EveryKnownFormatSkipsItsBlock) {
    const struct {
        int32_t format;
        size_t dataStart;  // for a 10-byte name table of two entries
    } rows[] = {{20000, 16 + 10 + 8}, {30000, 272 + 10 + 8}, {40000, 96 + 10 + 8},
                {50000, 64 + 10 + 8}, {60000, 133 + 10 + 8}, {70000, 85 + 10 + 8}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.format);
        const Bytes a = MakeArchive(r.format, "a.bmp\r\nb\r\n", {"AAA", "BB"});
        SkinArchive parsed;
        ASSERT_EQ(ParseSkinArchive(a, parsed), SkinArchiveError::None);
        EXPECT_EQ(parsed.dataStart, r.dataStart);
        EXPECT_EQ(parsed.names, (std::vector<std::string>{"a.bmp", "b"}));
        EXPECT_EQ(parsed.sizes, (std::vector<uint32_t>{3, 2}));
        EXPECT_EQ(parsed.header.reserved1, 0xDEAD);
    }
}

// SplitNameTable treats CR LF, a lone LF and a lone CR each as one line end, so LF followed by CR
// ends two lines and leaves an empty entry. A final line end adds no empty entry, and an empty
// table gives no names.
TEST(SkinArchive, NameTableLineEnds) {
    const struct {
        const char* context;
        std::string table;
        std::vector<std::string> names;
    } rows[] = {
        {"CR LF", "One.BMP\r\ntwo.ini\r\n", {"one.bmp", "two.ini"}},
        {"lone LF", "one.bmp\ntwo.ini\n", {"one.bmp", "two.ini"}},
        {"lone CR", "one.bmp\rtwo.ini\r", {"one.bmp", "two.ini"}},
        {"mixed, no final end", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"empty line in the middle is an entry", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"empty table", "", {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        // LowerCase runs before the split, so the "One.BMP" row shows that the split keeps names
        // as it gets them.
        EXPECT_EQ(SplitNameTable(LowerCase(r.table)), r.names);
    }
}

TEST(SkinArchive, DamagedArchivesAreRefused) {
    // With format 40000 the archive has 96 bytes of header and block, 6 of table, 8 of sizes and 5
    // of data, 115 in all. The cut points below are measured against these.
    const Bytes good = MakeArchive(40000, "a\r\nb\r\n", {"AAA", "BB"});
    // Keeps only the first n bytes of the sound archive.
    auto truncated = [&](size_t n) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)); };
    Bytes hugeTable = good;
    // Bytes 4 to 7 hold the name table length. FF FF FF 7F reads as 0x7FFFFFFF, far beyond the 115
    // bytes present.
    hugeTable[4] = 0xFF; hugeTable[5] = 0xFF; hugeTable[6] = 0xFF; hugeTable[7] = 0x7F;
    Bytes negativeTable = good;
    // Setting the top byte to 0x80 turns the length 6 into 0x80000006, which is negative as a
    // signed 32-bit value.
    negativeTable[7] = 0x80;

    std::string manyNames;
    std::vector<std::string> manyContents;
    // Makes 1002 one-letter names with empty contents, one more than the 1001 that the parser
    // still accepts.
    for (int i = 0; i < 1002; i++) { manyNames += "n\r\n"; manyContents.push_back(""); }
    std::string maxNames;
    for (int i = 0; i < 1001; i++) maxNames += "n\r\n";

    // Cut points: 15 is one byte short of the header, 40 falls inside the 80 filler bytes (16 to
    // 95), and 96 + 6 + 5 stops 5 bytes into the 8-byte size table.
    const struct {
        const char* context;
        Bytes archive;
        SkinArchiveError error;
    } rows[] = {
        {"sound archive", good, SkinArchiveError::None},
        {"extra bytes after the last entry are allowed", [&] { Bytes b = good; b.push_back(1); return b; }(),
         SkinArchiveError::None},
        {"empty", {}, SkinArchiveError::Damaged},
        {"15 bytes", truncated(15), SkinArchiveError::Damaged},
        {"format 10000", MakeArchive(10000, "a\r\n", {"x"}), SkinArchiveError::UnknownFormat},
        {"format 0", MakeArchive(0, "a\r\n", {"x"}), SkinArchiveError::UnknownFormat},
        {"name table past the end", hugeTable, SkinArchiveError::Damaged},
        {"negative name table length", negativeTable, SkinArchiveError::Damaged},
        {"cut inside the skipped block", truncated(40), SkinArchiveError::Damaged},
        {"cut inside the size table", truncated(96 + 6 + 5), SkinArchiveError::Damaged},
        {"cut inside the data", truncated(good.size() - 1), SkinArchiveError::Damaged},
        {"size larger than the data", MakeArchive(40000, "a\r\n", {"abc"}, -1, {4}), SkinArchiveError::Damaged},
        {"negative size", MakeArchive(40000, "a\r\nb\r\n", {"abc", ""}, -1, {-1, 4}), SkinArchiveError::Damaged},
        {"sizes whose sum wraps 32 bits", MakeArchive(40000, "a\r\nb\r\n", {"ab"}, -1, {0x7FFFFFFF, 0x7FFFFFFF}),
         SkinArchiveError::Damaged},
        {"1001 entries is the most", MakeArchive(40000, maxNames, std::vector<std::string>(1001)),
         SkinArchiveError::None},
        {"1002 entries", MakeArchive(40000, manyNames, manyContents), SkinArchiveError::Damaged},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        SkinArchive parsed;
        std::string detail;
        // The optional detail text is filled exactly when parsing fails, so a sound archive must
        // leave it empty.
        EXPECT_EQ(ParseSkinArchive(r.archive, parsed, &detail), r.error);
        EXPECT_EQ(detail.empty(), r.error == SkinArchiveError::None) << detail;

        // The reader must reach the same verdict as ParseSkinArchive. On failure it keeps no
        // entries and reports one fixed text, whatever the cause.
        TSkinReader reader;
        EXPECT_EQ(reader.LoadArchive(r.archive), r.error == SkinArchiveError::None);
        EXPECT_EQ(reader.Error(), r.error);
        if (r.error != SkinArchiveError::None) {
            EXPECT_EQ(reader.ErrorText(), "This is Older Skin File\rPlease update to new version !");
            EXPECT_EQ(reader.Count(), 0u);
        }
    }
}

// LoadSkin takes an LZH-packed stream, so the archive is packed first. Names are lower-cased on
// load, which makes "Buttons.bmp" and "buttons.bmp" equal, and lookup returns the first of them.
TEST(SkinReader, ExtractsEntriesByNameAndByFragment) {
    const Bytes archive = MakeArchive(40000, "Buttons.bmp\r\nframe.bmp\r\nskin.INI\r\nbuttons.bmp\r\n",
                                      {"BM-buttons", "BM-frame", "[Colours]", "BM-second"});
    TSkinReader reader;
    ASSERT_TRUE(reader.LoadSkin(PackLzhStream(archive)));
    EXPECT_EQ(reader.Header().format, 40000);
    EXPECT_EQ(reader.UnpackedSize(), archive.size());

    // The bytes of frame.bmp start 10 bytes into the data, after the 10 bytes of "BM-buttons", so
    // a wrong running offset shows up in that row.
    const struct {
        const char* context;
        const char* name;
        const char* content;
    } byName[] = {
        {"any case finds the lower-case name", "BUTTONS.BMP", "BM-buttons"},
        {"first of two equal names", "buttons.bmp", "BM-buttons"},
        {"running offset past earlier entries", "frame.bmp", "BM-frame"},
        {"names match whole", "frame", ""},
        {"missing", "nothing.bmp", ""},
    };
    for (const auto& r : byName) {
        SCOPED_TRACE(r.context);
        // The buffer starts non-empty to show that ExtractEntry replaces it, and leaves it empty
        // when no name matches whole.
        Bytes out{'s', 't', 'a', 'l', 'e'};
        reader.ExtractEntry(r.name, out);
        EXPECT_EQ(Text(out), r.content);
    }

    const struct {
        const char* context;
        const char* fragment;
        const char* name;
        const char* content;
    } byFragment[] = {
        {"the skin's INI text", ".ini", "skin.ini", "[Colours]"},
        {"first containing entry", ".bmp", "buttons.bmp", "BM-buttons"},
        {"the search is case-sensitive over lower-case names", ".INI", "", ""},
    };
    for (const auto& r : byFragment) {
        SCOPED_TRACE(r.context);
        Bytes out{'x'};
        // Returns the name of the first entry whose lower-cased name contains the fragment. When
        // none does, it returns an empty name and leaves the buffer empty.
        EXPECT_EQ(reader.ExtractEntryContaining(r.fragment, out), r.name);
        EXPECT_EQ(Text(out), r.content);
    }
}

// The archive is 16 + 80 + 7 + 4 + 5000 = 5107 bytes (0x13F3). The packed stream begins with that
// size as four little-endian bytes, which the faults below rewrite.
TEST(SkinReader, RefusesDamagedStreams) {
    const Bytes archive = MakeArchive(40000, "a.ini\r\n", {std::string(5000, 'k')});
    const Bytes packed = PackLzhStream(archive);
    Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2));
    Bytes zeroSize = packed;
    std::memset(zeroSize.data(), 0, 4);
    Bytes shortSize = packed;
    // The low byte 0xF3 becomes 0xF2 with no borrow, so the declared size becomes 5106.
    shortSize[0] = static_cast<uint8_t>(shortSize[0] - 1);  // one byte less than the archive

    const struct {
        const char* context;
        Bytes stream;
        // This is the caller's cap on the unpacked size; the row with 100 sets it below the 5107
        // declared. The two-byte stream cannot hold a 4-byte size at all.
        int64_t limit;
        bool ok;
    } rows[] = {
        {"sound", packed, lzh::kMaxUnpackedSize, true},
        {"stream cut in half", cut, lzh::kMaxUnpackedSize, false},
        {"declared size 0", zeroSize, lzh::kMaxUnpackedSize, false},
        {"declared size one short", shortSize, lzh::kMaxUnpackedSize, false},
        {"above the caller's limit", packed, 100, false},
        {"no size field", Bytes{1, 2}, lzh::kMaxUnpackedSize, false},
        {"older format", PackLzhStream(MakeArchive(10000, "a\r\n", {"x"})), lzh::kMaxUnpackedSize, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        TSkinReader reader;
        EXPECT_EQ(reader.LoadSkin(r.stream, r.limit), r.ok) << reader.ErrorDetail();
        Bytes out;
        // A refused load leaves the reader with no entries, so extraction yields nothing, while a
        // sound load yields the 5000-byte entry.
        reader.ExtractEntryContaining(".ini", out);
        EXPECT_EQ(out.size(), r.ok ? 5000u : 0u);
    }
}

// Each name is written lower-cased and followed by CR LF: 11 + 2 + 9 + 2 + 17 + 2 = 43 table
// bytes. dataStart is 96 + 43 + 12 for three sizes = 151, and the archive ends right after the 5 +
// 0 + 3 data bytes.
TEST(SkinArchive, WriterOutputReadsBack) {
    const std::vector<SkinArchiveEntry> entries = {
        {"Buttons.bmp", {'B', 'M', 1, 2, 3}}, {"empty.bmp", {}}, {"luna-metallic.ini", {'[', 'a', ']'}}};
    const Bytes archive = WriteSkinArchive(entries);
    SkinArchive parsed;
    ASSERT_EQ(ParseSkinArchive(archive, parsed), SkinArchiveError::None);
    EXPECT_EQ(parsed.header.format, 40000);
    EXPECT_EQ(parsed.header.nameTableLength, 11 + 2 + 9 + 2 + 17 + 2);
    EXPECT_EQ(parsed.dataStart, 96u + 43u + 12u);
    EXPECT_EQ(parsed.names, (std::vector<std::string>{"buttons.bmp", "empty.bmp", "luna-metallic.ini"}));
    EXPECT_EQ(parsed.sizes, (std::vector<uint32_t>{5, 0, 3}));
    EXPECT_EQ(archive.size(), parsed.dataStart + 8);

    // The writer throws std::invalid_argument for a name holding a line break, which would split
    // into two entries, and for an empty name.
    EXPECT_THROW(WriteSkinArchive({{"two\r\nlines", {}}}), std::invalid_argument);
    EXPECT_THROW(WriteSkinArchive({{"", {}}}), std::invalid_argument);
}

} // namespace
} // namespace qm
