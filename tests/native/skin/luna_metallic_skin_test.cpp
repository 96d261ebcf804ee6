// The stored skin LunaMetallic as committed: its archive layout, that it is
// built from the committed sources, and that its INI text gives every section
// and frame count that the skin build reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "skin/lzh.h"
#include "skin/quick_ini.h"
#include "skin/skin_reader.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// QM_TEST_DATA comes from the build. The skin sources sit two levels up from it, under
// resources/skin.
fs::path SkinSource() { return fs::path(QM_TEST_DATA).parent_path().parent_path() / "resources" / "skin"; }

// A file that cannot be opened reads as an empty vector, which SetUp's first assertion catches.
Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SkinLunaMetallic : public testing::Test {
protected:
    // Each test gets a freshly loaded archive and the INI text of the first entry whose name
    // contains ".ini".
    void SetUp() override {
        packed_ = ReadAll(SkinSource() / "LunaMetallic.skin");
        ASSERT_FALSE(packed_.empty());
        // ErrorDetail is printed only when loading fails, to show why.
        ASSERT_TRUE(reader_.LoadSkin(packed_)) << reader_.ErrorDetail();
        Bytes text;
        reader_.ExtractEntryContaining(".ini", text);
        ini_.LoadFromBytes(text);
    }

    struct BitmapInfo {
        int width = 0, height = 0, bits = 0;
    };
    // Width, height and bit count are read from a BMP's headers: the 14-byte file header plus the
    // 40-byte info header, hence the 54-byte minimum. Anything else reads as all zeros.
    BitmapInfo Bitmap(const std::string& name) const {
        Bytes b;
        reader_.ExtractEntry(name, b);
        BitmapInfo info;
        if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return info;
        // Assembles n bytes, least significant first, as BMP headers store them.
        auto le = [&](size_t at, int n) {
            uint32_t v = 0;
            for (int i = 0; i < n; i++) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
            return v;
        };
        info.width = static_cast<int>(le(18, 4));
        info.height = static_cast<int>(le(22, 4));
        // The bit count is a 2-byte field, unlike the 4-byte width and height.
        info.bits = static_cast<int>(le(28, 2));
        return info;
    }

    Bytes packed_;
    TSkinReader reader_;
    TQuickIni ini_;
};

TEST_F(SkinLunaMetallic, ArchiveLayout) {
    EXPECT_EQ(reader_.Header().format, 40000);
    EXPECT_EQ(reader_.Header().nameTableLength, 557);
    // The archive's name order, which Names() must return exactly.
    const std::vector<std::string> order = {
        "buttons.bmp",        "checkbox.bmp",        "radiobutton.bmp",     "progress.bmp",      "progresschunk.bmp",
        "tab.bmp",            "tabsheet.bmp",        "comboboxbtn.bmp",     "statusbar.bmp",     "header.bmp",
        "scrollbararrow.bmp", "scrollbarhthumb.bmp", "scrollbarvthumb.bmp", "scrollbarhbar.bmp", "scrollbarvbar.bmp",
        "menubackground.bmp", "menuitem.bmp",        "extraimages.bmp",     "trackthumbh.bmp",   "trackbot.bmp",
        "mdibutton.bmp",      "spin.bmp",            "spinarrow.bmp",       "spinh.bmp",         "spinharrow.bmp",
        "closebutton.bmp",    "maxbutton.bmp",       "minbutton.bmp",       "restrorebutton.bmp", "frameleft.bmp",
        "frameright.bmp",     "frametop.bmp",        "framebottom.bmp",     "mincaption.bmp",    "luna-metallic.ini"};
    EXPECT_EQ(reader_.Names(), order);

    // The stream is consumed to its last byte and declares what it holds.
    const LzhStreamResult r = UnpackLzhStream(packed_);
    // The packed stream begins with a 4-byte size. The decoder must read every byte after it and
    // no more.
    EXPECT_EQ(r.stats.bytesRead, packed_.size() - 4);
    EXPECT_EQ(static_cast<size_t>(r.declaredSize), reader_.UnpackedSize());
    SkinArchive parsed;
    ASSERT_EQ(ParseSkinArchive(r.data, parsed), SkinArchiveError::None);
    EXPECT_EQ(parsed.dataStart, 793u);

    // Every entry must equal its source file byte for byte, so any edited drawing or INI fails
    // until the skin is repacked.
    for (const std::string& name : order) {
        SCOPED_TRACE(name);
        // Built from the committed sources: a changed drawing needs a repack.
        Bytes entry;
        reader_.ExtractEntry(name, entry);
        EXPECT_EQ(entry, ReadAll(SkinSource() / name));
        if (name.ends_with(".bmp")) {
            // Every bitmap in this skin is 24 bits per pixel.
            EXPECT_EQ(Bitmap(name).bits, 24);
        }
    }
}

TEST_F(SkinLunaMetallic, SectionsAndFrameCounts) {
    // (section, image key, frames the strip must divide into, side by side?)
    const struct {
        const char* section;
        const char* key;
        int frames;
        bool sideBySide;
    } rows[] = {
        {"Buttons", "Bitmap", 5, true},           {"Buttons", "CheckButton", 12, true},
        {"Buttons", "RadioButton", 8, true},      {"Personality", "Left", 2, true},
        {"Personality", "Right", 2, true},        {"Personality", "Top", 2, false},
        {"Personality", "Bottom", 2, false},      {"Personality", "TextBack", 2, false},
        {"Personality", "menuBar", 2, false},     {"Progress", "Bitmap", 1, true},
        {"Progress.Chunk", "Image", 1, true},     {"Tabs", "Image", 5, true},
        {"Tab.Pane", "Image", 1, true},           {"StatusBarEdges", "Image", 3, true},
        {"ComboButton", "Image", 4, true},        {"SunkEdge", "Image", 4, true},
        {"ExtraImages", "Image", 5, true},        {"Headerbar", "Image", 4, true},
        {"MenuItem", "Image", 5, true},           {"MenuBackground", "Image", 1, true},
        {"Scrollbar", "Image", 23, true},         {"HorzScroll", "Image", 4, true},
        {"VertScroll", "Image", 4, true},         {"HorzScrollThumb", "Image", 3, true},
        {"VertScrollThumb", "Image", 3, true},    {"Trackbar.ThumbHorz", "Image", 5, true},
        {"Trackbar.ThumbVert", "Image", 5, true}, {"Trackbar.ThumbLeft", "Image", 5, true},
        {"Trackbar.ThumbRight", "Image", 5, true}, {"Trackbar.ThumbUp", "Image", 5, true},
        {"Trackbar.ThumbDown", "Image", 5, true}, {"UpDown.Horz", "Image", 8, true},
        {"UpDown.Horz", "GlyphImage", 8, true},   {"UpDown.Vert", "Image", 8, true},
        {"UpDown.Vert", "GlyphImage", 8, true},   {"GroupBox", "Image", 1, true},
        {"GroupBoxEdge", "Image", 2, true},       {"ToolBars", "Image", 5, true},
        {"MDICONTROLS", "Image", 12, true},       {"Button0", "ButtonImage", 4, true},
        {"Button1", "ButtonImage", 4, true},      {"Button2", "ButtonImage", 4, true},
        {"Button3", "ButtonImage", 4, true},
    };
    // Each image must split into whole frames along its strip. Side-by-side strips are checked by
    // width and stacked strips by height, so a drawing one pixel off fails here.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.section) + " " + r.key);
        const std::string image = ini_.ReadString(r.section, r.key, "");
        // An image key that is missing or names a non-bitmap stops this row before Bitmap is
        // called.
        ASSERT_TRUE(image.ends_with(".bmp"));
        const auto info = Bitmap(image);
        ASSERT_GT(info.width, 0);
        EXPECT_EQ((r.sideBySide ? info.width : info.height) % r.frames, 0);
    }
    EXPECT_EQ(ini_.ReadInteger("HorzScrollThumb", "FrameCount", 0), 3);
    EXPECT_EQ(ini_.ReadInteger("Buttons", "CheckButtonFrame", 0), 12);
    EXPECT_EQ(ini_.ReadInteger("Buttons", "RadioButtonFrame", 0), 8);
    EXPECT_EQ(ini_.ReadString("TitlebarSkin", "SkinName", ""), "LunaMetallic");
    EXPECT_EQ(ini_.ReadInteger("Fonts", "FontHeight", 0), 14);

    // Frame metrics: caption = top height / frames, borders = width / frames.
    EXPECT_EQ(Bitmap("frametop.bmp").height / 2, 29);
    EXPECT_EQ(Bitmap("frameleft.bmp").width / 2, 4);
    EXPECT_EQ(Bitmap("framebottom.bmp").height / 2, 4);
}

// Caption buttons are the sections named BUTTON plus a suffix, compared in upper case. The control
// sections Button, Buttons, Button.Radio and Button.CheckBox are skipped.
TEST_F(SkinLunaMetallic, CaptionButtons) {
    std::vector<std::string> sections;
    ini_.ReadSections(sections);
    std::vector<std::string> buttons;
    for (const auto& s : sections) {
        std::string upper = s;
        for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        if (upper.rfind("BUTTON", 0) == 0 && upper != "BUTTON" && upper != "BUTTONS" && upper != "BUTTON.RADIO" &&
            upper != "BUTTON.CHECKBOX")
            buttons.push_back(upper);
    }
    // Sections come back in file order, so this also fixes Button0 to Button4 as their order.
    EXPECT_EQ(buttons, (std::vector<std::string>{"BUTTON0", "BUTTON1", "BUTTON2", "BUTTON3", "BUTTON4"}));

    // -9 as the default tells a missing key apart from a stored 0.
    EXPECT_EQ(ini_.ReadInteger("Button1", "Action", -9), 1);
    EXPECT_EQ(ini_.ReadInteger("Button1", "Visibility", -9), 2);
    EXPECT_EQ(ini_.ReadInteger("Button1", "XCoord", -9), 49);
    EXPECT_EQ(ini_.ReadInteger("Button1", "YCoord", -9), 5);
    EXPECT_EQ(ini_.ReadInteger("Button4", "Action", -9), 3);
    // Button4 has no image key, so the default "none" comes back.
    EXPECT_EQ(ini_.ReadString("Button4", "ButtonImage", "none"), "none");
    EXPECT_EQ(ini_.ReadInteger("Button4", "frame", 0), 0) << "no frame key: the build makes it 6";
    EXPECT_EQ(ini_.ReadInteger("Button0", "Action", -9), 0);
    // The MDI button strip must split into 12 frames, the count given for MDICONTROLS.
    EXPECT_EQ(Bitmap("mdibutton.bmp").width % 12, 0);
}

// Each colour string is compared as ParseColourTriple packs it, so the parser's channel order is
// part of the expectation.
TEST_F(SkinLunaMetallic, Colours) {
    const struct {
        const char* key;
        uint32_t value;
    } rows[] = {{"ButtonFace", 0xE7E2E0}, {"Menubar", 0xE7E2E0}, {"Hilight", 0xAC6A42},
                {"HilightText", 0xFFFFFF}, {"TitleTextActive", 0xFFFFFF}, {"WindowText", 0x261C18}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(ParseColourTriple(ini_.ReadString("Colours", r.key, "")), r.value);
    }
}

} // namespace
} // namespace qm
