// The stored skin LunaMetallic loaded as the program loads it: every slot
// with its frame count, the colours of its INI text, the caption buttons, and
// the images the build derives, all checked on the pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"
#include "skin/skin_reader.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

using test::Hex;

class SkinLunaMetallicLoad : public testing::Test {
protected:
    void SetUp() override {
        const std::vector<uint8_t> packed = test::LunaMetallicSkin();
        ASSERT_FALSE(packed.empty()) << "the test program carries the stored skin";
        // The packed bytes are copied out of the test program's stored skin. The ASSERTs below are
        // fatal in SetUp, so a failed load skips the test body, and no test ever reads a null
        // skin_.
        ASSERT_TRUE(test::LoadPacked(data_, packed));
        ASSERT_FALSE(data_.NotReady());
        // engine_ records what the engine would have shown the user. A sound load must leave it
        // empty.
        ASSERT_TRUE(engine_.messages.empty());
        // FindSkinObjects can give null, hence the assert. skin_ then points into objects owned
        // through data_ and is never freed here.
        skin_ = FindSkinObjects(data_);
        ASSERT_NE(skin_, nullptr);
    }


    // Members are built in declaration order and destroyed in reverse. engine_ therefore exists
    // before data_ loads and outlives it.
    test::SkinEngineScope engine_;
    // The skin data component has no owner, so the fixture alone decides its lifetime.
    TSkinData data_{nullptr};
    // The pointer is not owning. It stays valid across a second load of data_, as the reload test
    // below relies on.
    const TSkinObjects* skin_ = nullptr;
};

// Each row gives one expected slot: a name for the failure trace, a getter into the loaded
// objects, the expected frame count and the pixel size of its whole strip.
struct SlotRow {
    const char* slot;
    // This is a plain function pointer, which the captureless lambdas made by the two macros below
    // convert to.
    const TDataSkinObject* (*get)(const TSkinObjects&);
    int frame;
    int width, height;  // of the image
};

// Both macros expand to a row's first two initialisers: the slot name as a string, and a lambda.
// QM_SLOT reads a smart-pointer member through get(), while QM_ELEMENT calls an accessor of the
// same name.
#define QM_SLOT(name) #name, [](const TSkinObjects& s) -> const TDataSkinObject* { return s.name.get(); }
#define QM_ELEMENT(name) #name, [](const TSkinObjects& s) -> const TDataSkinObject* { return s.name(); }

TEST_F(SkinLunaMetallicLoad, EverySlotWithTheFrameCountOfTheLoad) {
    const SlotRow rows[] = {
        {QM_SLOT(Button), 5, 120, 24},
        {QM_SLOT(BorderLeft), 2, 8, 44},
        {QM_SLOT(BorderRight), 2, 8, 44},
        {QM_SLOT(BorderTop), 2, 56, 58},
        {QM_SLOT(BorderBottom), 2, 56, 8},
        {QM_SLOT(Title), 2, 24, 58},
        {QM_ELEMENT(Progress), 1, 20, 16},  // Style 1
        {QM_ELEMENT(ProgressChunk), 1, 10, 10},
        {QM_ELEMENT(MenuBar), 2, 16, 16},
        {QM_ELEMENT(GroupBoxEdge), 2, 16, 16},
        {QM_ELEMENT(GroupBox), 1, 16, 16},
        {QM_ELEMENT(Tab), 5, 140, 22},
        {QM_ELEMENT(StatusBar), 3, 48, 18},
        {QM_ELEMENT(TabPane), 1, 16, 16},
        {QM_ELEMENT(ToolBars), 5, 120, 24},
        {QM_ELEMENT(ComboButton), 4, 200, 21},  // the combo box composite
        {QM_ELEMENT(SunkEdge), 4, 200, 21},
        {QM_ELEMENT(ExtraImages), 5, 60, 12},
        {QM_ELEMENT(Header), 4, 160, 20},  // as read, since it is not 0
        {QM_ELEMENT(MenuItem), 5, 120, 20},
        {QM_ELEMENT(MenuBackground), 1, 32, 32},
        {QM_ELEMENT(ScrollbarArrow), 23, 391, 17},
        {QM_ELEMENT(HorzScroll), 4, 64, 17},
        {QM_ELEMENT(VertScroll), 4, 68, 16},
        {QM_ELEMENT(HorzScrollThumb), 3, 72, 17},
        {QM_ELEMENT(VertScrollThumb), 3, 51, 24},
        {QM_ELEMENT(ThumbHorz), 5, 55, 20},
        {QM_ELEMENT(ThumbVert), 5, 100, 11},
        {QM_ELEMENT(ThumbLeft), 5, 100, 11},
        {QM_ELEMENT(ThumbRight), 5, 100, 11},
        {QM_ELEMENT(ThumbUp), 5, 55, 20},
        {QM_ELEMENT(ThumbDown), 5, 55, 20},
        {QM_ELEMENT(UpDownHorz), 8, 80, 15},
        {QM_ELEMENT(UpDownVert), 8, 120, 10},
        {QM_ELEMENT(Track), 1, 16, 4},  // no [Track]: the built-in picture
        {QM_ELEMENT(TrackVert), 1, 4, 16},
        {QM_ELEMENT(Toolbar), 1, 10, 40},
        {QM_ELEMENT(ComboxArrow), 4, 68, 17},
    };
    // SCOPED_TRACE tags every failure with the slot name. The ASSERT_NE stops the whole test at
    // the first missing slot, not just that row.
    for (const SlotRow& row : rows) {
        SCOPED_TRACE(row.slot);
        const TDataSkinObject* object = row.get(*skin_);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Frame, row.frame);
        EXPECT_EQ(object->Bitmap.Width(), row.width);
        EXPECT_EQ(object->Bitmap.Height(), row.height);
    }
    EXPECT_EQ(skin_->SkinName, "LunaMetallic");
    // Check and radio strips divide evenly by their frame counts: 156 / 12 = 13 and 104 / 8 = 13
    // pixels per frame.
    EXPECT_EQ(skin_->Button->CheckButtonFrame, 12);
    EXPECT_EQ(skin_->Button->RadioButtonFrame, 8);
    EXPECT_EQ(skin_->Button->CheckBitmap.Width(), 156);
    EXPECT_EQ(skin_->Button->RadioBitmap.Width(), 104);
    // Bitmap2 holds a slot's second image. For the up-down slots it is the glyph strip, which is
    // separate from the 120 x 10 and 80 x 15 button strips checked above.
    EXPECT_EQ(skin_->UpDownVert()->Bitmap2.Width(), 56) << "GlyphImage";
    EXPECT_EQ(skin_->UpDownHorz()->Bitmap2.Width(), 32);
    EXPECT_TRUE(skin_->Tab()->Bitmap2.Empty()) << "[Tabs] names no Border image";
}

TEST_F(SkinLunaMetallicLoad, MetricsAsTheSkinGivesThem) {
    EXPECT_EQ(skin_->BorderLeft->TopHeight, 29);
    EXPECT_EQ(skin_->BorderLeft->BottomHeight, 4);
    EXPECT_EQ(skin_->BorderTop->LeftWidth, 8);
    EXPECT_EQ(skin_->BorderTop->RightWidth, 8);
    EXPECT_EQ(skin_->BorderBottom->Trans, 0);
    // The assertion messages name the INI keys whose values land in these generic width fields.
    EXPECT_EQ(skin_->Title->LeftWidth, 26) << "TextShift";
    EXPECT_EQ(skin_->Title->RightWidth, 76) << "TextRightClip";
    EXPECT_EQ(skin_->Title->TXTBackleft, 9);
    EXPECT_EQ(skin_->Title->ActiveTextColour, RGB(255, 255, 255));
    EXPECT_EQ(skin_->Title->InActiveTextColour, RGB(70, 76, 90));
    EXPECT_EQ(skin_->MenuBar()->Tile, 0);
    EXPECT_EQ(skin_->MenuBar()->LeftWidth, 1);
    // Tab colours are compared as raw COLORREF values, with blue in the high byte.
    EXPECT_EQ(skin_->Tab()->NormalColour, 0x00403830);
    EXPECT_EQ(skin_->Tab()->MouseOverColour, 0x00261C18);
    EXPECT_EQ(skin_->Tab()->PressedColour, -1);
    // No second normal colour is given, so the tab takes the ButtonText colour, the same RGB(24,
    // 28, 38) checked in the colour table below.
    EXPECT_EQ(skin_->Tab()->NormalColour2, RGB(24, 28, 38)) << "ButtonText when not given";
    EXPECT_EQ(skin_->ProgressChunk()->Tile, 1);
    EXPECT_EQ(skin_->Track()->LeftWidth, 3);
    EXPECT_EQ(skin_->Track()->BottomHeight, 3);
    EXPECT_EQ(skin_->Track()->Tile, 0);
}

TEST_F(SkinLunaMetallicLoad, ColoursOfTheIniText) {
    struct Row {
        const char* key;
        int index;
        COLORREF colour;
    };
    const Row rows[] = {
        {"WindowText", ciWindowText, RGB(24, 28, 38)},
        {"TitleTextActive", ciTitleTextActive, RGB(255, 255, 255)},
        {"TitleTextNoActive", ciTitleTextNoActive, RGB(70, 76, 90)},
        {"ButtonFace", ciButtonFace, RGB(224, 226, 231)},
        {"ButtonText", ciButtonText, RGB(24, 28, 38)},
        {"ButtonHilight", ciButtonHilight, RGB(252, 252, 253)},
        {"Buttonlight", ciButtonlight, RGB(236, 238, 242)},
        {"ButtonShadow", ciButtonShadow, RGB(146, 152, 164)},
        {"ButtonDkShadow", ciButtonDkShadow, RGB(92, 98, 112)},
        {"HilightText", ciHilightText, RGB(255, 255, 255)},
        {"Hilight", ciHilight, RGB(66, 106, 172)},
        {"Menubar", ciMenubar, RGB(224, 226, 231)},
        {"MenuBarText", ciMenuBarText, RGB(24, 28, 38)},
        {"MenuText", ciMenuText, RGB(24, 28, 38)},
        {"Menu", ciMenu, RGB(248, 249, 251)},
        {"Scrollbar", ciScrollbar, RGB(214, 218, 226)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // The failure message prints the actual value in hex, so a mismatch reads as a colour
        // rather than a decimal number.
        EXPECT_EQ(skin_->Colours.value[row.index], row.colour) << Hex(skin_->Colours.value[row.index]);
        // given marks that the colour came from the skin's text and not from a default.
        EXPECT_TRUE(skin_->Colours.given[row.index]);
    }
    // The tool-bar colour is the top border's pixel a third of the way into
    // its active frame, (18, 9) of 56 x 58 in two frames.
    EXPECT_EQ(skin_->Colours.value[ciToolbarColour], RGB(105, 135, 188));
    // Comparing against the loaded bitmap rather than a constant ties the derived colour to the
    // pixel it is taken from. Both expectations must hold together.
    EXPECT_EQ(skin_->Colours.value[ciToolbarColour], skin_->BorderTop->Bitmap.Pixel(18, 9));
    // No [Customcolors] and no COLOUR sections.
    for (uint32_t c : skin_->CustomColors) EXPECT_EQ(c, RGB(255, 255, 255));
    EXPECT_TRUE(skin_->ColourList.empty());
    LOGBRUSH face{};
    // GetObjectW returns nonzero only for a valid brush handle, and it fills lbColor with the
    // brush colour. This shows the face brush was made from ButtonFace.
    ASSERT_TRUE(GetObjectW(skin_->FaceBrush.Get(), sizeof face, &face));
    EXPECT_EQ(face.lbColor, RGB(224, 226, 231));
}

TEST_F(SkinLunaMetallicLoad, EightCaptionButtons) {
    struct Row {
        const char* name;
        int action, xCoord, yCoord, frame, width;
    };
    // The MDI strip is 192 pixels wide: columns of 16, buttons of 64 at (16 + 4) * (3 - i).
    const Row rows[] = {
        {"BUTTON0", 0, 27, 5, 4, 76},  {"BUTTON1", 1, 49, 5, 4, 76},  {"BUTTON2", 1, 49, 5, 4, 76},
        {"BUTTON3", 2, 71, 5, 4, 76},  {"BUTTON4", 3, 6, 6, 6, 0},    {"MDIBUTTON7", 7, 60, 0, 4, 64},
        {"MDIBUTTON8", 8, 40, 0, 4, 64}, {"MDIBUTTON9", 9, 20, 0, 4, 64},
    };
    // The size is checked before indexing, so the loop below never reads past the list. The rows
    // must be in the order the load stores the buttons.
    ASSERT_EQ(skin_->SysButtons.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const TDataSkinSysButton& b = *skin_->SysButtons[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(b.Name, row.name);
        EXPECT_EQ(b.Action, row.action);
        EXPECT_EQ(b.XCoord, row.xCoord);
        EXPECT_EQ(b.YCoord, row.yCoord);
        EXPECT_EQ(b.Frame, row.frame);
        EXPECT_EQ(b.Bitmap.Width(), row.width);
    }
    // Index 1 is BUTTON1, the first button with Action 1.
    const TDataSkinSysButton& maximize = *skin_->SysButtons[1];
    EXPECT_EQ(maximize.Visibility, 2);
    EXPECT_EQ(maximize.Visibility1, 6);
    EXPECT_EQ(maximize.CombineOp, -1);
    EXPECT_TRUE(skin_->SysButtons[4]->Bitmap.Empty()) << "the icon button (Action 3) draws the icon, no image";
    // Indices 5 to 7 are the three MDI buttons, whose Align and both visibilities all read 100.
    for (size_t i = 5; i < 8; ++i) {
        EXPECT_EQ(skin_->SysButtons[i]->Align, 100);
        EXPECT_EQ(skin_->SysButtons[i]->Visibility, 100);
        EXPECT_EQ(skin_->SysButtons[i]->Visibility1, 100);
    }
    // MDI button 1 holds columns 4 to 7 of the strip.
    const TBitmap strip = test::LunaMetallicEntry("mdibutton.bmp");
    const TBitmap& restore = skin_->SysButtons[6]->Bitmap;
    // The test samples every third row (0, 3, 6, 9, 12) and every fifth column (0 to 60) instead
    // of every pixel.
    for (int y = 0; y < 14; y += 3) {
        for (int x = 0; x < 64; x += 5) {
            ASSERT_EQ(restore.Pixel(x, y), strip.Pixel(64 + x, y)) << x << ", " << y;
        }
    }
}

TEST_F(SkinLunaMetallicLoad, ComboBoxCompositeAndItsMirror) {
    const TBitmap source = test::LunaMetallicEntry("comboboxbtn.bmp");  // 4 frames of 18 x 21
    const TBitmap extra = test::LunaMetallicEntry("extraimages.bmp");   // 5 glyphs of 12 x 12
    const TDataSkinBorder& button = *skin_->ComboButton();
    const TDataSkinObject& edge = *skin_->SunkEdge();
    // b is the width of the button part of the composite: the system scroll-arrow width plus 2. It
    // follows the display's metrics, so the offsets below are computed and not fixed.
    const int b = GetSystemMetrics(SM_CXHSCROLL) + 2;
    EXPECT_EQ(button.Style, 2);
    EXPECT_EQ(button.LeftWidth, 2);
    // The button's right inset and the sunk edge's left inset are both b + 2, and their other
    // insets are 2. This matches SunkEdge being the mirror image.
    EXPECT_EQ(button.RightWidth, b + 2);
    EXPECT_EQ(button.TopHeight, 3);
    EXPECT_EQ(button.BottomHeight, 3);
    EXPECT_EQ(edge.LeftWidth, b + 2);
    EXPECT_EQ(edge.RightWidth, 2);

    // The composite is 200 wide: four frames of 50, one per source frame of 18 x 21.
    const TBitmap& strip = button.Bitmap;
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        const int x0 = f * 50;
        // The ring: the sunk edge's left column and the button's right column, unstretched in height.
        EXPECT_EQ(strip.Pixel(x0, 10), source.Pixel(18 * f, 10)) << Hex(strip.Pixel(x0, 10));
        EXPECT_EQ(strip.Pixel(x0 + 49, 10), source.Pixel(18 * f + 17, 10));
        // The corners of the ring stay keyed out.
        EXPECT_EQ(strip.Pixel(x0, 0), kSkinMagenta);
        // The edit part is cut out.
        EXPECT_EQ(strip.Pixel(x0 + 2, 2), kSkinMagenta);
        // The cut-out edit area ends at x0 + 48 − b, and the button starts one pixel later. If b
        // were 19, that is column 29 magenta and column 30 not.
        EXPECT_EQ(strip.Pixel(x0 + 48 - b, 17), kSkinMagenta);
        EXPECT_NE(strip.Pixel(x0 + 49 - b, 17), kSkinMagenta) << "the button begins right of the cut";
        // The arrow glyph of the same state sits centred in the button part.
        const int gx = x0 + 50 - b + (b - 12) / 2;
        const int gy = (21 - 12) / 2;
        int glyphPixels = 0;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                // Glyph f of the extra images is used for frame f. Its magenta pixels are
                // transparent and are skipped, so only drawn pixels must match.
                const COLORREF g = extra.Pixel(12 * f + x, y);
                if (g == kSkinMagenta) continue;
                ++glyphPixels;
                ASSERT_EQ(strip.Pixel(gx + x, gy + y), g) << x << ", " << y;
            }
        }
        // This guards against a glyph that is all magenta, which would let the loop pass without
        // checking anything.
        EXPECT_GT(glyphPixels, 0);
    }
    // SunkEdge is the same strip mirrored.
    for (int y = 0; y < 21; y += 4) {
        for (int x = 0; x < 200; x += 7) {
            // Mirroring maps column x to 199 − x over the full 200-pixel width, sampled every
            // fourth row and every seventh column.
            ASSERT_EQ(edge.Bitmap.Pixel(x, y), strip.Pixel(199 - x, y)) << x << ", " << y;
        }
    }
}

TEST_F(SkinLunaMetallicLoad, ComboArrowIsCutFromTheComposite) {
    const TBitmap& arrow = skin_->ComboxArrow()->Bitmap;
    const TBitmap& strip = skin_->ComboButton()->Bitmap;
    EXPECT_EQ(skin_->ComboxArrow()->Name, "ComboxArrow");
    for (int i = 0; i < 4; ++i) {
        for (int y = 0; y < 17; ++y) {
            for (int x = 0; x < 17; ++x) {
                // Arrow frame i is the 17 x 17 square that starts 19 pixels left of composite
                // frame i's right end and 2 pixels down. For frame 1 that is columns 31 to 47 and
                // rows 2 to 18. The 19 is fixed and does not follow b.
                ASSERT_EQ(arrow.Pixel(17 * i + x, y), strip.Pixel((i + 1) * 50 - 19 + x, 2 + y))
                    << "frame " << i + 1 << " at " << x << ", " << y;
            }
        }
    }
}

// The expected ends worked through for red are: top 224 + 0.85 × (255 − 224) ≈ 250; bottom 105 +
// 0.3 × (255 − 105) = 150, where 0.3 is 1 − 70 % and 70 = (5625 − 2825) / 140 + 50.
TEST_F(SkinLunaMetallicLoad, ToolbarGradientFromButtonFaceToTheCaptionBlue) {
    const TBitmap& toolbar = skin_->Toolbar()->Bitmap;
    // Top: ButtonFace (224 226 231) 15 % towards white.
    // Bottom: the tool-bar colour (105 135 188) is saturated (metric 113), so
    // it is mixed with white at (5625 - 25 * 113) / 140 + 50 = 70 %.
    EXPECT_EQ(toolbar.Pixel(0, 0), RGB(250, 251, 251)) << Hex(toolbar.Pixel(0, 0));
    EXPECT_EQ(toolbar.Pixel(9, 0), RGB(250, 251, 251));
    EXPECT_EQ(toolbar.Pixel(0, 39), RGB(150, 171, 208)) << Hex(toolbar.Pixel(0, 39));
    // Every line is one colour, and the lines go monotonically from top to bottom.
    for (int y = 0; y < 40; ++y) {
        // The Toolbar image is 10 wide, so columns 0 and 9 bound each row. Monotonic order is
        // checked only on the red channel.
        EXPECT_EQ(toolbar.Pixel(0, y), toolbar.Pixel(9, y)) << y;
        if (y > 0) {
            EXPECT_LE(GetRValue(toolbar.Pixel(0, y)), GetRValue(toolbar.Pixel(0, y - 1))) << y;
        }
    }
}

TEST_F(SkinLunaMetallicLoad, BuiltInTrackPictures) {
    EXPECT_EQ(skin_->Track()->Bitmap.Width(), 16);
    EXPECT_EQ(skin_->Track()->Bitmap.Height(), 4);
    EXPECT_EQ(skin_->TrackVert()->Bitmap.Width(), 4);
    EXPECT_EQ(skin_->TrackVert()->Bitmap.Height(), 16);
    // The standing groove is the lying one turned.
    for (int y = 0; y < 4; ++y) {
        // Transposition: the vertical groove's pixel (y, x) equals the horizontal groove's pixel
        // (x, y) for all 64 pixels.
        for (int x = 0; x < 16; ++x) EXPECT_EQ(skin_->TrackVert()->Bitmap.Pixel(y, x), skin_->Track()->Bitmap.Pixel(x, y));
    }
}

// The pointers are kept before reloading. Equal addresses afterwards show the load refills
// existing objects instead of replacing them.
TEST_F(SkinLunaMetallicLoad, ASecondLoadKeepsTheObjectsMadeWithTheComponent) {
    const TDataSkinButton* button = skin_->Button.get();
    const TDataSkinBorder* top = skin_->BorderTop.get();
    const TDataSkinTitle* title = skin_->Title.get();
    ASSERT_TRUE(test::LoadPacked(data_, test::LunaMetallicSkin()));
    EXPECT_EQ(skin_->Button.get(), button);
    EXPECT_EQ(skin_->BorderTop.get(), top);
    EXPECT_EQ(skin_->Title.get(), title);
    EXPECT_EQ(skin_->Button->Bitmap.Width(), 120);
    // Eight caption buttons, not sixteen, show the list is rebuilt rather than appended to on
    // reload.
    EXPECT_EQ(skin_->SysButtons.size(), 8u);
}

TEST_F(SkinLunaMetallicLoad, GlyphListOfTheComponent) {
    const HIMAGELIST glyphs = SkinObjects(data_).Glyphs();
    ASSERT_TRUE(glyphs);
    // The component's glyph list holds four images of 16 x 16.
    EXPECT_EQ(ImageList_GetImageCount(glyphs), 4);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(glyphs, &cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
}

} // namespace
} // namespace qm
