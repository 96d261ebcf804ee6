// The skin build on small skins made for one rule each: caption-button frames
// from the image's shape, the MDI strip's columns, defaults, clamps, the
// fallbacks, and skins that cannot be used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

using test::Bmp24;
using test::IniEntry;
using test::PackSkin;

// Column c of a picture painted in a colour of its own, so a cut can be told apart.
COLORREF ColumnColour(int x) { return RGB(x * 2, 255 - x * 2, 100); }

class SkinBuildCases : public testing::Test {
protected:
    // Each call loads a new skin into the same data_ and returns the same objects reference. The
    // reload test relies on that reference seeing every new build. EXPECT rather than ASSERT lets
    // the caller go on.
    const TSkinObjects& Load(const std::vector<SkinArchiveEntry>& entries) {
        loaded_ = test::LoadPacked(data_, PackSkin(entries));
        EXPECT_TRUE(loaded_);
        return SkinObjects(data_);
    }

    test::SkinEngineScope engine_;
    TSkinData data_{nullptr};
    bool loaded_ = false;
};

TEST_F(SkinBuildCases, MdiStripOf120PixelsGivesColumnsOf10) {
    // ColumnColour gives each column of the 120-wide strip its own colour, so each button's cut
    // can be located.
    const TSkinObjects& s = Load({{"mdi.bmp", Bmp24(120, 14, [](int x, int) { return ColumnColour(x); })},
                                  IniEntry("[MDICONTROLS]\nImage=mdi.bmp\n")});
    ASSERT_EQ(s.SysButtons.size(), 3u) << "only the three MDI buttons";
    // The X coordinates of the three MDI buttons are expected to step down from 42 by 14 each.
    const int xCoords[] = {42, 28, 14};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("MDI button " + std::to_string(i));
        // Each button gets 120 / 3 = 40 columns, of Frame 4, so 10 columns per frame. Button i
        // starts at column 40 * i, so its pixel (0, 0) is ColumnColour(40 * i).
        const TDataSkinSysButton& b = *s.SysButtons[static_cast<size_t>(i)];
        EXPECT_EQ(b.Action, 7 + i);
        EXPECT_EQ(b.Frame, 4);
        EXPECT_EQ(b.XCoord, xCoords[i]);
        ASSERT_EQ(b.Bitmap.Width(), 40);
        EXPECT_EQ(b.Bitmap.Height(), 14);
        EXPECT_EQ(b.Bitmap.Pixel(0, 0), ColumnColour(40 * i));
        EXPECT_EQ(b.Bitmap.Pixel(39, 13), ColumnColour(40 * i + 39));
    }
}

TEST_F(SkinBuildCases, CaptionButtonFramesFromTheImageShape) {
    struct Row {
        const char* context;
        int width, height;
        const char* keys;
        int frame;
        bool image;
    };
    // Without a frame key, the frame count follows width / height. 57 / 19 = 3 gives 3, 114 / 19 =
    // 6 gives 6, 72 / 19 ≈ 3.79 still gives 3, and 73 / 19 ≈ 3.84 gives 6.
    const Row rows[] = {
        {"57 x 19, ratio 3", 57, 19, "Action=0", 3, true},
        {"114 x 19, ratio 6", 114, 19, "Action=0", 6, true},
        {"72 x 19, ratio 3.79", 72, 19, "Action=0", 3, true},
        {"73 x 19, ratio 3.84", 73, 19, "Action=0", 6, true},
        {"a frame key wins", 57, 19, "Action=0\nframe=4", 4, true},
        {"negative action: 6", 57, 19, "Action=-2", 6, true},
        {"Action 3 loses its image", 57, 19, "Action=3", 3, false},
        {"Action 11 loses its image", 114, 19, "Action=11", 6, false},
        {"Action 3 with a frame key keeps it", 57, 19, "Action=3\nframe=3", 3, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        const TSkinObjects& s =
            Load({{"b.bmp", Bmp24(row.width, row.height, [](int, int) { return RGB(1, 2, 3); })},
                  IniEntry(std::string("[Button0]\nButtonImage=b.bmp\n") + row.keys + "\n")});
        // There are four buttons: Button0 plus the three MDI buttons every skin gets.
        ASSERT_EQ(s.SysButtons.size(), 4u);
        EXPECT_EQ(s.SysButtons[0]->Frame, row.frame);
        EXPECT_EQ(!s.SysButtons[0]->Bitmap.Empty(), row.image);
    }
}

TEST_F(SkinBuildCases, AReloadMakesEveryElementAnewFromTheNewSkin) {
    const auto filled = [](COLORREF colour) { return [colour](int, int) { return colour; }; };
    // The first skin: its progress image is made (asked for), its menu item
    // image never is.
    const TSkinObjects& s = Load({{"p.bmp", Bmp24(20, 16, filled(RGB(200, 0, 0)))},
                                  {"m.bmp", Bmp24(40, 20, filled(RGB(0, 200, 0)))},
                                  IniEntry("[Progress]\nBitmap=p.bmp\n[MenuItem]\nImage=m.bmp\n")});
    // The first skin has a progress object from the red 20-wide image.
    ASSERT_NE(s.Progress(), nullptr);
    EXPECT_EQ(s.Progress()->Bitmap.Width(), 20);
    // The second skin gives another progress image and no menu item.
    Load({{"p.bmp", Bmp24(30, 16, filled(RGB(0, 0, 200)))}, IniEntry("[Progress]\nBitmap=p.bmp\n")});
    ASSERT_NE(s.Progress(), nullptr);
    EXPECT_EQ(s.Progress()->Bitmap.Width(), 30) << "made again from the new skin";
    EXPECT_EQ(s.Progress()->Bitmap.Pixel(1, 1), RGB(0, 0, 200));
    EXPECT_EQ(s.MenuItem(), nullptr) << "not made from the old skin";
    // A third skin without either.
    Load({IniEntry("[Colours]\nButtonFace=224 223 227\n")});
    EXPECT_EQ(s.Progress(), nullptr);
    EXPECT_EQ(s.MenuItem(), nullptr);
}

TEST_F(SkinBuildCases, DefaultsOfASkinThatGivesAlmostNothing) {
    const TSkinObjects& s = Load({IniEntry("[Colours]\nButtonFace=224 223 227\n")});
    // ButtonFace 224 223 227 is stored as COLORREF 0x00BBGGRR: 227 = E3, 223 = DF, 224 = E0, which
    // gives 0xE3DFE0.
    EXPECT_EQ(s.Colours.value[ciButtonFace], 0xE3DFE0u);
    EXPECT_TRUE(s.Colours.given[ciButtonFace]);
    EXPECT_EQ(s.Colours.value[ciMenubar], 0xE3DFE0u) << "Menubar defaults to the ButtonFace read";
    EXPECT_FALSE(s.Colours.given[ciMenubar]);
    // The stored value is SystemColour(COLOR_WINDOWTEXT), while Colour() gives the current
    // GetSysColor result for it.
    EXPECT_EQ(s.Colours.value[ciWindowText], SystemColour(COLOR_WINDOWTEXT));
    EXPECT_EQ(s.Colour(ciWindowText), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(s.Colours.value[ciTitleTextNoActive], SystemColour(COLOR_INACTIVECAPTIONTEXT));
    EXPECT_EQ(s.Colours.value[ciButtonDkShadow], SystemColour(COLOR_3DDKSHADOW));
    // Slots whose sections are missing stay empty: the standard look.
    EXPECT_EQ(s.Progress(), nullptr);
    EXPECT_EQ(s.ComboButton(), nullptr);
    EXPECT_EQ(s.ComboxArrow(), nullptr);
    EXPECT_EQ(s.ScrollbarArrow(), nullptr);
    EXPECT_EQ(s.MenuBar(), nullptr);
    // Even without a [Buttons] section, the Button and BorderTop objects exist, with empty bitmaps
    // and default frame, tile and trans values.
    EXPECT_TRUE(s.Button->Bitmap.Empty());
    EXPECT_EQ(s.Button->Frame, 5);
    EXPECT_EQ(s.Button->RadioButtonFrame, 4) << "no radio image: at least 4";
    EXPECT_TRUE(s.BorderTop->Bitmap.Empty());
    EXPECT_EQ(s.BorderTop->Frame, 1);
    EXPECT_EQ(s.BorderTop->Tile, 1);
    EXPECT_EQ(s.BorderTop->Trans, 1);
    EXPECT_EQ(s.Title->FontHeight, 14);
    EXPECT_EQ(s.Title->ActiveTextColour, kNoTitleColour);
    // No top border: the tool-bar colour is ButtonFace.
    EXPECT_EQ(s.Colours.value[ciToolbarColour], 0xE3DFE0u);
    // The built-in track pictures.
    ASSERT_NE(s.Track(), nullptr);
    EXPECT_EQ(s.Track()->Bitmap.Width(), 16);
    EXPECT_EQ(s.Track()->Bitmap.Height(), 4);
    EXPECT_EQ(s.Track()->LeftWidth, 3);
    EXPECT_EQ(s.Track()->Frame, 1);
    // Three MDI buttons without a picture.
    ASSERT_EQ(s.SysButtons.size(), 3u);
    EXPECT_TRUE(s.SysButtons[0]->Bitmap.Empty());
}

TEST_F(SkinBuildCases, ImageNamesThatNameNoImage) {
    const auto red = Bmp24(4, 4, [](int, int) { return RGB(255, 0, 0); });
    const TSkinObjects& s = Load({{"a.bmp", red},
                                  {"c.BMP", red},
                                  IniEntry("[Headerbar]\nImage=a.bmp\n"          // sound
                                           "[MenuItem]\nImage=c.BMP\n"           // extension compared exactly
                                           "[MenuBackground]\nImage=missing.bmp\n"
                                           "[Scrollbar]\nImage=..\\skins\\a.bmp\n"  // only the file name counts
                                           "[StatusBarEdges]\nImage=a.png\n")});
    // a.bmp matches exactly, so Header gets the 4-wide image and, having no frames key, 5 frames.
    ASSERT_NE(s.Header(), nullptr);
    EXPECT_EQ(s.Header()->Bitmap.Width(), 4);
    EXPECT_EQ(s.Header()->Frame, 5) << "Headerbar without frames gets 5";
    ASSERT_NE(s.MenuItem(), nullptr) << "the section names an image, so the object exists";
    // c.BMP is named as c.BMP but the match fails, so the object exists with an empty bitmap.
    // missing.bmp and a.png give the same empty result.
    EXPECT_TRUE(s.MenuItem()->Bitmap.Empty());
    ASSERT_NE(s.MenuBackground(), nullptr);
    EXPECT_TRUE(s.MenuBackground()->Bitmap.Empty());
    ASSERT_NE(s.ScrollbarArrow(), nullptr);
    // The path part of ..\skins\a.bmp is dropped, so the name resolves to a.bmp.
    EXPECT_EQ(s.ScrollbarArrow()->Bitmap.Width(), 4);
    ASSERT_NE(s.StatusBar(), nullptr);
    EXPECT_TRUE(s.StatusBar()->Bitmap.Empty());
}

TEST_F(SkinBuildCases, ClampsOfTheReaders) {
    const auto img = Bmp24(16, 16, [](int, int) { return RGB(9, 9, 9); });
    const TSkinObjects& s = Load({{"i.bmp", img},
                                  IniEntry("[Tab.Pane]\nImage=i.bmp\nLeftWidth=9\nTopHeight=2\nRightWidth=5\n"
                                           "BottomHeight=4\nTile=2\n"
                                           "[Progress]\nBitmap=i.bmp\nStyle=0\nTile=7\n"
                                           "[Buttons]\nTile=3\nRadioButton=i.bmp\n"
                                           "[Personality]\nTop=i.bmp\nTopStretch=5\nmenuBar=i.bmp\nTileMenu=4\n")});
    ASSERT_NE(s.TabPane(), nullptr);
    // On this 16 by 16 image, LeftWidth 9 and RightWidth 5 both end up 4, while TopHeight 2 and
    // BottomHeight 4 are kept.
    EXPECT_EQ(s.TabPane()->LeftWidth, 4);
    EXPECT_EQ(s.TabPane()->TopHeight, 2);
    EXPECT_EQ(s.TabPane()->RightWidth, 4);
    EXPECT_EQ(s.TabPane()->BottomHeight, 4);
    EXPECT_EQ(s.TabPane()->Tile, 0) << "a generic tile flag above 1 is 0";
    ASSERT_NE(s.Progress(), nullptr);
    // Tile values above 1 become 0 for most readers, but become 1 for Progress and for the Top
    // (TopStretch 5) and menuBar (TileMenu 4) entries.
    EXPECT_EQ(s.Progress()->Tile, 1) << "a progress tile flag above 1 is 1";
    EXPECT_EQ(s.Progress()->Frame, 2) << "Style 0: two frames";
    EXPECT_EQ(s.Button->Tile, 0);
    // RadioButton frames are width / height = 16 / 16 = 1, raised to the minimum of 4.
    EXPECT_EQ(s.Button->RadioButtonFrame, 4) << "16 / 16 = 1, at least 4";
    EXPECT_EQ(s.BorderTop->Tile, 1);
    ASSERT_NE(s.MenuBar(), nullptr);
    EXPECT_EQ(s.MenuBar()->Tile, 1);
    EXPECT_EQ(s.MenuBar()->Frame, 2);
}

TEST_F(SkinBuildCases, ComboArrowWithoutSunkEdgeIsTheButtonOnButtonFace) {
    // Two frames: magenta left half, a blue right half.
    const auto button = Bmp24(20, 8, [](int x, int) { return x < 10 ? RGB(255, 0, 255) : RGB(0, 0, 200); });
    const TSkinObjects& s =
        Load({{"cb.bmp", button}, IniEntry("[Colours]\nButtonFace=10 20 30\n[ComboButton]\nImage=cb.bmp\n")});
    ASSERT_NE(s.ComboxArrow(), nullptr);
    EXPECT_EQ(s.ComboxArrow()->Frame, 4) << "the combo button's frame count";
    // In the arrow picture, the magenta left frame is replaced by ButtonFace (10, 20, 30), and the
    // blue right frame stays.
    EXPECT_EQ(s.ComboxArrow()->Bitmap.Pixel(3, 3), RGB(10, 20, 30));
    EXPECT_EQ(s.ComboxArrow()->Bitmap.Pixel(13, 3), RGB(0, 0, 200));
    // The combo button keeps its own picture and has its mirror as Bitmap2.
    EXPECT_EQ(s.ComboButton()->Bitmap.Pixel(3, 3), RGB(255, 0, 255));
    // Bitmap2 is the mirror image: x = 3 comes from source column 20 - 1 - 3 = 16, which is blue.
    EXPECT_EQ(s.ComboButton()->Bitmap2.Pixel(3, 3), RGB(0, 0, 200));
    EXPECT_NE(s.ComboButton()->Style, 2);
}

TEST_F(SkinBuildCases, ColourSectionsAndCustomColours) {
    const TSkinObjects& s = Load({IniEntry("[ColourA]\ncolor=1 2 3\n[Colours]\nMenu=9 9 9\n[colourb]\nx=1\n"
                                           "[Customcolors]\nColor0=200 100 50\nColor9=1 1 1\n")});
    // [ColourA] and [colourb] each add one colour; [Colours] does not. colourb has no color key,
    // so it gets the system window-text colour.
    ASSERT_EQ(s.ColourList.size(), 2u);
    EXPECT_EQ(s.ColourList[0], RGB(1, 2, 3));
    EXPECT_EQ(s.ColourList[1], SystemColour(COLOR_WINDOWTEXT));
    EXPECT_EQ(s.CustomColors[0], RGB(200, 100, 50));
    // Custom colours not given, such as index 5, default to white. Indices 0 and 9 take the values
    // read.
    EXPECT_EQ(s.CustomColors[5], RGB(255, 255, 255));
    EXPECT_EQ(s.CustomColors[9], RGB(1, 1, 1));
}

// Skins that cannot be used: the user is told once, the component stays not
// ready (so nothing is skinned with it), and what it held before stays.
TEST_F(SkinBuildCases, ASkinThatCannotBeReadLeavesThePreviousOne) {
    ASSERT_TRUE(test::LoadPacked(data_, test::LunaMetallicSkin()));
    ASSERT_EQ(SkinObjects(data_).SkinName, "LunaMetallic");

    std::vector<uint8_t> cut = test::LunaMetallicSkin();
    // Half of a good archive is kept, to make a truncated stream.
    cut.resize(cut.size() / 2);
    std::vector<uint8_t> archive = WriteSkinArchive({IniEntry("[TitlebarSkin]\nSkinName=Other\n")});
    archive[0] = 0x10;  // format number 10000
    archive[1] = 0x27;
    // A valid archive with a changed format number is packed, so the only problem is its format.
    const std::vector<uint8_t> older = PackLzhStream(archive);
    struct Row {
        const char* context;
        std::vector<uint8_t> bytes;
    };
    const Row rows[] = {
        {"empty stream", {}},
        {"four zero bytes", {0, 0, 0, 0}},
        {"cut in half", cut},
        {"an older format", older},
        {"noise", std::vector<uint8_t>(5000, 0xA5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        // Messages are cleared for each row, so each failed load must report exactly once.
        engine_.messages.clear();
        EXPECT_FALSE(test::LoadPacked(data_, row.bytes));
        EXPECT_TRUE(data_.NotReady());
        ASSERT_EQ(engine_.messages.size(), 1u);
        EXPECT_EQ(engine_.messages[0], "This is Older Skin File\rPlease update to new version !");
        // The previous skin's name and its 120-wide button picture survive each failed load.
        EXPECT_EQ(SkinObjects(data_).SkinName, "LunaMetallic");
        EXPECT_EQ(SkinObjects(data_).Button->Bitmap.Width(), 120);
    }
}

TEST_F(SkinBuildCases, AnArchiveWithoutIniTextGivesTheStandardLook) {
    // The archive holds a bitmap but no INI text. It loads and is ready, with no message, but
    // every element has the standard look and the name is empty.
    const TSkinObjects& s = Load({{"a.bmp", Bmp24(2, 2, [](int, int) { return RGB(0, 0, 0); })}});
    EXPECT_FALSE(data_.NotReady());
    EXPECT_TRUE(engine_.messages.empty());
    EXPECT_TRUE(s.Button->Bitmap.Empty());
    EXPECT_EQ(s.SkinName, "");
}

} // namespace
} // namespace qm
