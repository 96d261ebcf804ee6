// Edit, up-down and progress skins on real windows: the edit border, the
// spin child's halves and the progress fill are compared with the stored
// skin's own images and colours, and unskinning gives back the native look
// and window procedure.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

#include "framework/edit_win.h"
#include "framework/form_win.h"
#include "framework/private_messages.h"
#include "framework/progress_bar_win.h"
#include "framework/status_bar_win.h"
#include "skin/controls/control_skinner_win.h"
#include "skin/controls/skin_edit_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/controls/control_skin_fixture_win.h"
#include "tests/win/skin/skin_test_support_win.h"
#include "tests/win/support/cursor_win.h"

namespace qm {
namespace {

using test::Pump;

// A pixel of the whole window, border included, after a full repaint.
COLORREF WindowPixel(HWND window, int x, int y) {
    // RDW_FRAME invalidates the border as well as the client area, and RDW_UPDATENOW paints at
    // once. The skin's non-client drawing is therefore on screen before the pixel is read. The
    // pump then lets any queued paint work run.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    Pump();
    // A window DC is used rather than a client DC, so (0, 0) is the outer corner of the border and
    // not the client area's corner.
    ScopedWindowDC dc(window);
    return GetPixel(dc, x, y);
}

// The screen rectangle includes the border. For the 24-pixel-high edits used here, cy / 2 is 12,
// which is the row the literal 12 in the other tests stands for.
SIZE WindowSize(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// Each test builds a 360 by 260 form. skin_, Objects() and Add<> come from the shared fixture.
class EditProgressSkinsTest : public test::ControlSkinFixture<> {
protected:
    void SetUp() override {
        ControlSkinFixture::SetUp();
        MakeForm("Edits", 360, 260);
    }

    // The tests call this only after ShowForm. The pump lets work queued by the start finish
    // before any pixel is checked.
    void SkinForm() {
        StartFormSkin();
        Pump();
    }

    // A plain window whose children have no control objects.
    HWND Host() { return OpenHost(L"QmEditSkinHost", WS_OVERLAPPEDWINDOW, 360, 260); }

    // The expected layout, from outside in: a one-pixel button-shadow line on the left, top and
    // right edges, then white columns at x 1 and x 2. The lines are sampled at the middle row or
    // middle column. The bottom edge is not checked.
    void ExpectSkinnedBorder(HWND edit, const char* context) {
        const SIZE size = WindowSize(edit);
        // The colours are compared as hex strings, so a failure prints readable values.
        const std::string shadow = test::Hex(Objects().Colour(ciButtonShadow));
        const std::string white = test::Hex(RGB(255, 255, 255));
        EXPECT_EQ(test::Hex(WindowPixel(edit, 0, size.cy / 2)), shadow) << context << ": the outer line";
        EXPECT_EQ(test::Hex(WindowPixel(edit, size.cx / 2, 0)), shadow) << context << ": the top line";
        EXPECT_EQ(test::Hex(WindowPixel(edit, size.cx - 1, size.cy / 2)), shadow) << context << ": the right line";
        EXPECT_EQ(test::Hex(WindowPixel(edit, 1, size.cy / 2)), white) << context << ": the first white line";
        EXPECT_EQ(test::Hex(WindowPixel(edit, 2, size.cy / 2)), white) << context << ": the second white line";
    }

};

// --- Edits ------------------------------------------------------------------------------

TEST_F(EditProgressSkinsTest, EditsAndMemosWearTheShadowFrameWithTwoWhiteFrames) {
    TEdit* edit = Add<TEdit>(20, 20, 160, 24);
    TMemo* memo = Add<TMemo>(20, 60, 200, 100);
    ShowForm();
    SkinForm();
    // Moving the focus to the memo makes the second border check cover a focused frame as well as
    // an unfocused one.
    SetFocus(memo->Handle());
    ASSERT_NE(skin_->FindControlSkin(edit->Handle()), nullptr) << "an edit skin was chosen";
    ASSERT_NE(skin_->FindControlSkin(memo->Handle()), nullptr);
    ExpectSkinnedBorder(edit->Handle(), "edit");
    ExpectSkinnedBorder(memo->Handle(), "memo with the focus");
    // A direct WM_NCPAINT with wParam 1 (the whole window as the region) makes the edit paint its
    // border outside the usual repaint path. The next check shows that the skin's shadow line is
    // there again after a full repaint.
    SendMessageW(memo->Handle(), WM_NCPAINT, 1, 0);
    EXPECT_EQ(test::Hex(WindowPixel(memo->Handle(), 0, 50)), test::Hex(Objects().Colour(ciButtonShadow)))
        << "the native border repainted on its own is covered again";
}

TEST_F(EditProgressSkinsTest, AnEditWithoutBorderKeepsItsLook) {
    TEdit* edit = Add<TEdit>(20, 20, 160, 24);
    edit->SetBorderStyle(ebsNone);
    ShowForm();
    // This pixel is captured with the native look, before any skin exists. A borderless edit must
    // show the same colour at x 0 afterwards.
    const COLORREF before = WindowPixel(edit->Handle(), 0, 12);
    SkinForm();
    EXPECT_EQ(test::Hex(WindowPixel(edit->Handle(), 0, 12)), test::Hex(before));
}

TEST_F(EditProgressSkinsTest, UnskinGivesTheEditItsOwnBorderBack) {
    TEdit* edit = Add<TEdit>(20, 20, 160, 24);
    ShowForm();
    HWND h = edit->Handle();
    // The outer line (x 0) and the inner column (x 2) are taken on the middle row before skinning,
    // so that Unskin can be checked against the edit's own drawing.
    const COLORREF outer = WindowPixel(h, 0, 12);
    const COLORREF inner = WindowPixel(h, 2, 12);
    SkinForm();
    // ASSERT rather than EXPECT: if the skin had not drawn, the restore checks below would prove
    // nothing.
    ASSERT_EQ(test::Hex(WindowPixel(h, 0, 12)), test::Hex(Objects().Colour(ciButtonShadow)));
    skin_->Unskin();
    EXPECT_EQ(test::Hex(WindowPixel(h, 0, 12)), test::Hex(outer));
    EXPECT_EQ(test::Hex(WindowPixel(h, 2, 12)), test::Hex(inner));
    // A skinned window answers CM_SKINQUERY with 1. After Unskin no skin answers, and the result
    // is 0.
    EXPECT_EQ(SendMessageW(h, CM_SKINQUERY, 0, 0), 0);
}

TEST_F(EditProgressSkinsTest, APlainEditWindowIsSkinnedAndGivenBackItsProcedure) {
    HWND host = Host();
    // A raw EDIT window on a host without control objects. The skin is therefore chosen from the
    // class and the client-edge style alone.
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"text", WS_CHILD | WS_VISIBLE, 10, 10, 160, 24, host,
                                nullptr, nullptr, nullptr);
    Pump();
    // The window procedure is read before skinning. Skinning must replace it, and Unskin must put
    // this exact value back.
    const LONG_PTR proc = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    const COLORREF outer = WindowPixel(edit, 0, 12);
    SkinHost();
    ASSERT_NE(skin_->FindControlSkin(edit), nullptr);
    EXPECT_NE(GetWindowLongPtrW(edit, GWLP_WNDPROC), proc) << "subclassed while skinned";
    ExpectSkinnedBorder(edit, "plain edit");
    skin_->Unskin();
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), proc);
    EXPECT_EQ(test::Hex(WindowPixel(edit, 0, 12)), test::Hex(outer));
}

TEST_F(EditProgressSkinsTest, APaintRequestPaintsTheEditIntoTheGivenDC) {
    TEdit* edit = Add<TEdit>(20, 20, 160, 24);
    ShowForm();
    SkinForm();
    const SIZE size = WindowSize(edit->Handle());
    TBitmap canvas(size.cx, size.cy);
    // The canvas is filled with an unusual colour, so a pixel the skin never drew is easy to tell
    // apart.
    canvas.Fill(RGB(1, 2, 3));
    LRESULT answer = 0;
    {
        // The inner scope ends the bitmap DC before canvas.Pixel reads the canvas.
        BitmapDC dc(canvas);
        // The HDC travels in wParam and kEditPaintKey in lParam. The skin paints into that DC and
        // answers with the key itself.
        answer = SendMessageW(edit->Handle(), kEditPaintRequest, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)),
                              kEditPaintKey);
    }
    EXPECT_EQ(answer, kEditPaintKey);
    EXPECT_EQ(test::Hex(canvas.Pixel(0, size.cy / 2)), test::Hex(Objects().Colour(ciButtonShadow)));
    // With any other key (here 1, with no DC), the message is left to the edit, which answers 0.
    EXPECT_EQ(SendMessageW(edit->Handle(), kEditPaintRequest, 0, 1), 0) << "other keys are the edit's own";
}

// --- Up-down of a spin edit -------------------------------------------------------------------

// The middle of the left edge of a frame of the skin's horizontal up-down
// image: a stretch keeps the first column, and the edge's rows are alike
// away from the rounded corners.
COLORREF SpinFrameEdge(int frame) {
    // The strip holds eight frames side by side. Frame n starts at (n - 1) * width / 8; with an
    // 80-pixel-wide image, frame 5 starts at column 40. The middle row avoids the rounded corners.
    const TBitmap image = test::LunaMetallicEntry("spinh.bmp");
    return image.Pixel((frame - 1) * (image.Width() / 8), image.Height() / 2);
}

TEST_F(EditProgressSkinsTest, ASpinEditsUpDownChildShowsTheHorizontalHalves) {
    HWND host = Host();
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"1", WS_CHILD | WS_VISIBLE, 10, 10, 160, 24, host,
                                nullptr, nullptr, nullptr);
    // The up-down is a child of the edit and is 30 by 18. Row 9 is its middle, column 0 starts its
    // left half, and column 15 starts its right half.
    HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE, 120, 0, 30, 18, edit, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(spin, nullptr);
    const LONG_PTR proc = GetWindowLongPtrW(spin, GWLP_WNDPROC);
    // The cursor is parked at the screen's corner, so neither half is hot and the normal frames
    // are drawn.
    test::PlaceCursor(0, 0);
    SkinHost();
    ASSERT_NE(skin_->FindControlSkin(spin), nullptr) << "the edit skinned its up-down child";
    // Frames 1 and 5 are the left and right halves when normal. Frames 3 and 7 are the same halves
    // when disabled, checked below.
    EXPECT_EQ(test::Hex(WindowPixel(spin, 0, 9)), test::Hex(SpinFrameEdge(1))) << "left half, normal";
    EXPECT_EQ(test::Hex(WindowPixel(spin, 15, 9)), test::Hex(SpinFrameEdge(5))) << "right half, normal";
    EnableWindow(spin, FALSE);
    EXPECT_EQ(test::Hex(WindowPixel(spin, 0, 9)), test::Hex(SpinFrameEdge(3))) << "left half, disabled";
    EXPECT_EQ(test::Hex(WindowPixel(spin, 15, 9)), test::Hex(SpinFrameEdge(7))) << "right half, disabled";
    // The up-down is enabled again before Unskin, so the procedure check runs on a normal window.
    EnableWindow(spin, TRUE);
    skin_->Unskin();
    EXPECT_EQ(GetWindowLongPtrW(spin, GWLP_WNDPROC), proc);
}

// --- Progress bars ----------------------------------------------------------------------------

class ProgressSkinTest : public EditProgressSkinsTest {
protected:
    // Where the second chunk tile lies on a bar lying down, and the chunk's
    // own pixel there.
    struct ChunkProbe {
        int x, y;
        COLORREF colour;
    };
    // Chunk tiles start after the chunk object's LeftWidth plus a 2-pixel gap, and the second tile
    // starts one chunk width later. Tiles are centred vertically. Example: LeftWidth 3, chunk 8 by
    // 10, bar 20 high gives x0 = 13 and y0 = 5, so the probe is at (17, 10).
    ChunkProbe SecondTileProbe(int barHeight) {
        const TBitmap chunk = test::LunaMetallicEntry("progresschunk.bmp");
        const auto& object = *Objects().ProgressChunk();
        const int x0 = object.LeftWidth + 2 + chunk.Width();
        const int y0 = (barHeight - chunk.Height()) / 2;
        return {x0 + chunk.Width() / 2, y0 + chunk.Height() / 2, chunk.Pixel(chunk.Width() / 2, chunk.Height() / 2)};
    }
    // The pixel (x, y) of a bar lying down as a vertical bar of that length shows it.
    static POINT Upright(int x, int y, int length) { return {y, length - 1 - x}; }
};

TEST_F(ProgressSkinTest, TheBarShowsTheSkinsImageAndChunksUpToTheFill) {
    // A bar 200 wide at 50 of 100 has its fill end exactly at column 100.
    TProgressBar* bar = Add<TProgressBar>(20, 20, 200, 20);
    bar->SetMax(100);
    bar->SetPosition(50);
    ShowForm();
    const COLORREF nativeCorner = WindowPixel(bar->Handle(), 0, 0);
    SkinForm();
    HWND h = bar->Handle();
    ASSERT_NE(skin_->FindControlSkin(h), nullptr);
    // The corner mapping below assumes this style, so the test stops here if the stored skin
    // differs.
    ASSERT_EQ(Objects().Progress()->Style, 1) << "the stored skin's bar is a Style 1 bar";
    const TBitmap image = test::LunaMetallicEntry("progress.bmp");
    for (const POINT p : {POINT{1, 1}, POINT{0, 10}, POINT{199, 19}}) {
        // The image's first and last 3 columns are drawn unstretched. x below 3 maps straight
        // across; larger x is counted from the right, so x 199 maps to image.Width() - 1. Rows map
        // the same way: rows 0-2 from the top and rows 17-19 from the bottom. Middle rows get -1
        // because they are stretched, and they are skipped.
        const int sx = p.x < 3 ? p.x : image.Width() - (200 - p.x);
        const int sy = p.y < 3 ? p.y : (p.y >= 17 ? image.Height() - (20 - p.y) : -1);
        if (sy < 0) continue;
        COLORREF expected = image.Pixel(sx, sy);
        // Magenta pixels are transparent in the skin's image, so the button face colour shows
        // behind them.
        if (expected == kSkinMagenta) expected = Objects().Colour(ciButtonFace);
        EXPECT_EQ(test::Hex(WindowPixel(h, p.x, p.y)), test::Hex(expected)) << "corner " << p.x << "," << p.y;
    }
    const ChunkProbe probe = SecondTileProbe(20);
    EXPECT_EQ(test::Hex(WindowPixel(h, probe.x, probe.y)), test::Hex(probe.colour)) << "a chunk inside the fill";
    // At half fill on 200 pixels, column 99 is the last filled column and column 100 the first
    // empty one. Both are sampled on the chunk row.
    const COLORREF filledEdge = WindowPixel(h, 99, probe.y);
    const COLORREF pastFill = WindowPixel(h, 100, probe.y);
    // Once the position drops to 0, column 100 must look as before, while column 99 and the second
    // tile lose their chunks.
    bar->SetPosition(0);
    EXPECT_EQ(test::Hex(WindowPixel(h, 100, probe.y)), test::Hex(pastFill)) << "the fill ends at half the width";
    EXPECT_NE(test::Hex(WindowPixel(h, 99, probe.y)), test::Hex(filledEdge)) << "the last filled column holds chunk";
    EXPECT_NE(test::Hex(WindowPixel(h, probe.x, probe.y)), test::Hex(probe.colour)) << "empty: no chunk";
    skin_->Unskin();
    EXPECT_EQ(test::Hex(WindowPixel(h, 0, 0)), test::Hex(nativeCorner)) << "the native look again";
}

TEST_F(ProgressSkinTest, AVerticalBarFillsFromTheBottom) {
    TProgressBar* bar = Add<TProgressBar>(20, 20, 20, 200);
    bar->SetMax(100);
    bar->SetPosition(50);
    ShowForm();
    HWND h = bar->Handle();
    // PBS_VERTICAL is added to the existing window before skinning, so the skin sees an upright
    // bar.
    SetWindowLongW(h, GWL_STYLE, GetWindowLongW(h, GWL_STYLE) | PBS_VERTICAL);
    SkinForm();
    // The probe is worked out for a lying bar 20 high, then turned onto the 20-wide, 200-long
    // upright bar.
    const ChunkProbe probe = SecondTileProbe(20);
    const POINT in = Upright(probe.x, probe.y, 200);
    EXPECT_EQ(test::Hex(WindowPixel(h, in.x, in.y)), test::Hex(probe.colour)) << "a chunk near the bottom";
    // Mirroring x across the length gives the same spot at the far end, the top, which lies past
    // the 50% fill.
    const POINT mirrored = Upright(200 - 1 - probe.x, probe.y, 200);
    EXPECT_NE(test::Hex(WindowPixel(h, mirrored.x, mirrored.y)), test::Hex(probe.colour)) << "none near the top";
}

// --- Status bars -------------------------------------------------------------------------------

// The top row's middle pixel of a frame of the skin's status bar image: the
// nine-slice keeps the top margin's rows unstretched.
COLORREF StatusFrameTop(int frame) {
    const TBitmap image = test::LunaMetallicEntry("statusbar.bmp");
    // The image holds three frames across. The middle of frame n's top row is at (n - 1) * w + w /
    // 2.
    const int frameWidth = image.Width() / 3;
    return image.Pixel((frame - 1) * frameWidth + frameWidth / 2, 0);
}

TEST_F(EditProgressSkinsTest, AStatusBarsPanelsWearTheSkinsEdgesByBevel) {
    auto* bar = new TStatusBar(form_.get());
    bar->SetParent(form_.get());
    const struct {
        TStatusPanelBevel bevel;
        int frame;
    } panels[] = {{pbLowered, 1}, {pbNone, 2}, {pbRaised, 3}};
    for (const auto& p : panels) {
        auto& panel = static_cast<TStatusPanel&>(bar->Panels().Add());
        panel.SetText("Ready");
        panel.SetWidth(80);
        panel.SetBevel(p.bevel);
    }
    ShowForm();
    bar->PanelsChanged();
    HWND h = bar->Handle();
    const SIZE size = WindowSize(h);
    // x 40 is the middle of the first 80-wide panel on the top row. It is read before skinning,
    // for comparison after Unskin.
    const COLORREF nativeCorner = WindowPixel(h, 40, 0);
    SkinForm();
    ASSERT_NE(skin_->FindControlSkin(h), nullptr);
    for (int i = 0; i < 3; ++i) {
        RECT r{};
        // SB_GETRECT gives each panel's client rectangle. Its horizontal middle on its top row is
        // compared with the frame of that panel's bevel.
        SendMessageW(h, SB_GETRECT, i, reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(test::Hex(WindowPixel(h, (r.left + r.right) / 2, r.top)), test::Hex(StatusFrameTop(panels[i].frame)))
            << "panel " << i;
    }
    // Frame 5 of the extra images sits at its own size in the bottom-right corner.
    const TBitmap extra = test::LunaMetallicEntry("extraimages.bmp");
    // The extra images are five frames across, and frame 5 starts at 4 * fw.
    const int fw = extra.Width() / 5;
    const int fh = extra.Height();
    int checked = 0;
    // Scanning from the frame's bottom-right inward, the first three non-magenta pixels are
    // checked. Each is checked at the same offset from the bar's bottom-right corner.
    for (int y = fh - 1; y >= 0 && checked < 3; --y)
        for (int x = fw - 1; x >= 0 && checked < 3; --x) {
            const COLORREF want = extra.Pixel(4 * fw + x, y);
            if (want == kSkinMagenta) continue;
            ++checked;
            EXPECT_EQ(test::Hex(WindowPixel(h, size.cx - fw + x, size.cy - fh + y)), test::Hex(want))
                << "the size grip at " << x << "," << y;
        }
    EXPECT_GT(checked, 0) << "the grip image has opaque pixels";
    bar->SetSimplePanel(true);
    // In simple mode the whole bar is one panel, shown with frame 1, the lowered frame.
    EXPECT_EQ(test::Hex(WindowPixel(h, size.cx / 2, 0)), test::Hex(StatusFrameTop(1))) << "simple: one sunken panel";
    // Simple mode is turned off before Unskin, so the pixel at (40, 0) is again the first panel's,
    // as it was when captured.
    bar->SetSimplePanel(false);
    skin_->Unskin();
    EXPECT_EQ(test::Hex(WindowPixel(h, 40, 0)), test::Hex(nativeCorner)) << "the native look again";
}

} // namespace
} // namespace qm
