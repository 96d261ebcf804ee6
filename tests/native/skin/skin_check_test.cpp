// The skin checker over our skin and over copies of its folder with one fault
// each: every fault is caught with its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "skin/bmp_pixels.h"
#include "skin/skin_check.h"
#include "skin/skin_folder_files.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// QM_TEST_DATA is set at build time. The skin folder sits two levels above it, under
// resources/skin.
fs::path SkinSource() { return fs::path(QM_TEST_DATA).parent_path().parent_path() / "resources" / "skin"; }

// Turns findings into the text lines that the tests compare whole or search by prefix.
std::vector<std::string> Lines(const std::vector<SkinFinding>& findings) {
    std::vector<std::string> lines;
    for (const SkinFinding& f : findings) lines.push_back(FindingLine(f));
    return lines;
}

// A 24-bit bitmap file painted pixel by pixel (x, y from the top left),
// stored bottom-up as painters write them.
Bytes PaintedBmp(int width, int height, const std::function<uint32_t(int x, int y)>& rgbAt) {
    // Rows take 3 bytes per pixel, padded to a multiple of 4: width 3 needs 9 bytes and is stored
    // as 12. The file is the 54-byte header plus height such rows.
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
    const uint32_t size = 54 + stride * static_cast<uint32_t>(height);
    Bytes b(size, 0);
    // Writes v into n bytes at offset at, least significant byte first.
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    // Follows the BMP layout: signature, file size at 2, pixel offset 54 at 10, then a 40-byte
    // info header at 14 with width, a positive height for bottom-up rows, 1 plane and 24 bits per
    // pixel. The zeroed remainder means no compression.
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            // The file's first row is the picture's bottom, so file row y holds picture row height
            // - 1 - y.
            const uint32_t rgb = rgbAt(x, height - 1 - y);
            const size_t at = 54 + y * stride + x * 3;
            // Colours are 0xBBGGRR with red in the low byte, like the INI colours elsewhere, and
            // each pixel is stored blue, green, red.
            b[at] = static_cast<uint8_t>(rgb >> 16);
            b[at + 1] = static_cast<uint8_t>(rgb >> 8);
            b[at + 2] = static_cast<uint8_t>(rgb);
        }
    }
    return b;
}

Bytes Bmp(int width, int height, uint32_t rgb) {
    return PaintedBmp(width, height, [&](int, int) { return rgb; });
}

// A strip of frames side by side, each of one colour.
Bytes FramesBmp(int frames, int frameWidth, int height, const std::vector<uint32_t>& colours) {
    // Pixel column x belongs to frame x / frameWidth, so colours needs one entry per frame.
    return PaintedBmp(frames * frameWidth, height,
                      [&](int x, int) { return colours[static_cast<size_t>(x / frameWidth)]; });
}

// Frames one above the other, the first at the top, each of one colour.
Bytes StackedBmp(int width, int height, const std::vector<uint32_t>& colours) {
    // Each frame is height / colours.size() rows tall, e.g. 56 / 2 = 28, and row y takes colour y
    // / frameHeight.
    const int frameHeight = height / static_cast<int>(colours.size());
    return PaintedBmp(width, height, [&](int, int y) { return colours[static_cast<size_t>(y / frameHeight)]; });
}

// Each test gets a fresh copy of the skin folder's entries. A read failure stops the test in
// SetUp, before any check runs.
class SkinCheck : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ReadSkinEntries(SkinSource(), ours_, error)) << error;
    }
    std::vector<SkinEntryBytes> ours_;
};

// Each finding for our skin must be a note; any warning or error fails the test.
TEST_F(SkinCheck, OurSkinHasNoErrorsOrWarnings) {
    for (const SkinFinding& f : CheckSkin(ours_)) {
        EXPECT_EQ(f.level, SkinFindingLevel::Note) << FindingLine(f);
    }
}

// The packed LunaMetallic.skin in the same folder must yield the same finding lines, in the same
// order, as the loose files.
TEST_F(SkinCheck, StoredSkinAndFolderAgree) {
    std::vector<SkinEntryBytes> stored;
    std::string error;
    ASSERT_TRUE(ReadSkinEntries(SkinSource() / "LunaMetallic.skin", stored, error)) << error;
    EXPECT_EQ(Lines(CheckSkin(stored)), Lines(CheckSkin(ours_)));
}

// Changes one entry's bytes, or the INI text by replacing one line.
using Fault = std::function<void(std::vector<SkinEntryBytes>&)>;

// Replaces the bytes of every entry with that name; an unknown name changes nothing.
Fault ReplaceEntry(const std::string& name, Bytes bytes) {
    return [=](std::vector<SkinEntryBytes>& entries) {
        for (auto& e : entries) {
            if (e.first == name) e.second = bytes;
        }
    };
}

// Carriage returns are removed first, and the search wraps the line in newlines so that only whole
// lines match, including runs of two lines joined by \n. The first match is replaced, and the text
// is stored back with bare LF ends.
Fault EditIni(const std::string& line, const std::string& replacement) {
    return [=](std::vector<SkinEntryBytes>& entries) {
        for (auto& e : entries) {
            if (e.first != "luna-metallic.ini") continue;
            std::string text;
            for (uint8_t c : e.second) {
                if (c != '\r') text += static_cast<char>(c);
            }
            const size_t at = text.find("\n" + line + "\n");
            // A failed ASSERT here returns only from the lambda, but it still fails the test and
            // names the line that was not found.
            ASSERT_NE(at, std::string::npos) << line;
            // Adding 1 skips the leading newline, so only the line itself is replaced.
            text.replace(at + 1, line.size(), replacement);
            e.second.assign(text.begin(), text.end());
        }
    };
}

// Removes every entry with that name, so the checker sees the skin without it.
Fault DropEntry(const std::string& name) {
    return [=](std::vector<SkinEntryBytes>& entries) {
        std::erase_if(entries, [&](const SkinEntryBytes& e) { return e.first == name; });
    };
}

// line is the start of a finding the checker must emit; nullptr means the fault may produce notes
// only.
struct BrokenSkin {
    const char* what;
    Fault fault;
    const char* line;
};

// Each row breaks one thing in a copy of our skin. The expected text is matched as a prefix, so a
// message may go on after it, as the CheckButtonFrame note does.
const BrokenSkin kBroken[] = {
    {"image key names a missing entry", EditIni("Bitmap=buttons.bmp", "Bitmap=knobs.bmp"),
     "error: [Buttons] Bitmap: no entry knobs.bmp in the skin"},
    {"image key without the .bmp extension", EditIni("Image=header.bmp", "Image=header.BMP"),
     "error: [Headerbar] Image = header.BMP: names no .bmp entry (the extension is compared exactly, in lower "
     "case)"},
    {"entry left out of the archive", DropEntry("menuitem.bmp"), "error: [MenuItem] Image: no entry menuitem.bmp in the skin"},
    {"strip that does not divide by its frames", ReplaceEntry("buttons.bmp", Bmp(121, 24, kMagenta)),
     "error: [Buttons] Bitmap: buttons.bmp is 121 pixels wide, which does not divide into 5 frames"},
    {"stacked strip that does not divide", ReplaceEntry("frametop.bmp", Bmp(56, 57, kMagenta)),
     "error: [Personality] Top: frametop.bmp is 57 pixels high, which does not divide into 2 frames"},
    {"frame count below one", EditIni("Image=progresschunk.bmp\nFrame=1", "Image=progresschunk.bmp\nFrame=0"),
     "error: [Progress.Chunk] Image: frame count 0 is below 1"},
    {"margins wider than a frame", EditIni("Bitmap=buttons.bmp\nLeftWidth=4", "Bitmap=buttons.bmp\nLeftWidth=24"),
     "error: [Buttons] Bitmap: left and right margins (24 + 4) do not fit a frame 24 pixels wide"},
    {"margins taller than a frame", EditIni("LeftTopHeight=29", "LeftTopHeight=290"),
     "error: [Personality] Left: top and bottom margins (290 + 4) do not fit a frame"},
    {"frame piece not named", EditIni("Right=frameright.bmp", "Rite=frameright.bmp"),
     "error: [Personality] Right not given: the window has no right frame piece"},
    {"transparent image without magenta corners", ReplaceEntry("mincaption.bmp", Bmp(40, 8, 0)), nullptr},
    {"Trans set but corners not magenta", ReplaceEntry("frameleft.bmp", Bmp(8, 40, 0x808080)),
     "warning: [Personality] LeftTrans = 1, but no corner of frameleft.bmp is magenta (255 0 255): nothing is keyed out"},
    {"entry that is no bitmap", ReplaceEntry("header.bmp", Bytes{'h', 'i'}),
     "error: [Headerbar] Image: header.bmp is no bitmap file the engine can load"},
    {"element section missing", EditIni("[StatusBarEdges]", "[StatusBar]"),
     "warning: [StatusBarEdges] Image not given: StatusBar keeps the system look"},
    {"no definition text", DropEntry("luna-metallic.ini"), "error: no .ini entry: the skin has no definition text"},
    {"key left out, default stated", EditIni("LeftFrame=2", "; LeftFrame=2"), "note: [Personality] LeftFrame not given: the engine takes 1"},
    // Every key the engine's readers ask for is told with its default when left out.
    {"colour left out", EditIni("ButtonFace=224 226 231", "; ButtonFace"),
     "note: [Colours] ButtonFace not given: the engine takes the system's BtnFace colour"},
    {"font height left out", EditIni("FontHeight=14", "; FontHeight"), "note: [Fonts] FontHeight not given: the engine takes 14"},
    {"caption button layout key left out", EditIni("XCoord=27", "; XCoord"),
     "note: [Button0] Xcoord not given: the engine takes 0"},
    {"caption button visibility left out", EditIni("Visibility=0\nframe=4\nButtonImage=closebutton.bmp",
                                                   "frame=4\nButtonImage=closebutton.bmp"),
     "note: [Button0] Visibility not given: the engine takes 0"},
    {"element key left out", EditIni("Image=header.bmp\nFrame=4\nLeftWidth=3", "Image=header.bmp\nFrame=4"),
     "note: [Headerbar] LeftWidth not given: the engine takes 0"},
    {"element frame count left out", EditIni("FrameCount=3", "; FrameCount=3"),
     "note: [HorzScrollThumb] FrameCount not given: the engine takes 3"},
    {"side border transparency left out", EditIni("LeftTrans=1", "; LeftTrans=1"),
     "note: [Personality] LeftTrans not given: the engine takes 1 (magenta is keyed out)"},
    {"glyph frame count left out", EditIni("CheckButtonFrame=12", "; CheckButtonFrame=12"),
     "note: [Buttons] CheckButtonFrame not given: the engine takes 0 (frames of 13 pixels"},
    {"key that is no number", EditIni("FontHeight=14", "FontHeight=big"),
     "warning: [Fonts] FontHeight = big is no number: the engine takes 14"},
    // Each frame of a strip is keyed out on its own.
    {"one frame of a strip without magenta corners", ReplaceEntry("buttons.bmp", FramesBmp(5, 24, 24, {kMagenta, kMagenta, 0x808080, kMagenta, kMagenta})),
     "note: [Buttons] Trans = 1, but frame 3 of 5 in buttons.bmp has no magenta (255 0 255) corner"},
    {"frames of a stacked strip without magenta corners", ReplaceEntry("frametop.bmp", StackedBmp(56, 56, {kMagenta, 0x808080})),
     "note: [Personality] TopTrans = 1, but frame 2 of 2 in frametop.bmp has no magenta (255 0 255) corner"},
    {"every frame without magenta corners", ReplaceEntry("buttons.bmp", Bmp(120, 24, 0x808080)),
     "warning: [Buttons] Trans = 1, but no corner of buttons.bmp is magenta (255 0 255): nothing is keyed out"},
};

// Works on a copy, so each fault starts from the untouched skin.
TEST_F(SkinCheck, EachFaultIsCaughtWithItsMessage) {
    for (const BrokenSkin& broken : kBroken) {
        SCOPED_TRACE(broken.what);
        std::vector<SkinEntryBytes> entries = ours_;
        broken.fault(entries);
        const std::vector<std::string> lines = Lines(CheckSkin(entries));
        if (!broken.line) {
            // Not every odd image is a fault: a caption band is not keyed out.
            for (const std::string& l : lines) EXPECT_EQ(l.rfind("note: ", 0), 0u) << l;
            continue;
        }
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(broken.line, 0) == 0;
        });
        EXPECT_TRUE(found) << "wanted: " << broken.line << "\ngot:\n" << testing::PrintToString(lines);
        // HasErrors must be true exactly when the expected finding is an error, so a warning or
        // note alone must not make it true.
        EXPECT_EQ(HasErrors(CheckSkin(entries)), std::string(broken.line).rfind("error: ", 0) == 0);
    }
}

// A 3 by 2 picture has 12-byte rows. Byte 54 + 2 is the red byte of the first pixel in the first
// stored row, which is the bottom row, so Pixel(0, 1), counting from the top, sees it.
TEST(BmpPixels, ReadsSizeAndPixelsAndRefusesDamage) {
    Bytes bmp = Bmp(3, 2, 0x123456);
    bmp[54 + 2] = 0xFF;  // bottom row, first pixel's red: that is the lower-left pixel
    const auto parsed = BmpPixels::Parse(bmp);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Width(), 3);
    EXPECT_EQ(parsed->Height(), 2);
    EXPECT_EQ(parsed->Pixel(0, 1), 0x1234FFu);
    EXPECT_EQ(parsed->Pixel(2, 0), 0x123456u);
    // A pixel outside the picture reads as 0.
    EXPECT_EQ(parsed->Pixel(3, 0), 0u);
    // Rows that run past the end: the engine would not load it either.
    EXPECT_FALSE(BmpPixels::Parse(Bytes(bmp.begin(), bmp.end() - 4)));
    // Three bytes cannot hold the header.
    EXPECT_FALSE(BmpPixels::Parse(Bytes{'B', 'M', 0}));
}

} // namespace
} // namespace qm
