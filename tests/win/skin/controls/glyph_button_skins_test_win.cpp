// Bit, speed and menu button skins on a control that publishes the glyph
// properties by name (the framework's own glyph buttons publish the same):
// the glyph lands where the layout rules put it, in the frame of the state,
// and the face follows each kind's frame rule.
#include <gtest/gtest.h>

#include <memory>

#include "framework/button_win.h"
#include "framework/form_win.h"
#include "framework/picture.h"
#include "framework/private_messages.h"
#include "skin/controls/control_skinner_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/controls/control_skin_fixture_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

// A push button with a glyph strip and its layout, published under the
// names the glyph button skins read.
class TGlyphTestButton : public TButton {
    QM_CLASS_INFO
public:
    using TButton::TButton;
    TPicture& Glyph() { return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int v) { numGlyphs_ = v; }
    int Margin() const { return margin_; }
    void SetMargin(int v) { margin_ = v; }
    int Spacing() const { return spacing_; }
    void SetSpacing(int v) { spacing_ = v; }
    bool Down() const { return down_; }
    void SetDown(bool v) { down_ = v; }
    bool Flat() const { return flat_; }
    void SetFlat(bool v) { flat_ = v; }

private:
    TPicture glyph_;
    int numGlyphs_ = 1;
    int margin_ = -1;
    int spacing_ = 4;
    bool down_ = false;
    bool flat_ = false;
};

const ClassInfo& TGlyphTestButton::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TGlyphTestButton", &TButton::StaticClassInfo(),
                    [](TComponent* o) { return new TGlyphTestButton(o); });
        using P = Published<TGlyphTestButton>;
        c.Add(P::Object("Glyph", [](TGlyphTestButton& b) { return &b.Glyph(); }));
        c.Add(P::Integer("NumGlyphs", &TGlyphTestButton::NumGlyphs, &TGlyphTestButton::SetNumGlyphs, 1));
        c.Add(P::Integer("Margin", &TGlyphTestButton::Margin, &TGlyphTestButton::SetMargin, -1));
        c.Add(P::Integer("Spacing", &TGlyphTestButton::Spacing, &TGlyphTestButton::SetSpacing, 4));
        c.Add(P::Boolean("Down", &TGlyphTestButton::Down, &TGlyphTestButton::SetDown, false));
        c.Add(P::Boolean("Flat", &TGlyphTestButton::Flat, &TGlyphTestButton::SetFlat, false));
        return c;
    }();
    return info;
}

constexpr COLORREF kGlyphColours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(200, 200, 0)};

// Four 8 x 8 frames, each a solid colour with a white (transparent) corner.
Bytes FourFrameGlyph() {
    const auto bmp = test::Bmp24(32, 8, [](int x, int y) {
        if (x % 8 == 0 && y == 7) return RGB(255, 255, 255);
        return kGlyphColours[x / 8];
    });
    return Bytes(bmp.begin(), bmp.end());
}

using test::ClientPixel;
using test::Pump;

class GlyphButtonSkinsTest : public test::ControlSkinFixture<::testing::TestWithParam<const char*>> {
protected:
    void SetUp() override {
        ControlSkinFixture::SetUp();
        if (HasFatalFailure()) return;
        // The kind comes from the class-name map, as for another library's buttons.
        data_.Skin3rd().SetLines({std::string("TGlyphTestButton=") + GetParam()});
        MakeForm(nullptr, 200, 100);
        button_ = new TGlyphTestButton(form_.get());
        button_->SetParent(form_.get());
        button_->SetBounds(10, 10, 100, 30);
        button_->SetCaption("");
        button_->Glyph().LoadFromBytes(FourFrameGlyph());
        button_->SetNumGlyphs(4);
    }
    void Skin() {
        ShowForm();
        StartFormSkin();
        Pump();
        SetFocus(form_->Handle());
    }
    // The glyph's middle: with no caption and Margin -1 it is centred.
    COLORREF GlyphMiddle() { return ClientPixel(button_->Handle(), 50 + 2, 15 + 2); }

    TGlyphTestButton* button_ = nullptr;
};

TEST_P(GlyphButtonSkinsTest, TheGlyphIsCentredInTheFrameOfTheState) {
    Skin();
    ASSERT_NE(skin_->FindControlSkin(button_->Handle()), nullptr);
    EXPECT_EQ(test::Hex(GlyphMiddle()), test::Hex(kGlyphColours[0])) << "normal: frame 1";
    HWND h = button_->Handle();
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(test::Hex(GlyphMiddle()), test::Hex(kGlyphColours[2])) << "pressed: frame 3";
    SendMessageW(h, WM_MOUSELEAVE, 0, 0);
    button_->SetEnabled(false);
    EXPECT_EQ(test::Hex(GlyphMiddle()), test::Hex(kGlyphColours[1])) << "disabled: frame 2";
}

INSTANTIATE_TEST_SUITE_P(Kinds, GlyphButtonSkinsTest, ::testing::Values("bitbtn", "speedbutton", "menubtn"));

class SpeedButtonSkinTest : public GlyphButtonSkinsTest {};

TEST_P(SpeedButtonSkinTest, DownShowsTheFourthGlyphAndAFlatButtonAtRestNoFace) {
    button_->SetFlat(true);
    Skin();
    HWND h = button_->Handle();
    const COLORREF face = SkinObjects(data_).Colour(ciButtonFace);
    EXPECT_EQ(test::Hex(ClientPixel(h, 50, 1)), test::Hex(face)) << "flat at rest: the plain face colour";
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_NE(test::Hex(ClientPixel(h, 50, 1)), test::Hex(face)) << "flat and hot: the face image";
    SendMessageW(h, WM_MOUSELEAVE, 0, 0);
    button_->SetDown(true);
    EXPECT_EQ(test::Hex(GlyphMiddle()), test::Hex(kGlyphColours[3])) << "down: frame 4";
}

INSTANTIATE_TEST_SUITE_P(Speed, SpeedButtonSkinTest, ::testing::Values("speedbutton"));

} // namespace
} // namespace qm
