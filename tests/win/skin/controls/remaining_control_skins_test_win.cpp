// Check list boxes, media players, picture page controls and the scroll bars
// of an embedded scroller under a running form skin: each shows the skin's
// own images (compared with the images the skin holds, not with a drawing of
// ours), follows the mouse where it has hot parts, and unskinning gives the
// control its own look and handling back.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/glyph_buttons_win.h"
#include "framework/image_list_win.h"
#include "framework/list_controls_win.h"
#include "framework/check_controls_win.h"
#include "framework/media_player_win.h"
#include "framework/picture.h"
#include "framework/picture_page_control_win.h"
#include "framework/range_controls_win.h"
#include "framework/speed_button_win.h"
#include "framework/static_controls_win.h"
#include "skin/controls/skin_adv_page_win.h"
#include "skin/controls/skin_check_list_win.h"
#include "skin/controls/skin_media_player_win.h"
#include "skin/controls/skin_obj_image_win.h"
#include "skin/controls/skin_sc_control_win.h"
#include "skin/controls/skin_scrollbar_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "tests/win/skin/controls/control_skin_fixture_win.h"

namespace qm {
namespace {

using test::Pump;

COLORREF Redrawn(HWND window, int x, int y) { return test::ClientPixel(window, x, y, true); }

// Whether the colour is one of the image's pixels in the given columns and rows.
bool InColumns(COLORREF drawn, const TBitmap& image, int from, int to, int rowFrom, int rowTo) {
    // Scans rows rowFrom to rowTo-1 and columns from to to-1, so both upper bounds are exclusive
    // and an empty range answers false; for example InColumns(c, img, 10, 13, 4, 7) looks at the 3
    // x 3 block centred on (11, 5), which lets a check allow for the drawing landing a pixel off.
    for (int y = rowFrom; y < rowTo; ++y)
        for (int x = from; x < to; ++x)
            if (image.Pixel(x, y) == drawn) return true;
    return false;
}

// An add-on check item that draws itself from a glyph strip of its own.
class TRzGlyphCheckBox : public TCheckBox {
    // The class info built in StaticClassInfo below publishes the three fields by name, so code
    // outside the class can reach them without knowing this type.
    QM_CLASS_INFO
public:
    using TCheckBox::TCheckBox;
    // The glyph strip the item draws from; it starts empty and is filled only from outside through
    // the published "CustomGlyphs" object.
    TPicture glyphs;
    // Kept as decimal text, with "0" as the unskinned value the last test checks for.
    std::string transparent = "0";
    bool use = false;
    // Counts only the switches of UseCustomGlyphs from off to on, so a tally of 1 shows the setter
    // saw false and then true once.
    int reloads = 0;
};

const ClassInfo& TRzGlyphCheckBox::StaticClassInfo() {
    // The lambda runs once on first call (a function-local static), and the result chains to
    // TCheckBox's info, so inherited published members stay reachable.
    static const ClassInfo info = [] {
        ClassInfo c("TRzGlyphCheckBox", &TCheckBox::StaticClassInfo());
        using P = Published<TRzGlyphCheckBox>;
        // Hands out a pointer to the item's own picture, so whatever loads it changes the item
        // directly rather than a copy.
        c.Add(P::Object("CustomGlyphs", [](TRzGlyphCheckBox& b) { return &b.glyphs; }));
        c.Add(P::String(
            "transparentcolor", [](const TRzGlyphCheckBox& b) { return b.transparent; },
            [](TRzGlyphCheckBox& b, const std::string& v) { b.transparent = v; }));
        c.Add(P::Boolean(
            "UseCustomGlyphs", [](const TRzGlyphCheckBox& b) { return b.use; },
            [](TRzGlyphCheckBox& b, bool v) {
                // Setting true while already true does not count, so only a real off-to-on change
                // counts as a reload.
                if (v && !b.use) ++b.reloads;
                b.use = v;
            }));
        return c;
    }();
    return info;
}

// Each test builds its controls on a fresh 360 x 240 form and calls SkinForm (or ShowForm alone,
// for unskinned checks) before reading pixels.
class RemainingControlSkinsTest : public test::ControlSkinFixture<> {
protected:
    void SetUp() override {
        ControlSkinFixture::SetUp();
        MakeForm("Remaining controls", 360, 240);
    }
    void TearDown() override {
        ControlSkinFixture::TearDown();
        // Runs after the base teardown and clears any scroll-bar skin maker with a null pointer,
        // so a registration made during one test does not reach the next.
        RegisterScrollBarSkinMaker(nullptr);
    }

    void SkinForm() {
        ShowForm();
        StartFormSkin();
        // Forces an erased, immediate repaint of the form and every child once the skin is
        // running, and the pump then lets queued paints finish, so later pixel reads see skinned
        // drawing.
        RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
    }

    // A vertical scroll-bar control inside a panel of the "embedscrollbar" kind.
    TScrollBar* AddEmbeddedBar() {
        // This mapping must be in the skin data before SkinForm, since it is what gives the next
        // panel the embedded-scroller kind.
        data_.Skin3rd().Add("TPanel=embedscrollbar");
        auto* scroller = Add<TPanel>(10, 10, 300, 200);
        // Owned by the form but parented to the panel; at 17 x 150 its middle column is x = 8 and
        // its lower arrow centres at y = 150 - arrow/2, the points the scroller tests use.
        auto* bar = new TScrollBar(form_.get());
        bar->SetParent(scroller);
        bar->SetKind(sbVertical);
        bar->SetBounds(10, 10, 17, 150);
        return bar;
    }

    // A picture page control with a sheet of each caption, the first one shown.
    TPicturePageControl* AddPages(int width, int height, const StringVector& captions) {
        auto* pages = Add<TPicturePageControl>(10, 10, width, height);
        for (const std::string& caption : captions) {
            // Each sheet is owned by the form and joins the control through SetPageControl, so the
            // caption order gives the tab order.
            auto* sheet = new TTabSheet(form_.get());
            sheet->SetPageControl(pages);
            sheet->SetCaption(caption);
        }
        pages->SetTabIndex(0);
        return pages;
    }

    // Unskinning takes the skin off and the control answers for itself again.
    void ExpectUnskinned(HWND h) {
        skin_->Unskin();
        Pump();
        EXPECT_EQ(skin_->FindControlSkin(h), nullptr);
        // Zero is the answer checked for once no skin is left to answer CM_SKINQUERY.
        EXPECT_EQ(SendMessageW(h, CM_SKINQUERY, 0, 0), 0) << "the control answers for itself again";
    }
};

// --- Check list boxes ------------------------------------------------------------------

TEST_F(RemainingControlSkinsTest, ACheckListDrawsEachItemsBoxFromTheCheckStrip) {
    auto* list = Add<TCheckListBox>(20, 20, 160, 120);
    list->Items().SetLines({"Unchecked", "Checked", "Grayed", "Disabled", "Disabled checked"});
    list->SetState(1, cbChecked);
    list->SetState(2, cbGrayed);
    list->SetItemEnabled(3, false);
    list->SetState(4, cbChecked);
    list->SetItemEnabled(4, false);
    SkinForm();
    HWND h = list->Handle();
    auto* skin = dynamic_cast<TSkinCheckList*>(skin_->FindControlSkin(h));
    ASSERT_NE(skin, nullptr) << "the form skin chose the check list skin";
    const TDataSkinButton& button = *Objects().Button;
    ASSERT_FALSE(button.CheckBitmap.Empty());
    const int frames = button.CheckButtonFrame;
    ASSERT_EQ(frames, 12) << "the stored skin's check strip has twelve frames";
    // As the expected numbers read, frames come in groups of four: unchecked starts at 1, checked
    // at 5 and grayed at 9, and a disabled item takes the fourth frame of its group (4 and 8).
    const int expected[] = {1, 5, 9, 4, 8};
    const TBitmap& strip = button.CheckBitmap;
    // Frame f starts at (f - 1) * fw; for a 156-pixel strip fw would be 13, so frame 5 spans
    // columns 52 to 64 and its middle is column 58.
    const int fw = strip.Width() / frames;
    for (int item = 0; item < 5; ++item) {
        EXPECT_EQ(skin->ItemFrame(item), expected[item]) << "item " << item;
        RECT r{};
        SendMessageW(h, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
        // The frame's middle pixel, drawn at its own size over the list's box.
        const int x = r.left + 2 + 6, y = (r.top + r.bottom) / 2;
        const COLORREF drawn = Redrawn(h, x, y);
        const int frame = expected[item];
        const COLORREF own = strip.Pixel((frame - 1) * fw + fw / 2, strip.Height() / 2);
        // A middle pixel in the skin's transparent magenta is never drawn, since the list shows
        // through it, so that item has nothing to compare.
        if (own == kSkinMagenta) continue;
        // The 3 x 3 block around the frame's middle allows the drawn box to be one pixel off in
        // either direction.
        EXPECT_TRUE(InColumns(drawn, strip, (frame - 1) * fw + fw / 2 - 1, (frame - 1) * fw + fw / 2 + 2,
                              strip.Height() / 2 - 1, strip.Height() / 2 + 2))
            << "item " << item << " shows frame " << frame << " of the check strip, got " << test::Hex(drawn);
    }
    ExpectUnskinned(h);
}

TEST_F(RemainingControlSkinsTest, AClickStillTogglesAnItemAndItsBoxFollows) {
    auto* list = Add<TCheckListBox>(20, 20, 160, 120);
    list->Items().SetLines({"First", "Second"});
    SkinForm();
    auto* skin = dynamic_cast<TSkinCheckList*>(skin_->FindControlSkin(list->Handle()));
    ASSERT_NE(skin, nullptr);
    RECT r{};
    SendMessageW(list->Handle(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    // Six pixels in from the item's left edge lands on the check box, so the press goes to the box
    // rather than just selecting the row.
    const LPARAM at = MAKELPARAM(r.left + 6, (r.top + r.bottom) / 2);
    SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list->Handle(), WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_TRUE(list->Checked(0)) << "the list's own handling still runs";
    // Frame 5 is the checked frame, so the skin's frame follows the list's new state without
    // another repaint being forced.
    EXPECT_EQ(skin->ItemFrame(0), 5) << "the checked frame of a twelve-frame strip";
}

// --- Add-on check items -------------------------------------------------------------------

TEST_F(RemainingControlSkinsTest, AnAddOnCheckItemGetsSixGlyphsCutFromTheCheckStrip) {
    // Added before the panel exists, so the panel is treated as a check group when the skin
    // starts.
    data_.Skin3rd().Add("TPanel=checkgroup");
    auto* group = Add<TPanel>(10, 10, 200, 100);
    auto* item = new TRzGlyphCheckBox(form_.get());
    item->SetParent(group);
    item->SetBounds(8, 8, 150, 20);
    item->SetCaption("Add-on");
    SkinForm();
    auto* skin = dynamic_cast<TSkinObjImage*>(skin_->FindControlSkin(item->Handle()));
    ASSERT_NE(skin, nullptr) << "the check group's add-on item gets the glyph strip skin";
    EXPECT_EQ(skin->Variant(), 1);
    const TDataSkinButton& button = *Objects().Button;
    const TBitmap& strip = button.CheckBitmap;
    const int fw = strip.Width() / button.CheckButtonFrame;
    // The skin must have loaded the glyph strip into the item's published picture; an empty
    // picture here means the item was not skinned.
    ASSERT_FALSE(item->glyphs.Empty());
    TBitmap six;
    ASSERT_TRUE(six.LoadFromBytes(item->glyphs.Data()));
    // Six slots, each one check-strip frame wide, cut side by side.
    EXPECT_EQ(six.Width(), fw * 6);
    // Slot n of the cut strip repeats frame frames[n]; for example slot 3 (index 2) is frame 1
    // again, so its columns 1, fw/2 and fw-2 must match those of the strip's first frame.
    const int frames[] = {1, 2, 1, 2, 3, 4};
    for (int slot = 0; slot < 6; ++slot)
        for (int x : {1, fw / 2, fw - 2})
            EXPECT_EQ(test::Hex(six.Pixel(slot * fw + x, strip.Height() / 2)),
                      test::Hex(strip.Pixel((frames[slot] - 1) * fw + x, strip.Height() / 2)))
                << "slot " << slot + 1 << " is frame " << frames[slot];
    EXPECT_EQ(item->transparent, "16711935") << "magenta as decimal text";
    EXPECT_TRUE(item->use);
    // The skin must have turned UseCustomGlyphs off and then on exactly once; a plain set to true
    // without the off step would leave this at 0 if the item were already on.
    EXPECT_EQ(item->reloads, 1) << "turned off and on again to reload";

    skin_->Unskin();
    Pump();
    // Unskinning must restore all three published values, not just drop the skin object.
    EXPECT_TRUE(item->glyphs.Empty()) << "the item's own (empty) glyphs come back";
    EXPECT_EQ(item->transparent, "0");
    EXPECT_FALSE(item->use);
}

// --- Bit buttons with an image list ----------------------------------------------------

TEST_F(RemainingControlSkinsTest, ABitButtonWithoutGlyphShowsItsImageListPicture) {
    auto* images = new TImageList(form_.get());
    // Two 16 x 16 pictures side by side on magenta: a red square at image 0 and a blue one at
    // image 1, each with a two-pixel transparent edge; the rows below rely on the strip splitting
    // this way.
    TBitmap strip(32, 16);
    strip.Fill(kSkinMagenta);
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x) {
            strip.SetPixel(x, y, RGB(200, 0, 0));
            strip.SetPixel(16 + x, y, RGB(0, 0, 200));
        }
    ASSERT_EQ(images->AddMasked(strip, kSkinMagenta), 0);
    struct Row {
        const char* context;
        bool enabled;
        int disabledIndex;
        // A zero centre cannot mean black here, so the greyed row can only check that red is gone.
        COLORREF centre;  // 0: anything but the enabled picture's red
    } const rows[] = {
        {"enabled: ImageIndex", true, 1, RGB(200, 0, 0)},
        {"disabled: DisabledIndex as it is", false, 1, RGB(0, 0, 200)},
        {"disabled without DisabledIndex: greyed", false, -1, 0},
    };
    int top = 10;
    std::vector<TBitBtn*> buttons;
    for (const Row& r : rows) {
        auto* button = Add<TBitBtn>(20, top, 60, 30, "");
        button->SetImages(images);
        button->SetImageIndex(0);
        button->SetDisabledIndex(r.disabledIndex);
        button->SetEnabled(r.enabled);
        buttons.push_back(button);
        // Buttons stack 40 pixels apart at tops 10, 50 and 90 so none overlap.
        top += 40;
    }
    SkinForm();
    for (size_t i = 0; i < buttons.size(); ++i) {
        HWND h = buttons[i]->Handle();
        ASSERT_NE(skin_->FindControlSkin(h), nullptr) << rows[i].context;
        // (30, 15) is the middle of a 60 x 30 face, where a centred glyph's inner square falls.
        const COLORREF centre = Redrawn(h, 30, 15);
        if (rows[i].centre) {
            EXPECT_EQ(test::Hex(centre), test::Hex(rows[i].centre)) << rows[i].context;
        } else {
            EXPECT_NE(test::Hex(centre), test::Hex(RGB(200, 0, 0))) << rows[i].context;
        }
    }
}

// --- Glyph buttons and picture page controls without a skin -------------------------------

// A 16 x 16 picture of one colour on a magenta edge one pixel wide (the
// bottom-left pixel, a glyph's transparent colour), or all of one colour.
Bytes SquarePicture(COLORREF colour, bool edged) {
    TBitmap square(16, 16);
    // Filling with magenta first and repainting only the inner 14 x 14 leaves a one-pixel magenta
    // frame; unedged, the inner loop repaints the same colour.
    square.Fill(edged ? kSkinMagenta : colour);
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x) square.SetPixel(x, y, colour);
    return square.SaveToBytes();
}

TEST_F(RemainingControlSkinsTest, AnUnskinnedBitButtonShowsAnImageListPictureWholeBottomLeftIncluded) {
    auto* images = new TImageList(form_.get());
    TBitmap whole(16, 16);
    // No pixel is magenta, so the mask keeps the whole picture, bottom-left corner included.
    whole.Fill(RGB(0, 160, 0));
    ASSERT_EQ(images->AddMasked(whole, kSkinMagenta), 0);
    auto* button = Add<TBitBtn>(20, 20, 60, 30, "");
    button->SetImages(images);
    button->SetImageIndex(0);
    ShowForm();
    // No caption: the glyph sits in the middle of the face.
    for (const POINT p : {POINT{30, 15}, POINT{23, 21}})
        EXPECT_EQ(test::Hex(Redrawn(button->Handle(), p.x, p.y)), test::Hex(RGB(0, 160, 0)))
            << "at " << p.x << "," << p.y;
}

TEST_F(RemainingControlSkinsTest, AnUnskinnedGlyphButtonShowsItsGlyphAfterAChange) {
    auto* bit = Add<TBitBtn>(20, 20, 60, 30, "");
    auto* speed = Add<TSpeedButton>(20, 70, 60, 30, "");
    ShowForm();
    struct Row {
        const char* context;
        // A reference into the button's own glyph, so loading through the row changes the button
        // itself.
        TPicture& glyph;
        std::function<void()> changed;
        HWND window;
    } const rows[] = {
        {"bit button", bit->Glyph(), [bit] { bit->GlyphChanged(); }, bit->Handle()},
        {"speed button", speed->Glyph(), [speed] { speed->GlyphChanged(); }, speed->Handle()},
    };
    for (const Row& r : rows) {
        // Two colours in turn, so a glyph left over from the first load cannot pass the second
        // check.
        for (const COLORREF colour : {RGB(200, 0, 0), RGB(0, 0, 200)}) {
            ASSERT_TRUE(r.glyph.LoadFromBytes(SquarePicture(colour, true)));
            r.changed();
            // The check follows the change notification directly, so the button must repaint on
            // its own after GlyphChanged.
            EXPECT_EQ(test::Hex(Redrawn(r.window, 30, 15)), test::Hex(colour)) << r.context;
        }
    }
}

TEST_F(RemainingControlSkinsTest, AnUnskinnedPicturePageControlShowsItsPictureAfterAChange) {
    auto* pages = AddPages(300, 180, {"First", "Second"});
    ShowForm();
    HWND h = pages->Handle();
    RECT tab{};
    // Tab 1 is not the active tab, so it should show the plain TabBackGround rather than the
    // active picture.
    SendMessageW(h, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    for (const COLORREF colour : {RGB(200, 0, 0), RGB(0, 0, 200)}) {
        // Unedged, the whole square is one colour, so any part of the tab stretched from it reads
        // that colour.
        ASSERT_TRUE(pages->TabBackGround().LoadFromBytes(SquarePicture(colour, false)));
        pages->PicturesChanged();
        EXPECT_EQ(test::Hex(Redrawn(h, tab.left + 4, (tab.top + tab.bottom) / 2)), test::Hex(colour));
    }
}

// --- Media players ----------------------------------------------------------------------

TEST_F(RemainingControlSkinsTest, AMediaPlayerShowsSkinnedButtonsByState) {
    auto* player = Add<TMediaPlayer>(20, 20, 270, 30);
    // Stop stays visible but disabled, and eject is enabled but hidden, so the two flags are
    // tested apart.
    player->SetEnabledButtons(kAllMediaButtons & ~(1u << btStop));
    player->SetVisibleButtons(kAllMediaButtons & ~(1u << btEject));
    SkinForm();
    HWND h = player->Handle();
    auto* skin = dynamic_cast<TSkinMP*>(skin_->FindControlSkin(h));
    ASSERT_NE(skin, nullptr) << "the form skin chose the media player skin";
    // Frames used here: 1 normal, 3 disabled, 4 hot, and 0 for a button that is not drawn.
    EXPECT_EQ(skin->ButtonFrame(btPlay), 1);
    EXPECT_EQ(skin->ButtonFrame(btStop), 3) << "a button missing from EnabledButtons looks disabled";
    EXPECT_EQ(skin->ButtonFrame(btEject), 0) << "a button missing from VisibleButtons is not drawn";

    const TDataSkinButton& face = *Objects().Button;
    ASSERT_FALSE(face.Bitmap.Empty());
    const int fw = face.Bitmap.Width() / face.Frame;
    // Reads the top row one pixel past the left edge width and accepts any colour from row 0
    // between the chosen frame's left and right edge parts, the part that is stretched across the
    // button.
    auto topMiddleFrom = [&](int button, int frame) {
        const RECT r = player->ButtonRect(static_cast<TMPBtnType>(button));
        const COLORREF drawn = Redrawn(h, r.left + face.LeftWidth + 1, r.top);
        return InColumns(drawn, face.Bitmap, (frame - 1) * fw + face.LeftWidth, frame * fw - face.RightWidth, 0, 1);
    };
    EXPECT_TRUE(topMiddleFrom(btPlay, 1)) << "the play button shows the normal face";
    EXPECT_TRUE(topMiddleFrom(btStop, 3)) << "the stop button shows the disabled face";

    const RECT pause = player->ButtonRect(btPause);
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM((pause.left + pause.right) / 2, (pause.top + pause.bottom) / 2));
    // A move alone, with no button pressed, must make pause hot.
    EXPECT_EQ(skin->HotButton(), btPause);
    EXPECT_EQ(skin->ButtonFrame(btPause), 4);
    EXPECT_TRUE(topMiddleFrom(btPause, 4)) << "the button under the mouse is hot";
    SendMessageW(h, WM_MOUSELEAVE, 0, 0);
    // The leave message returns pause to its normal frame.
    EXPECT_EQ(skin->ButtonFrame(btPause), 1);

    // The program holds a picture named PAUSE_PLAIN (yellow, keyed on its
    // magenta corner): it stands in for the pause symbol.
    player->SetColoredButtons(kAllMediaButtons & ~(1u << btPause));
    // The middle of the pause button is where its symbol would be drawn, so the named picture's
    // yellow must be there instead.
    const COLORREF glyph = Redrawn(h, (pause.left + pause.right) / 2, (pause.top + pause.bottom) / 2);
    EXPECT_EQ(test::Hex(glyph), test::Hex(RGB(220, 220, 0))) << "the named picture is drawn";
    const RECT play = player->ButtonRect(btPlay);
    EXPECT_NE(test::Hex(Redrawn(h, (play.left + play.right) / 2, (play.top + play.bottom) / 2)),
              test::Hex(RGB(220, 220, 0)))
        << "a button without a picture of its name keeps its symbol";
    ExpectUnskinned(h);
}

// --- Picture page controls ------------------------------------------------------------

TEST_F(RemainingControlSkinsTest, APicturePageControlGetsTheTabsFacesAsItsPictures) {
    auto* pages = AddPages(300, 180, {"First", "Second", "Third"});
    SkinForm();
    HWND h = pages->Handle();
    ASSERT_NE(dynamic_cast<TSkinAdvPage*>(skin_->FindControlSkin(h)), nullptr) << "the form skin chose its skin";
    ASSERT_FALSE(pages->TabBackGround().Empty());
    ASSERT_FALSE(pages->TabBackGroundActive().Empty());
    RECT tab{};
    SendMessageW(h, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    // Only tab 0 is measured; the pictures take the width of one tab.
    EXPECT_EQ(pages->TabBackGround().Width(), tab.right - tab.left) << "the pictures have a tab's size";

    const TDataSkinBorder& tabs = *Objects().Tab();
    const int fw = tabs.Bitmap.Width() / tabs.Frame;
    for (int index : {0, 1}) {
        SendMessageW(h, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab));
        // Tab 0 is the one shown, so it takes frame 2; other tabs take frame 1.
        const int frame = index == 0 ? 2 : 1;
        // Inside the tab's own edges, left of its caption: the face's stretched middle.
        const COLORREF drawn = Redrawn(h, tab.left + tabs.LeftWidth + 1, (tab.top + tab.bottom) / 2);
        EXPECT_TRUE(InColumns(drawn, tabs.Bitmap, (frame - 1) * fw + tabs.LeftWidth, frame * fw - tabs.RightWidth,
                              tabs.TopHeight, tabs.Bitmap.Height() - tabs.BottomHeight))
            << "tab " << index << " shows frame " << frame << " of the Tabs image, got " << test::Hex(drawn);
    }
    ExpectUnskinned(h);
    // Unskinning puts back the control's own pictures, which were empty before the skin filled
    // them.
    EXPECT_TRUE(pages->TabBackGround().Empty()) << "the control's own (empty) pictures come back";
    EXPECT_TRUE(pages->TabBackGroundActive().Empty());
}

TEST_F(RemainingControlSkinsTest, APicturePageControlsTabScrollerIsSkinned) {
    StringVector captions;
    for (int i = 1; i <= 8; ++i) captions.push_back("Sheet " + std::to_string(i));
    // Eight sheets in a control 120 pixels wide cannot all fit, so the control adds an up-down
    // child to scroll its tabs.
    auto* pages = AddPages(120, 120, captions);
    SkinForm();
    // The scroller is found as the first child window of the up-down class, since it is not one of
    // the form's own controls.
    HWND scroller = FindWindowExW(pages->Handle(), nullptr, UPDOWN_CLASSW, nullptr);
    ASSERT_NE(scroller, nullptr) << "the tabs do not fit: the control shows its scroller";
    EXPECT_NE(skin_->FindControlSkin(scroller), nullptr) << "the scroller wears the up-down skin";
    skin_->Unskin();
    Pump();
    // Unskinning the form also takes the skin off this child window.
    EXPECT_EQ(skin_->FindControlSkin(scroller), nullptr);
}

// --- Embedded scrollers -------------------------------------------------------------------

TEST_F(RemainingControlSkinsTest, AnEmbeddedScrollersBarsAreSkinned) {
    TScrollBar* bar = AddEmbeddedBar();
    TWinControl* scroller = bar->Parent();
    auto* list = new TListBox(form_.get());
    list->SetParent(scroller);
    list->SetBounds(40, 10, 150, 100);
    // Sixty lines in a 100-pixel-high list overflow it, so the list shows its own scroll bar.
    for (int i = 0; i < 60; ++i) list->Items().Add("Line " + std::to_string(i));
    auto* check = new TCheckBox(form_.get());
    check->SetParent(scroller);
    check->SetBounds(40, 120, 120, 20);
    check->SetCaption("Not a bar");
    SkinForm();
    ASSERT_NE(skin_->FindControlSkin(check->Handle()), nullptr);
    // Right of its caption the check box shows its own background, the scroller's colour.
    EXPECT_EQ(test::Hex(test::ClientPixel(check->Handle(), 115, 10)), test::Hex(test::ClientPixel(scroller->Handle(), 5, 5)))
        << "a child that is no scroll bar is not painted as one";
    EXPECT_EQ(skin_->FindControlSkin(scroller->Handle()), nullptr) << "the scroller itself keeps its look";
    auto* barSkin = dynamic_cast<TSkinScControl*>(skin_->FindControlSkin(bar->Handle()));
    ASSERT_NE(barSkin, nullptr) << "the scroll-bar control gets the embedded scroll-bar skin";
    EXPECT_NE(dynamic_cast<TSkinScrollbar*>(skin_->FindControlSkin(list->Handle())), nullptr)
        << "a child with its own bars gets the scroll-bar covers";

    const TDataSkinObject& arrows = *Objects().ScrollbarArrow();
    ASSERT_FALSE(arrows.Bitmap.Empty());
    // The arrow strip holds 23 frames of equal width; frame f spans columns (f - 1) * fw to f *
    // fw.
    const int fw = arrows.Bitmap.Width() / 23;
    // Arrow height follows the system's vertical scroll-bar metric, so the arrows' middles are
    // computed, not fixed.
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    // The first arrow of a vertical bar: frame 9 of the arrow strip.
    const COLORREF first = Redrawn(bar->Handle(), 8, arrow / 2);
    EXPECT_TRUE(InColumns(first, arrows.Bitmap, 8 * fw, 9 * fw, 0, arrows.Bitmap.Height()))
        << "the first arrow comes from frame 9, got " << test::Hex(first);
    SendMessageW(bar->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(8, 150 - arrow / 2));
    // Zone 1 names the second (lower) arrow, and -1 means no part is hot.
    EXPECT_EQ(barSkin->Zone(), 1) << "the second arrow is hot under the mouse";
    ScopedGetDC dc(bar->Handle());
    // Read straight from the screen with no forced repaint, so the hot frame must have been
    // painted by the mouse move itself.
    const COLORREF hot = GetPixel(dc, 8, 150 - arrow / 2);
    EXPECT_TRUE(InColumns(hot, arrows.Bitmap, 15 * fw, 16 * fw, 0, arrows.Bitmap.Height()))
        << "the hot second arrow comes from frame 16, got " << test::Hex(hot);
    SendMessageW(bar->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(barSkin->Zone(), -1);

    // New scroll values paint the skin again at once.
    SCROLLINFO values{sizeof values, SIF_POS, 0, 0, 0, 50, 0};
    SendMessageW(bar->Handle(), SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&values));
    // Read at once with no pump, so the bar must repaint inside the SBM_SETSCROLLINFO call.
    EXPECT_TRUE(InColumns(GetPixel(dc, 8, arrow / 2), arrows.Bitmap, 8 * fw, 9 * fw, 0, arrows.Bitmap.Height()));
    ExpectUnskinned(bar->Handle());
}

// A press on the bar runs the bar's own scroll loop; the form skin letting its
// controls go from inside that loop leaves the bar to itself.
TEST_F(RemainingControlSkinsTest, AnEmbeddedScrollBarLetGoInsideItsScrollLoopIsLeftAlone) {
    TScrollBar* bar = AddEmbeddedBar();
    SkinForm();
    HWND h = bar->Handle();
    ASSERT_NE(dynamic_cast<TSkinScControl*>(skin_->FindControlSkin(h)), nullptr);
    bool letGo = false;
    // The callback is queued to fire about 100 ms later; the press below enters the bar's own
    // loop, where it is meant to run.
    test::RunLater(100, [&] {
        skin_->Unskin();
        letGo = true;
        ReleaseCapture();  // the loop ends with the capture
    });
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    // The press lands on the first arrow, which starts the bar's scroll loop and does not return
    // until the loop ends.
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, arrow / 2));
    // Waits at most 100 rounds of 10 ms, about one second, for the callback to have run.
    for (int i = 0; i < 100 && !letGo; ++i) {
        Sleep(10);
        Pump();
    }
    ASSERT_TRUE(letGo);
    Pump();
    // The bar's window must still exist after being let go from inside its own loop.
    EXPECT_TRUE(IsWindow(h));
    EXPECT_EQ(skin_->FindControlSkin(h), nullptr);
    EXPECT_EQ(SendMessageW(h, CM_SKINQUERY, 0, 0), 0) << "the bar answers for itself again";
    // The bar goes on working on its own.
    SCROLLINFO values{sizeof values, SIF_POS, 0, 0, 0, 30, 0};
    SendMessageW(h, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&values));
    RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    // Position 30 set after unskinning must be what the bar reports, so the bar still keeps its
    // own values.
    EXPECT_EQ(GetScrollPos(h, SB_CTL), 30);
}

} // namespace
} // namespace qm
