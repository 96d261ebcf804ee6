// Track bars, tab controls, headers and the face-coloured windows under a
// running form skin: each shows the skin's own images (compared with the
// images the skin holds, not with a drawing of ours), a track bar keeps its
// native tics while the keyboard moves it, a closable tab stays when its form
// refuses, and unskinning gives every window its procedure back.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/date_time_picker_win.h"
#include "framework/form_win.h"
#include "framework/private_messages.h"
#include "framework/range_controls_win.h"
#include "framework/tab_controls_win.h"
#include "framework/tab_set_win.h"
#include "framework/tool_bar_win.h"
#include "skin/controls/control_skinner_win.h"
#include "skin/controls/skin_date_time_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/controls/control_skin_fixture_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

using test::Pump;

// Unlike the edit test's helper, this one reads through ScopedGetDC at the coordinates the
// controls report. RDW_ALLCHILDREN also repaints child windows, such as the date-time picker's
// arrow.
COLORREF Redrawn(HWND window, int x, int y) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    ScopedGetDC dc(window);
    return GetPixel(dc, x, y);
}

// Whether a pixel drawn from one frame of a strip, stretched over target, is
// the frame's own pixel at the matching place (one pixel of slack for the
// rounding of the stretch).
bool FromStretchedFrame(COLORREF drawn, const TBitmap& strip, int frames, int frame, const RECT& target, int x,
                        int y) {
    // Maps the target pixel back into the frame in proportion. Example: a 20-wide frame stretched
    // over a target 40 wide starting at 10 maps x 30 to sx = 20 * 20 / 40 = 10.
    const int fw = strip.Width() / frames;
    const int fh = strip.Height();
    const int sx = (x - target.left) * fw / (target.right - target.left);
    const int sy = (y - target.top) * fh / (target.bottom - target.top);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = sx + dx, py = sy + dy;
            // Neighbours outside the frame are skipped, so a pixel of the next frame in the strip
            // cannot give a false match.
            if (px < 0 || py < 0 || px >= fw || py >= fh) continue;
            if (strip.Pixel((frame - 1) * fw + px, py) == drawn) return true;
        }
    return false;
}

// Whether the colour is one of the image's pixels in the given columns.
bool InColumns(COLORREF drawn, const TBitmap& image, int from, int to, int rowFrom, int rowTo) {
    // The columns checked run from from to to - 1 and the rows from rowFrom to rowTo - 1. Callers
    // pass the middle band between LeftWidth and RightWidth, where a stretch may draw any of these
    // columns at any place.
    for (int y = rowFrom; y < rowTo; ++y)
        for (int x = from; x < to; ++x)
            if (image.Pixel(x, y) == drawn) return true;
    return false;
}

class MoreControlSkinsTest : public test::ControlSkinFixture<> {
protected:
    void SetUp() override {
        ControlSkinFixture::SetUp();
        MakeForm("More controls", 360, 240);
    }

    // The repaint includes children and runs after the start, so every control shows its skinned
    // look before any pixel is read.
    void SkinForm() {
        ShowForm();
        StartFormSkin();
        RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
    }

    // The range 0 to 10 with a frequency of 1 gives a tic at each value. The tic tests depend on
    // this.
    TTrackBar* AddTrackBar() {
        auto* bar = new TTrackBar(form_.get());
        bar->SetParent(form_.get());
        bar->SetBounds(20, 20, 220, 40);
        bar->SetMin(0);
        bar->SetMax(10);
        bar->SetFrequency(1);
        return bar;
    }

    TPageControl* AddPages(int tag) {
        auto* pages = new TPageControl(form_.get());
        pages->SetParent(form_.get());
        pages->SetBounds(10, 10, 300, 180);
        pages->SetTag(tag);
        for (const char* caption : {"First", "Second", "Third"}) {
            // Three sheets, so that both a selected and an unselected tab exist, and so that one
            // tab can be closed while others remain.
            auto* sheet = new TTabSheet(form_.get());
            sheet->SetPageControl(pages);
            sheet->SetCaption(caption);
        }
        return pages;
    }
};

// --- Track bars ---------------------------------------------------------------------

TEST_F(MoreControlSkinsTest, ATrackBarShowsTheSkinsThumbAndChannel) {
    TTrackBar* bar = AddTrackBar();
    SkinForm();
    HWND h = bar->Handle();
    ASSERT_NE(skin_->FindControlSkin(h), nullptr) << "the form skin chose a track bar skin";
    const TDataSkinObject& thumbImage = *Objects().ThumbHorz();
    const TDataSkinObject& track = *Objects().Track();
    ASSERT_FALSE(thumbImage.Bitmap.Empty());
    ASSERT_FALSE(track.Bitmap.Empty());
    // A first full repaint before the thumb rectangle is asked for.
    Redrawn(h, 0, 0);
    RECT thumb{};
    SendMessageW(h, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    const int tx = (thumb.left + thumb.right) / 2;
    const int ty = (thumb.top + thumb.bottom) / 2;
    const COLORREF thumbPixel = Redrawn(h, tx, ty);
    // The thumb strip has five frames. The thumb at rest is expected in frame 2.
    EXPECT_TRUE(FromStretchedFrame(thumbPixel, thumbImage.Bitmap, 5, 2, thumb, tx, ty))
        << "the thumb is the second frame of the thumb strip, got " << test::Hex(thumbPixel);

    RECT channel{};
    SendMessageW(h, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // Three quarters of the way along, which is far from the thumb at position 0.
    const int cx = channel.left + (channel.right - channel.left) * 3 / 4;  // away from the thumb at 0
    const int cy = (channel.top + channel.bottom) / 2;
    const COLORREF channelPixel = Redrawn(h, cx, cy);
    const TBitmap& image = track.Bitmap;
    // The channel is stretched, so its pixel is sought among the Track image's middle columns,
    // between LeftWidth and RightWidth.
    EXPECT_TRUE(InColumns(channelPixel, image, track.LeftWidth, image.Width() - track.RightWidth, 0, image.Height()))
        << "the channel's middle comes from the middle of the Track image, got " << test::Hex(channelPixel);

    skin_->Unskin();
    Pump();
    EXPECT_EQ(skin_->FindControlSkin(h), nullptr);
    EXPECT_EQ(SendMessageW(h, CM_SKINQUERY, 0, 0), 0) << "the track bar answers for itself again";
}

// The column of a tic, below the thumb, and whether it differs from the
// background two pixels beside it.
std::vector<COLORREF> TicColumn(HWND bar, int x, int top, int bottom) {
    // Collects the pixels of column x from row top to row bottom - 1.
    std::vector<COLORREF> column;
    ScopedGetDC dc(bar);
    for (int y = top; y < bottom; ++y) column.push_back(GetPixel(dc, x, y));
    return column;
}

TEST_F(MoreControlSkinsTest, ATrackBarMovedByTheKeyboardKeepsItsTics) {
    TTrackBar* bar = AddTrackBar();
    SkinForm();
    HWND h = bar->Handle();
    ASSERT_NE(skin_->FindControlSkin(h), nullptr);
    RECT thumb{}, client{};
    SendMessageW(h, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    GetClientRect(h, &client);
    // A tic far from the thumb's way for one step.
    const int ticX = static_cast<int>(SendMessageW(h, TBM_GETTICPOS, 6, 0));
    ASSERT_GT(ticX, 0);
    Redrawn(h, 0, 0);
    const auto tic = TicColumn(h, ticX, thumb.bottom, client.bottom);
    const auto beside = TicColumn(h, ticX + 2, thumb.bottom, client.bottom);
    // Comparing with a column two pixels to the right proves a tic is actually drawn there before
    // the keyboard moves the thumb.
    ASSERT_NE(tic, beside) << "the native tic shows under the skinned channel";

    SetFocus(h);
    // A WM_KEYDOWN and WM_KEYUP pair for the right arrow, sent straight to the focused track bar.
    SendMessageW(h, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(h, WM_KEYUP, VK_RIGHT, 0);
    Pump();
    EXPECT_EQ(SendMessageW(h, TBM_GETPOS, 0, 0), 1) << "the key moved the thumb";
    Redrawn(h, 0, 0);
    // The tic column after the move must match what it was before, pixel for pixel.
    EXPECT_EQ(TicColumn(h, ticX, thumb.bottom, client.bottom), tic) << "the tic looks as before";
}

// --- Tab and page controls ------------------------------------------------------------

TEST_F(MoreControlSkinsTest, APageControlShowsTheTabsFacesAndThePane) {
    TPageControl* pages = AddPages(0);
    SkinForm();
    HWND h = pages->Handle();
    ASSERT_NE(skin_->FindControlSkin(h), nullptr) << "the form skin chose a tab skin";
    const TDataSkinObject& tabs = *Objects().Tab();
    ASSERT_FALSE(tabs.Bitmap.Empty());
    // The Tabs image has Frame frames across, each fw wide.
    const int fw = tabs.Bitmap.Width() / tabs.Frame;
    for (int index : {0, 1}) {
        RECT tab{};
        SendMessageW(h, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab));
        // The tab that has the focus is drawn with frame 2, the others with frame 1.
        const int frame = index == SendMessageW(h, TCM_GETCURFOCUS, 0, 0) ? 2 : 1;
        // The top margin's first row is stretched across, not down.
        const COLORREF top = Redrawn(h, (tab.left + tab.right) / 2, tab.top);
        // Only row 0 of the chosen frame's middle columns is searched, because the top margin is
        // stretched across but not down.
        EXPECT_TRUE(InColumns(top, tabs.Bitmap, (frame - 1) * fw + tabs.LeftWidth, frame * fw - tabs.RightWidth, 0, 1))
            << "tab " << index << " shows frame " << frame << " of the Tabs image, got " << test::Hex(top);
    }
    const TDataSkinObject& pane = *Objects().TabPane();
    ASSERT_FALSE(pane.Bitmap.Empty());
    RECT display{};
    GetClientRect(h, &display);
    // With FALSE, TCM_ADJUSTRECT turns the client rectangle into the display area. The pane's
    // corner is sampled 4 pixels left of and 3 below that area.
    SendMessageW(h, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    // The pane's bottom-left corner is the image's, unstretched.
    EXPECT_EQ(test::Hex(Redrawn(h, display.left - 4, display.bottom + 3)),
              test::Hex(pane.Bitmap.Pixel(0, pane.Bitmap.Height() - 1)));
}

// The form refuses (or allows) closing a tab by its answer.
LRESULT g_closeAnswer = 0;
// Records each query's wParam and lParam, so the test can count the queries and check their
// contents.
std::vector<std::pair<WPARAM, LPARAM>> g_closeAsks;
WNDPROC g_formProc = nullptr;
LRESULT CALLBACK AnsweringFormProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == CM_SKINTABQUERY) {
        g_closeAsks.push_back({wParam, lParam});
        return g_closeAnswer;
    }
    return CallWindowProcW(g_formProc, hwnd, msg, wParam, lParam);
}

TEST_F(MoreControlSkinsTest, AClosableTabRefusedByItsFormStaysAndAnAllowedOneGoes) {
    TPageControl* pages = AddPages(7777);
    SkinForm();
    HWND h = pages->Handle();
    ASSERT_NE(skin_->FindControlSkin(h), nullptr);
    // The form is subclassed after skinning, so whatever procedure the skin installed stays in the
    // chain as g_formProc.
    g_formProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(form_->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AnsweringFormProc)));
    g_closeAsks.clear();
    RECT tab{};
    SendMessageW(h, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    // A point 5 pixels in from the right and top edges of the second tab, where the close box is
    // expected.
    const LPARAM closeBox = MAKELPARAM(tab.right - 5, tab.top + 5);

    // An answer of 1 refuses the close; the later 0 allows it.
    g_closeAnswer = 1;
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, closeBox);
    SendMessageW(h, WM_LBUTTONUP, 0, closeBox);
    Pump();
    ASSERT_EQ(g_closeAsks.size(), 1u) << "the form was asked";
    // The query carries the tab control's handle in wParam and the clicked tab's index, 1, in
    // lParam.
    EXPECT_EQ(g_closeAsks[0].first, reinterpret_cast<WPARAM>(h));
    EXPECT_EQ(g_closeAsks[0].second, 1);
    EXPECT_EQ(pages->PageCount(), 3) << "refused: the tab stays";
    EXPECT_EQ(SendMessageW(h, TCM_GETITEMCOUNT, 0, 0), 3);

    g_closeAnswer = 0;
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, closeBox);
    SendMessageW(h, WM_LBUTTONUP, 0, closeBox);
    Pump();
    // Allowed, the page is removed both from the page control and from the native tab list.
    EXPECT_EQ(pages->PageCount(), 2) << "allowed: the tab's page is freed";
    EXPECT_EQ(SendMessageW(h, TCM_GETITEMCOUNT, 0, 0), 2);

    // Four pixels in from the tab's left edge, on its middle row, well away from the close box.
    const LPARAM tabMiddle = MAKELPARAM(tab.left + 4, (tab.top + tab.bottom) / 2);
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, tabMiddle);
    SendMessageW(h, WM_LBUTTONUP, 0, tabMiddle);
    Pump();
    // The count stays at 2: one query for each close-box click and none for this click.
    EXPECT_EQ(g_closeAsks.size(), 2u) << "a click beside the close box asks nothing";
    // The form's own procedure is put back before the form is destroyed.
    SetWindowLongPtrW(form_->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_formProc));
}

TEST_F(MoreControlSkinsTest, ATabSetsSelectedTabIsTheTabsImageUpsideDown) {
    auto* tabSet = new TTabSet(form_.get());
    tabSet->SetParent(form_.get());
    tabSet->SetBounds(10, 150, 300, 24);
    for (const char* text : {"Sheet one", "Sheet two", "Sheet three"}) tabSet->Tabs().Add(text);
    // Selects the second tab, the one expected to show frame 2.
    tabSet->SetTabIndex(1);
    SkinForm();
    HWND h = tabSet->Handle();
    ASSERT_NE(skin_->FindControlSkin(h), nullptr) << "the form skin chose a tab-set skin";
    // Row 5 is scanned; from and to become the first and last x where TabAt reports tab 1.
    int from = -1, to = -1;
    for (int x = 0; x < 300; ++x)
        if (tabSet->TabAt(x, 5) == 1) {
            if (from < 0) from = x;
            to = x;
        }
    ASSERT_GE(from, 0) << "the second tab lies where the tab set puts it";
    const TDataSkinObject& tabs = *Objects().Tab();
    const int fw = tabs.Bitmap.Width() / tabs.Frame;
    RECT client{};
    GetClientRect(h, &client);
    // Upside down, the image's top row is the tab's bottom row.
    const COLORREF bottom = Redrawn(h, (from + to) / 2, client.bottom - 3);
    EXPECT_TRUE(InColumns(bottom, tabs.Bitmap, fw + tabs.LeftWidth, 2 * fw - tabs.RightWidth, 0, 1))
        << "the selected tab is frame 2, got " << test::Hex(bottom);
    // x 298 lies past the last tab, where only the bar's background shows.
    EXPECT_EQ(test::Hex(Redrawn(h, 298, 5)), test::Hex(Objects().Colour(ciButtonFace))) << "the rest is the face";
}

// --- Tool bars ---------------------------------------------------------------------------

TEST_F(MoreControlSkinsTest, AHotToolBarButtonWearsTheButtonFacesHotFrame) {
    auto* bar = new TToolBar(form_.get());
    bar->SetParent(form_.get());
    bar->SetBounds(0, 0, 360, 30);
    bar->SetFlat(true);
    bar->SetShowCaptions(true);
    for (const char* caption : {"Open", "Save"}) {
        auto* button = new TToolButton(form_.get());
        button->SetToolBar(bar);
        button->SetCaption(caption);
    }
    SkinForm();
    HWND h = bar->Handle();
    ASSERT_NE(skin_->FindControlSkin(h), nullptr) << "the form skin chose a tool-bar skin";
    const TDataSkinButton& face = *Objects().Button;
    // The button face image has Frame frames; frame 4 covers columns 3 * fw to 4 * fw.
    const int fw = face.Bitmap.Width() / face.Frame;
    RECT item{};
    // The second button's rectangle is read first. TB_SETHOTITEM then makes that button hot,
    // without any mouse movement.
    SendMessageW(h, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    SendMessageW(h, TB_SETHOTITEM, 1, 0);
    const COLORREF hot = Redrawn(h, (item.left + item.right) / 2, item.top + 1);
    // Row 0 of frame 4's middle columns is the hot button's top edge.
    EXPECT_TRUE(InColumns(hot, face.Bitmap, 3 * fw + face.LeftWidth, 4 * fw - face.RightWidth, 0, 1))
        << "the hot button's top edge is frame 4 of the button face, got " << test::Hex(hot);
    // Twenty pixels past the last button, on the button row, where only the bar itself is painted.
    EXPECT_EQ(test::Hex(Redrawn(h, item.right + 20, (item.top + item.bottom) / 2)),
              test::Hex(Objects().Colour(ciButtonFace)))
        << "the bar behind the buttons is the face colour";
    skin_->Unskin();
    Pump();
    EXPECT_EQ(SendMessageW(h, CM_SKINQUERY, 0, 0), 0);
}

// --- Date-time pickers ---------------------------------------------------------------------

TEST_F(MoreControlSkinsTest, ADateTimePickersArrowIsTheSkinsAndOpensTheCalendar) {
    auto* picker = new TDateTimePicker(form_.get());
    picker->SetParent(form_.get());
    picker->SetBounds(20, 20, 180, 24);
    form_->Show();
    Pump();
    HWND h = picker->Handle();
    // The picker's style is read before skinning. After Unskin it must be exactly this value
    // again.
    const LONG ownStyle = GetWindowLongW(h, GWL_STYLE);
    SkinForm();
    auto* skin = dynamic_cast<TSkinDateTime*>(skin_->FindControlSkin(h));
    ASSERT_NE(skin, nullptr) << "the form skin chose a date-time skin";
    ASSERT_NE(skin->Arrow(), nullptr) << "the drop-down button is covered";
    HWND arrow = skin->Arrow()->Window();
    EXPECT_EQ(GetParent(arrow), h);
    // While skinned, the picker has WS_CLIPCHILDREN, so its own painting leaves the arrow child's
    // area alone.
    EXPECT_NE(GetWindowLongW(h, GWL_STYLE) & WS_CLIPCHILDREN, 0);
    const TDataSkinObject& image = *Objects().ComboxArrow();
    ASSERT_FALSE(image.Bitmap.Empty());
    RECT r{};
    GetClientRect(arrow, &r);
    // The arrow is as wide as the system's horizontal scroll bar arrow.
    ASSERT_EQ(r.right, GetSystemMetrics(SM_CXHSCROLL));
    // A Frame of 0 is treated as a single frame.
    const int frames = image.Frame > 0 ? image.Frame : 1;
    const int x = r.right / 2, y = r.bottom / 2;
    const COLORREF normal = Redrawn(arrow, x, y);
    EXPECT_TRUE(FromStretchedFrame(normal, image.Bitmap, frames, 1, r, x, y)) << "got " << test::Hex(normal);
    SendMessageW(arrow, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    const COLORREF hot = Redrawn(arrow, x, y);
    // Hovering switches the arrow to frame 4.
    EXPECT_TRUE(FromStretchedFrame(hot, image.Bitmap, frames, 4, r, x, y)) << "got " << test::Hex(hot);

    // A press on the arrow is the picker's own button pressed: the calendar drops down.
    SendMessageW(arrow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(arrow, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Pump();
    HWND calendar = reinterpret_cast<HWND>(SendMessageW(h, DTM_GETMONTHCAL, 0, 0));
    ASSERT_NE(calendar, nullptr) << "the calendar dropped down";
    EXPECT_TRUE(IsWindowVisible(calendar));
    // The calendar is closed before Unskin, so no drop-down window is left open.
    SendMessageW(h, DTM_CLOSEMONTHCAL, 0, 0);
    Pump();

    skin_->Unskin();
    Pump();
    // The arrow child is destroyed along with the skin.
    EXPECT_FALSE(IsWindow(arrow)) << "the arrow goes with the skin";
    EXPECT_EQ(GetWindowLongW(h, GWL_STYLE), ownStyle) << "the picker's style is its own again";
}

// --- Windows without a control object ---------------------------------------------------

class ForeignMoreControlSkinsTest : public MoreControlSkinsTest {
protected:
    void SetUp() override {
        MoreControlSkinsTest::SetUp();
        // Registers the tab, list-view (which includes the header) and bar classes, so that
        // WC_TABCONTROLW and WC_HEADERW children can be created.
        INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&init);
        // The host window is opened with WS_CLIPCHILDREN.
        OpenHost(L"QmMoreControlSkinHost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 420, 300);
    }

    HWND Child(const wchar_t* cls, DWORD style, int x, int y, int w, int hgt) {
        // Every child is a visible child of the host, so SkinHost reaches it.
        return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, w, hgt, host_.Get(), nullptr,
                               nullptr, nullptr);
    }

};

void AddTab(HWND tabs, int index, const wchar_t* text) {
    // Only the text is set.
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(text);
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void AddHeaderItem(HWND header, int index, const wchar_t* text, int width) {
    HDITEMW item{};
    // Each item gets a width and left-aligned text, so item 0 spans x 0 to 119 and item 1 spans x
    // 120 to 199.
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.fmt = HDF_LEFT | HDF_STRING;
    item.cxy = width;
    item.pszText = const_cast<wchar_t*>(text);
    SendMessageW(header, HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

TEST_F(ForeignMoreControlSkinsTest, EachKindAttachesPaintsItsImageAndGivesItsProcedureBack) {
    HWND tabs = Child(WC_TABCONTROLW, 0, 10, 10, 200, 100);
    AddTab(tabs, 0, L"One");
    AddTab(tabs, 1, L"Two");
    HWND left = Child(WC_TABCONTROLW, TCS_VERTICAL | TCS_MULTILINE, 220, 10, 160, 120);
    AddTab(left, 0, L"Up");
    AddTab(left, 1, L"Down");
    HWND header = Child(WC_HEADERW, HDS_HORZ, 10, 140, 300, 24);
    AddHeaderItem(header, 0, L"Name", 120);
    AddHeaderItem(header, 1, L"Size", 80);
    // Eight tabs in a 120 by 40 control cannot fit, so the control adds its up-down scroller.
    HWND crowded = Child(WC_TABCONTROLW, 0, 220, 140, 120, 40);
    for (int i = 0; i < 8; ++i) AddTab(crowded, i, L"Crowded");
    HWND grip = Child(L"SCROLLBAR", SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, 380, 260, 20, 20);
    // A vertical scroll bar without SBS_SIZEGRIP. It must stay unskinned, unlike the grip.
    HWND plainBar = Child(L"SCROLLBAR", SBS_VERT, 10, 180, 16, 80);
    HWND dialog = Child(WC_DIALOG, 0, 40, 180, 200, 60);
    HWND label = CreateWindowExW(0, L"STATIC", L"Label", WS_CHILD | WS_VISIBLE, 10, 10, 120, 20, dialog, nullptr,
                                 nullptr, nullptr);
    // label and plainBar are left out: only these six windows are expected to get control skins
    // and their procedures back.
    const std::vector<HWND> kinds = {tabs, left, crowded, header, grip, dialog};
    std::vector<LONG_PTR> procs;
    for (HWND w : kinds) procs.push_back(GetWindowLongPtrW(w, GWLP_WNDPROC));

    SkinHost();
    for (HWND w : kinds) {
        ASSERT_NE(skin_->FindControlSkin(w), nullptr) << "skinned: " << test::Hex(reinterpret_cast<uintptr_t>(w));
        EXPECT_EQ(SendMessageW(w, CM_SKINQUERY, 0, 0), 1);
    }
    EXPECT_EQ(skin_->FindControlSkin(plainBar), nullptr) << "a scroll bar proper is no size grip";

    // Tabs: the unselected second tab's top row from frame 1 of the Tabs image.
    const TDataSkinObject& tabImage = *Objects().Tab();
    const int fw = tabImage.Bitmap.Width() / tabImage.Frame;
    RECT second{};
    SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    const COLORREF tabTop = Redrawn(tabs, (second.left + second.right) / 2, second.top);
    EXPECT_TRUE(InColumns(tabTop, tabImage.Bitmap, tabImage.LeftWidth, fw - tabImage.RightWidth, 0, 1))
        << "got " << test::Hex(tabTop);
    // Tabs that do not fit bring the control's scroller; the strip leaves it alone.
    ASSERT_NE(skin_->FindControlSkin(crowded), nullptr);
    HWND scroller = FindWindowExW(crowded, nullptr, UPDOWN_CLASSW, nullptr);
    ASSERT_NE(scroller, nullptr);
    RECT scrollerRect{};
    GetClientRect(scroller, &scrollerRect);
    // The scroller's own look is captured first, after a full repaint.
    const COLORREF own = Redrawn(scroller, scrollerRect.right / 2, scrollerRect.bottom / 2);
    // The tab control alone paints again; its scroller is not asked to.
    RedrawWindow(crowded, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_NOCHILDREN);
    ValidateRect(scroller, nullptr);
    Pump();
    {
        ScopedGetDC dc(scroller);
        EXPECT_EQ(test::Hex(GetPixel(dc, scrollerRect.right / 2, scrollerRect.bottom / 2)), test::Hex(own))
            << "the strip goes around the scroller";
    }
    // Left tabs are turned: the image's top row lies along the tab's left edge.
    SendMessageW(left, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    // The left edge of the second vertical tab, where the turned image's top row should lie.
    const COLORREF sideTop = Redrawn(left, second.left, (second.top + second.bottom) / 2);
    EXPECT_TRUE(InColumns(sideTop, tabImage.Bitmap, tabImage.LeftWidth, fw - tabImage.RightWidth, 0, 1))
        << "got " << test::Hex(sideTop);

    // Header: the first item's top row from frame 1 of the Headerbar image.
    const TDataSkinObject& headerImage = *Objects().Header();
    ASSERT_FALSE(headerImage.Bitmap.Empty());
    const int hw = headerImage.Bitmap.Width() / headerImage.Frame;
    // x 60 is the middle of the 120-wide first item, on row 0.
    const COLORREF headerTop = Redrawn(header, 60, 0);
    EXPECT_TRUE(InColumns(headerTop, headerImage.Bitmap, headerImage.LeftWidth, hw - headerImage.RightWidth, 0, 1))
        << "got " << test::Hex(headerTop);
    // The mouse over the second item makes its face the second frame.
    SendMessageW(header, WM_MOUSEMOVE, 0, MAKELPARAM(160, 10));
    // x 160 is the middle of the second item, which spans x 120 to 199.
    const COLORREF hotTop = Redrawn(header, 160, 0);
    EXPECT_TRUE(
        InColumns(hotTop, headerImage.Bitmap, hw + headerImage.LeftWidth, 2 * hw - headerImage.RightWidth, 0, 1))
        << "got " << test::Hex(hotTop);

    // A dialog window and the text on it: the face colour.
    const std::string face = test::Hex(Objects().Colour(ciButtonFace));
    // (150, 50) lies on the dialog away from the label, which covers 10 to 129 by 10 to 29.
    EXPECT_EQ(test::Hex(Redrawn(dialog, 150, 50)), face);
    EXPECT_EQ(test::Hex(Redrawn(label, 115, 10)), face) << "the label stands on the face, not on a box of its own";

    // Size grip: the face colour away from the grip glyph.
    EXPECT_EQ(test::Hex(Redrawn(grip, 0, 0)), test::Hex(Objects().Colour(ciButtonFace)));

    skin_->Unskin();
    Pump();
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(GetWindowLongPtrW(kinds[i], GWLP_WNDPROC), procs[i]) << "window " << i << " has its procedure back";
}

} // namespace
} // namespace qm
