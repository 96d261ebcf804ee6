// How the skin build reads the INI text: keys, defaults, clamps and the
// rules that depend only on an image's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/skin_build_rules.h"
#include "skin/skin_colours.h"

namespace qm {
namespace {

// This colour goes to each reader as the button text colour. Fields the INI leaves out, such as
// NormalColour2, come back equal to it.
constexpr uint32_t kButtonText = 0x112233;

// Builds an in-memory INI from text, with no file involved.
TQuickIni Ini(const std::string& text) {
    TQuickIni ini;
    ini.LoadFromText(text);
    return ini;
}

// Returns the section names as ReadSections lists them. ReadColourList and ReadCaptionButtons take
// this list and follow its order.
std::vector<std::string> Sections(const TQuickIni& ini) {
    std::vector<std::string> s;
    ini.ReadSections(s);
    return s;
}

// SkinImageEntry keeps the part after the last backslash, slash or drive colon. It returns that
// part only if it ends in ".bmp" in lower case exactly; otherwise, and for an empty value, it
// returns "".
TEST(SkinBuildRules, ImageEntries) {
    const struct {
        const char* value;
        const char* entry;
    } rows[] = {
        {"buttons.bmp", "buttons.bmp"},
        {"C:\\skins\\Buttons.bmp", "Buttons.bmp"},
        {"../skins/a.bmp", "a.bmp"},
        {"d:a.bmp", "a.bmp"},
        {"a.BMP", ""},
        {"a.bmp.png", ""},
        {".bmp", ".bmp"},  // a name that is all extension still ends in it
        {"", ""},
        {"folder\\", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(SkinImageEntry(row.value), row.entry) << row.value;
}

// With nothing given, each listed colour is 0xFF000000 plus the number in its row and is marked
// not given. Indices 9 and 10 have no default and stay 0.
TEST(SkinBuildRules, ColourTableDefaultsAndKeys) {
    const SkinColourTable empty = ReadSkinColours(Ini(""));
    const struct {
        int index;
        int systemColour;
    } defaults[] = {
        {ciWindowText, 8},   {ciTitleTextActive, 9}, {ciTitleTextNoActive, 19}, {ciButtonFace, 15},
        {ciButtonText, 18},  {ciButtonHilight, 20},  {ciButtonlight, 20},       {ciButtonShadow, 16},
        {ciButtonDkShadow, 21}, {ciHilightText, 14}, {ciHilight, 13},           {ciMenubar, 15},
        {ciMenuBarText, 7},  {ciMenuText, 7},        {ciMenu, 4},               {ciScrollbar, 0},
    };
    for (const auto& d : defaults) {
        EXPECT_EQ(empty.value[d.index], 0xFF000000u + d.systemColour) << d.index;
        EXPECT_FALSE(empty.given[d.index]) << d.index;
    }
    EXPECT_EQ(empty.value[9], 0u);
    EXPECT_EQ(empty.value[10], 0u);

    // Channels are read red, green, blue into the low, middle and high bytes: 224 223 227 is E0 DF
    // E3, giving 0xE3DFE0. Commas separate values as well as spaces, and an empty value counts as
    // absent.
    const SkinColourTable t = ReadSkinColours(Ini("[Colours]\nButtonFace=224 223 227\nMenu=\nScrollbar=1,2,3\n"));
    EXPECT_EQ(t.value[ciButtonFace], 0xE3DFE0u);
    EXPECT_TRUE(t.given[ciButtonFace]);
    // Menubar copies the ButtonFace value just read, but its given flag stays false because the
    // INI never names it.
    EXPECT_EQ(t.value[ciMenubar], 0xE3DFE0u) << "Menubar takes the ButtonFace just read";
    EXPECT_FALSE(t.given[ciMenubar]);
    EXPECT_EQ(t.value[ciMenu], 0xFF000004u) << "an empty value is no value";
    EXPECT_EQ(t.value[ciScrollbar], 0x030201u);
}

// ReadColourList takes sections whose names start with "Colour" in any case, leaving out [COLOURS]
// and [MyColour]. [colourX] has no color key and yields the WindowText system colour, so the three
// come from Colour1, colourX and Colourful, in section order.
TEST(SkinBuildRules, ColourListAndCustomColours) {
    const TQuickIni ini = Ini("[Colour1]\ncolor=1 2 3\n[COLOURS]\ncolor=9 9 9\n[colourX]\n[Colourful]\nColor=4 5 6\n"
                              "[MyColour]\ncolor=7 7 7\n[Customcolors]\nColor3=10 20 30\n");
    const std::vector<uint32_t> list = ReadColourList(ini, Sections(ini));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], 0x030201u);
    EXPECT_EQ(list[1], SystemColour(sys_colour::WindowText));
    EXPECT_EQ(list[2], 0x060504u);
    // Color3=10 20 30 fills slot 3 as 0x1E140A. Slots left unset hold white, 0xFFFFFF.
    const auto custom = ReadCustomColours(ini);
    EXPECT_EQ(custom[3], 0x1E140Au);
    EXPECT_EQ(custom[0], 0xFFFFFFu);
}

// Each side reads keys prefixed with its own name. Left puts TopHeight and BotHeight into the top
// and bottom margins, while Top puts them into the left and right widths. Stretch becomes Tile,
// clamped to 1, and Frame and Trans default to 1.
TEST(SkinBuildRules, SideBordersReadTheirOwnKeys) {
    const TQuickIni ini = Ini("[Personality]\nLeft=l.bmp\nLeftTopHeight=29\nLeftBotHeight=4\nLeftFrame=2\n"
                              "LeftStretch=0\nLeftTrans=0\nTop=t.bmp\nTopTopHeight=8\nTopBotHeight=9\nTopStretch=3\n");
    const SkinObjectRecipe left = ReadSideBorder(ini, "Left", kButtonText);
    EXPECT_EQ(left.image, "l.bmp");
    EXPECT_EQ(left.fields.Name, "Left");
    EXPECT_EQ(left.fields.TopHeight, 29);
    EXPECT_EQ(left.fields.BottomHeight, 4);
    EXPECT_EQ(left.fields.LeftWidth, 0);
    EXPECT_EQ(left.fields.Frame, 2);
    EXPECT_EQ(left.fields.Tile, 0);
    EXPECT_EQ(left.fields.Trans, 0);
    const SkinObjectRecipe top = ReadSideBorder(ini, "Top", kButtonText);
    EXPECT_EQ(top.fields.LeftWidth, 8);
    EXPECT_EQ(top.fields.RightWidth, 9);
    EXPECT_EQ(top.fields.TopHeight, 0);
    EXPECT_EQ(top.fields.Tile, 1) << "Stretch above 1 is 1";
    EXPECT_EQ(top.fields.Frame, 1);
    EXPECT_EQ(top.fields.Trans, 1);
    // No Bottom keys exist, so its image is empty and NormalColour2 falls back to the button text
    // colour.
    const SkinObjectRecipe bottom = ReadSideBorder(ini, "Bottom", kButtonText);
    EXPECT_EQ(bottom.image, "");
    EXPECT_EQ(bottom.fields.NormalColour2, kButtonText);
}

// ReadTitle maps TextShift, TextShiftVert and TextRightClip to the left width, top height and
// right width; the font height comes from [Fonts].
TEST(SkinBuildRules, TitleAndPushButtons) {
    const TQuickIni ini = Ini("[Personality]\nTextBack=tb.bmp\nTextShift=26\nTextShiftVert=2\nTextRightClip=76\n"
                              "ActiveTextR=255\nActiveTextG=0\nActiveTextB=300\nInActiveTextR=1\nInActiveTextG=2\n"
                              "[Fonts]\nFontHeight=12\n"
                              "[Buttons]\nBitmap=b.bmp\nCheckButton=c.bmp\nRadioButton=r.bmp\nTile=2\n"
                              "NormalColour=0x10\nMouseOverColour2=1 2 3\n");
    const SkinTitleRecipe title = ReadTitle(ini, kButtonText);
    EXPECT_EQ(title.image, "tb.bmp");
    EXPECT_EQ(title.fields.LeftWidth, 26);
    EXPECT_EQ(title.fields.TopHeight, 2);
    EXPECT_EQ(title.fields.RightWidth, 76);
    EXPECT_EQ(title.fields.BottomHeight, 0);
    EXPECT_EQ(title.title.FontHeight, 12);
    // Each channel is capped at 255 before packing, so 255, 0, 300 gives 0xFF00FF. A colour with
    // any channel key absent becomes kNoTitleColour.
    EXPECT_EQ(title.title.ActiveTextColour, 0xFF00FFu) << "a channel above 255 is 255";
    EXPECT_EQ(title.title.InActiveTextColour, kNoTitleColour) << "blue missing";

    // ReadButtons takes Bitmap, CheckButton and RadioButton as its three images. Here Tile=2 gives
    // 0, hex 0x10 parses as 16, and an absent colour is -1. Each second colour also records
    // whether it was given.
    const SkinButtonRecipe b = ReadButtons(ini, kButtonText);
    EXPECT_EQ(b.image, "b.bmp");
    EXPECT_EQ(b.image2, "c.bmp");
    EXPECT_EQ(b.image3, "r.bmp");
    EXPECT_EQ(b.fields.Tile, 0);
    EXPECT_EQ(b.fields.NormalColour, 16);
    EXPECT_EQ(b.fields.PressedColour, -1);
    EXPECT_FALSE(b.button.NormalColour2Given);
    EXPECT_EQ(b.fields.NormalColour2, kButtonText);
    EXPECT_TRUE(b.button.MouseOverColour2Given);
    EXPECT_EQ(b.fields.MouseOverColour2, 0x030201u);
}

// Each object reader returns an empty result unless its image key is present with a non-empty
// value. The value need not name a .bmp entry, as the Progress case shows.
TEST(SkinBuildRules, ObjectReadersExistOnlyWithAnImage) {
    const TQuickIni ini = Ini("[Tabs]\nImage=tab.bmp\nBorder=edge.bmp\nFrame=7\nStyle=3\nTile=1\n"
                              "[Blank]\nImage=\nFrame=3\n"
                              "[GroupBox]\nImage=g.bmp\nBackgroundLeftShift=5\n"
                              "[Progress]\nBitmap=p.png\nTile=9\n"
                              "[Personality]\nmenuBar=m.bmp\n");
    // ReadBordered reads Border as the second image and ignores Frame. ReadGeneric over the same
    // section takes Frame=7 and no second image.
    const auto tab = ReadBordered(ini, "Tabs", "Border", kButtonText);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->image2, "edge.bmp");
    EXPECT_EQ(tab->fields.Frame, 0) << "the bordered reader has no Frame";
    EXPECT_EQ(tab->fields.Style, 3);
    EXPECT_EQ(tab->fields.Tile, 1);
    const auto generic = ReadGeneric(ini, "Tabs", kButtonText);
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->fields.Frame, 7);
    EXPECT_EQ(generic->image2, "");
    EXPECT_FALSE(ReadGeneric(ini, "Blank", kButtonText));
    EXPECT_FALSE(ReadGeneric(ini, "Missing", kButtonText));
    const auto box = ReadBoxLabel(ini, "GroupBox", kButtonText);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->box.BackgroundLeftShift, 5);
    // Bitmap=p.png gives an empty image, yet the object is still made, and Tile=9 is clamped to 1.
    const auto progress = ReadProgress(ini, kButtonText);
    ASSERT_TRUE(progress) << "a value that is no bitmap name still makes the object";
    EXPECT_EQ(progress->image, "");
    EXPECT_EQ(progress->fields.Tile, 1);
    // The menu bar comes from the menuBar key in [Personality], matched in any case, and gets Tile
    // 1 with side widths of 1.
    const auto menuBar = ReadMenuBar(ini, kButtonText);
    ASSERT_TRUE(menuBar);
    EXPECT_EQ(menuBar->fields.Tile, 1);
    EXPECT_EQ(menuBar->fields.LeftWidth, 1);
    EXPECT_EQ(menuBar->fields.RightWidth, 1);
    EXPECT_FALSE(ReadMenuBar(Ini("[Personality]\n"), kButtonText));
}

// Only sections named Button plus a further name count. Buttons, Button, Button.Radio,
// Button.CheckBox and NotAButton are skipped in any case. buttonHidden, with Action -1 and no
// Visibility, is dropped, while ButtonShown, with Visibility=0, stays. Names come back
// upper-cased, and an unset CombineOp is -1.
TEST(SkinBuildRules, CaptionButtonSections) {
    const TQuickIni ini = Ini("[Buttons]\nAction=0\n[Button]\n[BUTTON.RADIO]\n[Button.CheckBox]\n"
                              "[ButtonA]\nAction=1\nVisibility=2\nXcoord=49\nYcoord=5\nButtonImage=max.bmp\n"
                              "[buttonHidden]\nAction=-1\n"
                              "[ButtonShown]\nAction=-1\nVisibility=0\n"
                              "[ButtonB]\nAction=4\nXcoord=1\nYcoord=1\nCombineOp=2\nframe=5\n"
                              "[NotAButton]\nAction=0\n");
    const auto buttons = ReadCaptionButtons(ini, Sections(ini), kButtonText);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].fields.Name, "BUTTONA");
    EXPECT_EQ(buttons[0].image, "max.bmp");
    EXPECT_EQ(buttons[0].sys.CombineOp, -1);
    EXPECT_EQ(buttons[1].fields.Name, "BUTTONSHOWN");
    EXPECT_EQ(buttons[1].sys.Visibility1, -1) << "Action -1 defaults Visibility1 to -1";
    // ButtonB, with Action 4, ignores its own Xcoord=1 and Ycoord=1 and takes 49 and 5 from
    // ButtonA, whose Action is 1. It keeps its own CombineOp and its lower-case frame key.
    EXPECT_EQ(buttons[2].sys.XCoord, 49) << "Action 4 takes the maximise button's place";
    EXPECT_EQ(buttons[2].sys.YCoord, 5);
    EXPECT_EQ(buttons[2].sys.CombineOp, 2);
    EXPECT_EQ(buttons[2].fields.Frame, 5);
}

// A Frame of 0 is filled from the image's width-to-height ratio: 57/19 = 3 gives 3, 114/19 = 6
// gives 6, and 76/20 = 3.8 still gives 3. With no image or a negative action it becomes 6. The
// result says whether to drop the image, which happens for actions 3 and 11 when no Frame was
// given.
TEST(SkinBuildRules, CaptionButtonFrames) {
    const struct {
        const char* context;
        int frame, action, width, height;
        int wantFrame;
        bool dropsImage;
    } rows[] = {
        {"57 x 19", 0, 0, 57, 19, 3, false},
        {"114 x 19", 0, 0, 114, 19, 6, false},
        {"ratio 3.8 exactly", 0, 0, 76, 20, 3, false},
        {"no image", 0, 0, 0, 0, 6, false},
        {"negative action", 0, -5, 57, 19, 6, false},
        {"action 3", 0, 3, 57, 19, 3, true},
        {"action 11 without image", 0, 11, 0, 0, 6, true},
        {"frame given", 4, 3, 57, 19, 4, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.context);
        SkinObjectFields f;
        f.Frame = row.frame;
        SkinSysButtonFields sys;
        sys.Action = row.action;
        EXPECT_EQ(SettleCaptionButtonFrame(f, sys, row.width, row.height), row.dropsImage);
        EXPECT_EQ(f.Frame, row.wantFrame);
    }
}

// The three MDI buttons take actions 7, 8 and 9, with Align and both visibilities at 100 and 4
// frames each.
TEST(SkinBuildRules, MdiButtons) {
    const auto mdi = MdiCaptionButtons(kButtonText);
    ASSERT_EQ(mdi.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mdi[i].sys.Action, 7 + i);
        EXPECT_EQ(mdi[i].sys.Align, 100);
        EXPECT_EQ(mdi[i].sys.Visibility, 100);
        EXPECT_EQ(mdi[i].sys.Visibility1, 100);
        EXPECT_EQ(mdi[i].fields.Frame, 4);
    }
    // The rows fit a cut of a third of the width rounded down to a multiple of 4 (120 gives 40,
    // 192 gives 64, 11 and -5 give 0), with srcX = index × cut and xCoord = (3 − index) × (cut / 4
    // + 4). For example, width 120 and index 1 give 2 × (10 + 4) = 28.
    const struct {
        int width, index, srcX, cutWidth, xCoord;
    } rows[] = {
        {120, 0, 0, 40, 42}, {120, 1, 40, 40, 28}, {120, 2, 80, 40, 14},
        {192, 1, 64, 64, 40}, {11, 0, 0, 0, 12},  {-5, 2, 0, 0, 4},
    };
    for (const auto& row : rows) {
        const MdiButtonCut cut = CutMdiButton(row.width, row.index);
        EXPECT_EQ(cut.srcX, row.srcX) << row.width << "/" << row.index;
        EXPECT_EQ(cut.width, row.cutWidth) << row.width << "/" << row.index;
        EXPECT_EQ(cut.xCoord, row.xCoord) << row.width << "/" << row.index;
    }
}

// With no count given, the frames are width / height (156/13 = 12, 96/16 = 6), raised to at least
// 4, and a zero size also gives 4. A given count is returned unchanged.
TEST(SkinBuildRules, GlyphFramesOfTheButtonImages) {
    EXPECT_EQ(GlyphFramesOf(0, 156, 13), 12);
    EXPECT_EQ(GlyphFramesOf(0, 104, 13), 8);
    EXPECT_EQ(GlyphFramesOf(0, 96, 16), 6);
    EXPECT_EQ(GlyphFramesOf(0, 20, 20), 4) << "at least 4";
    EXPECT_EQ(GlyphFramesOf(0, 0, 0), 4);
    EXPECT_EQ(GlyphFramesOf(3, 100, 13), 3) << "a given count stays";
}

} // namespace
} // namespace qm
