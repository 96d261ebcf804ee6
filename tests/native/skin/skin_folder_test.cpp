// Unpacking a stored skin into a folder and packing the folder again gives
// back the same bytes, for our skin and for archives that no plain packing
// would write.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "skin/lzh_encoder.h"
#include "skin/skin_folder.h"
#include "skin/skin_folder_files.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// QM_TEST_DATA is set at build time. The skin sources sit in resources/skin, two directory levels
// above it.
fs::path SkinSource() { return fs::path(QM_TEST_DATA).parent_path().parent_path() / "resources" / "skin"; }

// A fresh folder for one test, removed again at the end.
class ScratchFolder {
public:
    // The folder name carries the test run's random seed, so separate runs do not share a folder.
    // Anything left under that name is removed first, so each test starts from an empty folder.
    explicit ScratchFolder(const std::string& name)
        : path_(fs::temp_directory_path() / ("qm-skin-folder-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
        fs::remove_all(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Unpacks the packed skin into the folder, reads the folder back into a plain archive and packs it
// again, returning the result for comparison with the input. The steps use EXPECT, so a failure is
// reported and the later steps still run. The entry count is not checked.
Bytes RoundTrip(const Bytes& packed, const fs::path& folder) {
    size_t entries = 0;
    std::string error;
    EXPECT_TRUE(UnpackSkinToFolder(packed, folder, entries, error)) << error;
    Bytes archive;
    EXPECT_TRUE(ReadSkinFolder(folder, archive, error)) << error;
    return PackSkinFolderArchive(folder, archive);
}

// For the project's own skin, only the entry list is written to the folder. Neither the layout
// file nor the kept original bits are needed, because the standard layout and our packer reproduce
// the file exactly.
TEST(SkinFolder, OurSkinRoundTripsWithTheListAlone) {
    Bytes packed;
    ASSERT_TRUE(ReadWholeFile(SkinSource() / "LunaMetallic.skin", packed));
    ScratchFolder folder("luna");
    EXPECT_EQ(RoundTrip(packed, folder.Path()), packed);
    // Our own packing gives these bits: nothing beside the list is needed.
    EXPECT_TRUE(fs::exists(folder.Path() / kSkinEntryListName));
    EXPECT_FALSE(fs::exists(folder.Path() / kSkinLayoutName));
    EXPECT_FALSE(fs::exists(folder.Path() / kSkinOriginalBitsName));
}

// Gives each entry fixed, distinct bytes. The length cycles through 3, 8, …, 33 with i % 7. For
// example, i = 2 gives 13 bytes starting at 62.
Bytes Content(size_t i) {
    Bytes data(i % 7 * 5 + 3);
    for (size_t k = 0; k < data.size(); k++) data[k] = static_cast<uint8_t>(i * 31 + k);
    return data;
}

Bytes Archive(const SkinArchiveLayout& layout) {
    // The contents are counted from the split name table, not from a name list. An edited table,
    // such as one with an empty name, therefore still gets one content per entry.
    std::vector<Bytes> contents(SplitNameTable(layout.nameTable).size());
    for (size_t i = 0; i < contents.size(); i++) contents[i] = Content(i);
    return WriteSkinArchive(layout, contents);
}

SkinArchiveLayout Plain(std::vector<std::string> names) { return StandardLayout(names); }

// An archive that another packer wrote: every byte a literal.
Bytes LiteralsOnly(const Bytes& archive) {
    // Produces bits made only of literals, which differ from what PackLzhStream writes for the
    // same archive. They are preceded by the unpacked size as 4 little-endian bytes: a size of 300
    // is written 2C 01 00 00.
    TLzhEncoder encoder;
    for (uint8_t b : archive) encoder.PutLiteral(b);
    Bytes out;
    const uint32_t size = static_cast<uint32_t>(archive.size());
    for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>(size >> (8 * i)));
    const Bytes bits = encoder.Finish();
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

struct UnusualSkin {
    const char* what;
    // The packed bytes are built only when called, so a failure while building is reported under
    // the case that caused it.
    std::function<Bytes()> packed;
};

// Built once, on the first call. Later tests pick cases by position ([2] unsafe names, [5]
// literal-only bits), so the order of rows must not change.
const std::vector<UnusualSkin>& UnusualSkins() {
    static const std::vector<UnusualSkin> table = {
        {"long names", [] {
             return PackLzhStream(Archive(Plain({std::string(190, 'a') + ".bmp", std::string(150, 'b') + ".ini"})));
         }},
        {"the most entries the format allows", [] {
             std::vector<std::string> names;
             // Fills the table to kMaxSkinEntries, the upper limit.
             for (int i = 0; i < kMaxSkinEntries; i++) names.push_back("image" + std::to_string(i) + ".bmp");
             return PackLzhStream(Archive(Plain(names)));
         }},
        {"mixed case, repeated and unsafe names", [] {
             return PackLzhStream(Archive(Plain({"Buttons.BMP", "buttons.bmp", "../escape.bmp", "sub/dir.bmp",
                                                 "#hash.bmp", "entries.txt", "entry-7.bin", "c:x.ini"})));
         }},
        {"lone CR and LF line ends and an empty name", [] {
             SkinArchiveLayout layout = Plain({});
             // Replaces the name table with text mixing lone CR, lone LF and CRLF ends. The header
             // length must be set again by hand, because Plain({}) sized it for an empty table.
             layout.nameTable = "a.bmp\rb.bmp\n\r\nc.ini";
             layout.header.nameTableLength = static_cast<int32_t>(layout.nameTable.size());
             return PackLzhStream(Archive(layout));
         }},
        {"another format, header words, skipped bytes and a tail", [] {
             SkinArchiveLayout layout = Plain({"one.bmp", "two.ini"});
             // Non-standard header words, 69 skipped bytes and 5 trailing bytes must all come back
             // unchanged.
             layout.header.format = 70000;
             layout.header.reserved1 = -5;
             layout.header.reserved2 = 123456;
             layout.skipped.assign(69, 0xA5);
             layout.trailing = {1, 2, 3, 0, 0xFF};
             return PackLzhStream(Archive(layout));
         }},
        {"bits from another packer", [] { return LiteralsOnly(Archive(Plain({"x.bmp", "y.ini"}))); }},
        {"bits with bytes after the end", [] {
             Bytes packed = PackLzhStream(Archive(Plain({"x.bmp", "y.ini"})));
             // Two bytes after the end of the packed stream must survive the round trip as well.
             packed.insert(packed.end(), {0xDE, 0xAD});
             return packed;
         }},
    };
    return table;
}

TEST(SkinFolder, UnusualSkinsRoundTrip) {
    for (const UnusualSkin& skin : UnusualSkins()) {
        // SCOPED_TRACE adds the case name to any failure inside the loop body.
        SCOPED_TRACE(skin.what);
        const Bytes packed = skin.packed();
        ScratchFolder folder("unusual");
        EXPECT_EQ(RoundTrip(packed, folder.Path()), packed);
    }
}

TEST(SkinFolder, UnsafeNamesStayInsideTheFolder) {
    // Index 2 is the case with "../escape.bmp" and "sub/dir.bmp".
    const Bytes packed = UnusualSkins()[2].packed();
    ScratchFolder folder("unsafe");
    RoundTrip(packed, folder.Path());
    // Only regular files may appear: no name may create a subdirectory. The check below confirms
    // that nothing was written beside the folder.
    for (const auto& item : fs::recursive_directory_iterator(folder.Path())) {
        EXPECT_TRUE(item.is_regular_file()) << item.path();
    }
    EXPECT_FALSE(fs::exists(folder.Path().parent_path() / "escape.bmp"));
}

TEST(SkinFolder, EditedFolderIsPackedAfresh) {
    // Index 5 is the literal-only case, whose bits the folder keeps because our packer would not
    // reproduce them.
    const Bytes packed = UnusualSkins()[5].packed();  // kept original bits
    ScratchFolder folder("edited");
    RoundTrip(packed, folder.Path());
    ASSERT_TRUE(fs::exists(folder.Path() / kSkinOriginalBitsName));
    const Bytes changed = {'B', 'M', 9};
    ASSERT_TRUE(WriteWholeFile(folder.Path() / "x.bmp", changed));
    Bytes archive;
    std::string error;
    ASSERT_TRUE(ReadSkinFolder(folder.Path(), archive, error)) << error;
    // After x.bmp changes, the kept bits no longer match the contents. Packing must then equal a
    // plain PackLzhStream of the new archive.
    EXPECT_EQ(PackSkinFolderArchive(folder.Path(), archive), PackLzhStream(archive));
}

TEST(SkinFolder, LayoutTextRoundTripsAndRejectsDamage) {
    SkinArchiveLayout layout = Plain({"a.bmp"});
    layout.header.format = 50000;
    layout.skipped.assign(48, 7);
    layout.trailing = {9};
    std::string error;
    // A layout written as text must parse back equal. That includes a non-standard format, 48
    // skipped bytes and one trailing byte.
    const auto back = ParseLayoutText(LayoutText(layout), error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(*back == layout);
    const struct {
        const char* text;
        const char* error;
    } damaged[] = {
        {"format 1\nreserved 0 0\nskipped \nnames 61\ntrailing \n", "bad value for 'format'"},
        {"format 20000\nreserved 0 0\nskipped \nnames 6\ntrailing \n", "bad value for 'names'"},
        {"format 20000\nreserved 0\nskipped \nnames 61\ntrailing \n", "bad value for 'reserved'"},
        {"format 20000\nreserved 0 0\nskipped \nnames 61\n", "missing 'trailing'"},
        {"format 20000\nreserved 0 0\nskipped 00\nnames 61\ntrailing \n", "skipped block does not fit the format number"},
        {"colour 1\n", "unknown key 'colour'"},
    };
    // Each damaged text must fail with exactly the listed message. error is overwritten on every
    // case.
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.text);
        EXPECT_FALSE(ParseLayoutText(d.text, error));
        EXPECT_EQ(error, d.error);
    }
}

// The signature must be non-empty and the same on repeated reads. It must change when a file's
// size changes or when a file is added, even an empty one. A folder that does not exist gives an
// empty signature.
TEST(SkinFolder, SignatureChangesWithAnyFile) {
    ScratchFolder folder("signature");
    fs::create_directories(folder.Path());
    ASSERT_TRUE(WriteWholeFile(folder.Path() / "a.bmp", Bytes{1, 2}));
    const std::string first = SkinFolderSignature(folder.Path());
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(SkinFolderSignature(folder.Path()), first);
    ASSERT_TRUE(WriteWholeFile(folder.Path() / "a.bmp", Bytes{1, 2, 3}));
    const std::string second = SkinFolderSignature(folder.Path());
    EXPECT_NE(second, first);
    ASSERT_TRUE(WriteWholeFile(folder.Path() / "b.ini", Bytes{}));
    EXPECT_NE(SkinFolderSignature(folder.Path()), second);
    EXPECT_EQ(SkinFolderSignature(folder.Path() / "missing"), "");
}

// A file dialog cannot pick a folder: the folder's INI file stands for it.
TEST(SkinFolder, OpenDialogPickNamesTheSkin) {
    // A picked file named ".ini", in any letter case, stands for its folder, and a drive or
    // filesystem root stays a root. A bare file name gives ".". Any other pick, including
    // "notes.ini.txt", is returned unchanged.
    const struct {
        const char* picked;
        const char* skin;
    } kPicks[] = {
        {"C:\\skins\\Luna.skin", "C:\\skins\\Luna.skin"},
        {"C:\\skins\\luna\\luna-metallic.ini", "C:\\skins\\luna"},
        {"C:\\skins\\luna\\SKIN.INI", "C:\\skins\\luna"},
        {"/home/a/luna/skin.ini", "/home/a/luna"},
        {"C:\\skin.ini", "C:\\"},
        {"/skin.ini", "/"},
        {"skin.ini", "."},
        {"C:\\skins\\notes.ini.txt", "C:\\skins\\notes.ini.txt"},
        {"C:\\skins\\.ini", "C:\\skins"},
    };
    for (const auto& p : kPicks) EXPECT_EQ(SkinPathOfPick(p.picked), p.skin) << p.picked;
}

} // namespace
} // namespace qm
