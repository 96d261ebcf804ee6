// Combo boxes under a running form skin: which combos get the skin, the
// edit child and the lists that come with it, everything given back on
// unskin, and the button's state frames and mirrored left-side image read
// from the screen. The pixel tests put a strip of plain colours in place of
// the skin's button image, so that each frame, and each half of a frame, can
// be told apart on the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include <commctrl.h>

#include "framework/combo_box_ex_win.h"
#include "framework/list_controls_win.h"
#include "framework/window_subclass_win.h"
#include "skin/controls/combo_button_geometry.h"
#include "skin/controls/combo_list_scrollbar_win.h"
#include "skin/controls/skin_combo_box_win.h"
#include "skin/controls/skin_scrollbar_win.h"
#include "skin/image_utils_win.h"
#include "tests/win/skin/controls/control_skin_fixture_win.h"
#include "tests/win/support/cursor_win.h"

namespace qm {
namespace {

using test::Pump;

// The strip holds four 20-pixel frames side by side, 80 x 20; frames are numbered from 1 so that 0
// can mean no match.
constexpr int kFrames = 4;
constexpr int kFrameSize = 20;

// Frame k: its left half one colour, its right half another.
COLORREF LeftHalf(int frame) { return RGB(40 * frame, 200, 10); }
// Red on the left and green on the right grow by 40 per frame, so all eight half-colours differ:
// frame 2 is RGB(80, 200, 10) on the left and RGB(10, 80, 200) on the right.
COLORREF RightHalf(int frame) { return RGB(10, 40 * frame, 200); }

TBitmap HalvesStrip() {
    TBitmap strip(kFrameSize * kFrames, kFrameSize);
    // Columns 0 to 9 of each frame take the left colour and columns 10 to 19 the right one.
    for (int f = 1; f <= kFrames; ++f)
        for (int y = 0; y < kFrameSize; ++y)
            for (int x = 0; x < kFrameSize; ++x)
                strip.SetPixel((f - 1) * kFrameSize + x, y, x < kFrameSize / 2 ? LeftHalf(f) : RightHalf(f));
    return strip;
}

// The frame whose left (or right) half has this colour; 0 for none.
int FrameOfColour(COLORREF c, bool leftHalf) {
    for (int f = 1; f <= kFrames; ++f)
        if (c == (leftHalf ? LeftHalf(f) : RightHalf(f))) return f;
    return 0;
}

COLORREF WindowPixel(HWND window, int x, int y) {
    // Repaints the client area, the background and the frame, then updates at once, so the pixel
    // read next comes from the fresh drawing.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    // A window DC, so x and y count from the window's top-left corner, frame included, the same
    // space that WindowSize and ButtonTarget use.
    ScopedWindowDC dc(window);
    return GetPixel(dc, x, y);
}

SIZE WindowSize(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// The skin's button image replaced by the strip of halves in the given
// Style; no sunken edge and no arrow glyph over it.
void UseHalvesButton(TSkinData& data, int style) {
    TSkinObjects& objects = SkinObjects(data);
    TDataSkinBorder& button = *objects.ComboButton();
    button.Bitmap = HalvesStrip();
    button.Bitmap2 = HalvesStrip();
    // In Bitmap2 each frame's right half lies on its left side.
    MirrorBitmap(button.Bitmap2);
    // Four frames, one per state image of the 20-pixel strip.
    button.Frame = kFrames;
    button.Style = style;
    button.LeftWidth = button.RightWidth = button.TopHeight = button.BottomHeight = 0;
    button.Trans = 0;
    if (objects.SunkEdge()) objects.SunkEdge()->Bitmap = TBitmap();
    if (objects.ExtraImages()) objects.ExtraImages()->Bitmap = TBitmap();
}

// Where the button image lands in a combo of this size, by Style.
RECT ButtonTarget(int style, SIZE size, bool left) {
    // Uses the combo-button geometry helpers for each look: Flat sizes its face from the vertical
    // thumb metric and the 20-pixel frame, Whole covers the whole window, and Sunken takes the
    // button column from the scrollbar width.
    switch (ComboLookOf(style)) {
    case ComboLook::Flat: {
        const SliceRect column = ComboFlatColumn(size.cx, size.cy, GetSystemMetrics(SM_CYVTHUMB), left);
        const SliceRect face = ComboFlatButton(column, kFrameSize, kFrameSize);
        return {face.left, face.top, face.right, face.bottom};
    }
    case ComboLook::Whole:
        return {0, 0, size.cx, size.cy};
    case ComboLook::Sunken: {
        const SliceRect column = ComboButtonColumn(size.cx, size.cy, GetSystemMetrics(SM_CXHSCROLL), left);
        return {column.left, column.top, column.right, column.bottom};
    }
    }
    // Reached only for a look that none of the cases use; it gives an empty rectangle.
    return {};
}

class ComboBoxSkinsTest : public test::ControlSkinFixture<> {
protected:
    void SetUp() override {
        ControlSkinFixture::SetUp();
        OpenHost(L"QmComboSkinHost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 420, 300);
    }

    HWND Combo(DWORD style, int x, int y, DWORD exStyle = 0) {
        // Each combo is 150 x 160 with a vertical scrollbar; 40 items and selection 0 give the
        // list content and the field its text.
        HWND combo = CreateWindowExW(exStyle, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, x, y, 150,
                                     160, host_.Get(), nullptr, nullptr, nullptr);
        for (int i = 0; i < 40; ++i) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"A choice"));
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
        return combo;
    }

    TSkinComBox* ComboSkin(HWND combo) { return dynamic_cast<TSkinComBox*>(skin_->FindControlSkin(combo)); }
};

TEST_F(ComboBoxSkinsTest, DropDownCombosAreSkinnedWithTheirEditAndListsAndGivenBack) {
    HWND dropDown = Combo(CBS_DROPDOWN, 10, 10);
    HWND dropList = Combo(CBS_DROPDOWNLIST, 170, 10);
    HWND simple = Combo(CBS_SIMPLE, 10, 60);
    COMBOBOXINFO downInfo{}, listInfo{};
    ASSERT_TRUE(QueryComboBoxInfo(dropDown, downInfo));
    ASSERT_TRUE(QueryComboBoxInfo(dropList, listInfo));
    // The two combos, the drop-down's edit and both lists; each procedure is saved before
    // skinning, so unskinning can be checked to restore all five.
    const std::vector<HWND> windows = {dropDown, dropList, downInfo.hwndItem, downInfo.hwndList, listInfo.hwndList};
    std::vector<LONG_PTR> procs;
    for (HWND w : windows) procs.push_back(GetWindowLongPtrW(w, GWLP_WNDPROC));

    SkinHost();
    TSkinComBox* down = ComboSkin(dropDown);
    TSkinComBox* list = ComboSkin(dropList);
    ASSERT_NE(down, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(down->Extended());
    EXPECT_EQ(ComboSkin(simple), nullptr) << "a plain window's simple combo keeps its look";
    EXPECT_TRUE(down->FollowsEdit()) << "the drop-down's edit is followed";
    EXPECT_TRUE(HasSubclassChain(downInfo.hwndItem));
    EXPECT_FALSE(list->FollowsEdit()) << "a drop-down list has no edit";
    EXPECT_NE(dynamic_cast<TComboxScrollBar*>(skin_->FindControlSkin(downInfo.hwndList)), nullptr);
    EXPECT_NE(dynamic_cast<TComboxScrollBar*>(skin_->FindControlSkin(listInfo.hwndList)), nullptr);
    // CM_SKINQUERY answers 1 while the combo is skinned and something else once the skin has let
    // it go.
    EXPECT_EQ(SendMessageW(dropDown, CM_SKINQUERY, 0, 0), 1);

    skin_->Unskin();
    // Pumping lets any queued restoring run before the procedures are compared.
    Pump();
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(GetWindowLongPtrW(windows[i], GWLP_WNDPROC), procs[i]) << "window " << i << " has its own procedure";
        EXPECT_EQ(skin_->FindControlSkin(windows[i]), nullptr) << i;
    }
    EXPECT_NE(SendMessageW(dropDown, CM_SKINQUERY, 0, 0), 1);
}

TEST_F(ComboBoxSkinsTest, AnExtendedCombosInnerComboIsSkinnedAsExtendedAndGivenBack) {
    // The extended combo class can only be created once the common controls have registered it.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_USEREX_CLASSES};
    InitCommonControlsEx(&init);
    HWND extended = CreateWindowExW(0, WC_COMBOBOXEXW, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, 10, 10,
                                    150, 160, host_.Get(), nullptr, nullptr, nullptr);
    HWND inner = reinterpret_cast<HWND>(SendMessageW(extended, CBEM_GETCOMBOCONTROL, 0, 0));
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(GetWindow(extended, GW_CHILD), inner) << "the combo box is the first child";
    const LONG_PTR own = GetWindowLongPtrW(inner, GWLP_WNDPROC);
    SkinHost();
    EXPECT_EQ(skin_->FindControlSkin(extended), nullptr) << "the holder is left alone";
    TSkinComBox* skin = ComboSkin(inner);
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->Extended());
    skin_->Unskin();
    EXPECT_EQ(GetWindowLongPtrW(inner, GWLP_WNDPROC), own);
}

TEST_F(ComboBoxSkinsTest, AComboDestroyedWhileHotAndPressedLeavesNothingBehind) {
    HWND combo = Combo(CBS_DROPDOWN, 10, 10);
    COMBOBOXINFO info{};
    ASSERT_TRUE(QueryComboBoxInfo(combo, info));
    SkinHost();
    ASSERT_NE(ComboSkin(combo), nullptr);
    // The middle of the drop button in client coordinates, where the mouse move makes the combo
    // hot.
    const POINT at{(info.rcButton.left + info.rcButton.right) / 2, (info.rcButton.top + info.rcButton.bottom) / 2};
    SendMessageW(combo, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    // The press goes to the edit child, two pixels in from its corner, and not to the combo.
    SendMessageW(info.hwndItem, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_TRUE(ComboSkin(combo)->Pressed()) << "a press in the edit presses the button";
    DestroyWindow(combo);
    // Pumping lets the destroy messages reach the skins; afterwards none of the three old handles
    // may still map to a skin.
    Pump();
    EXPECT_EQ(skin_->FindControlSkin(combo), nullptr);
    EXPECT_EQ(skin_->FindControlSkin(info.hwndItem), nullptr);
    EXPECT_EQ(skin_->FindControlSkin(info.hwndList), nullptr);
}

TEST_F(ComboBoxSkinsTest, NothingIsDrawnWithoutAButtonImage) {
    HWND combo = Combo(CBS_DROPDOWNLIST, 10, 10);
    const SIZE size = WindowSize(combo);
    // Six pixels in from the right edge at mid-height, in window coordinates.
    const POINT probe{size.cx - 6, size.cy / 2};
    const COLORREF own = WindowPixel(combo, probe.x, probe.y);
    // The button bitmap is emptied before skinning, so the pixel must stay as the system drew it.
    SkinObjects(data_).ComboButton()->Bitmap = TBitmap();
    SkinHost();
    ASSERT_NE(ComboSkin(combo), nullptr);
    EXPECT_EQ(test::Hex(WindowPixel(combo, probe.x, probe.y)), test::Hex(own));
}

struct StyleCase {
    const char* name;
    int style;
    bool left;
    // The left-side image is the mirrored strip (Style 1 keeps the image as it is).
    bool mirrored;
};

class ComboStateFrames : public test::ControlSkinFixture<::testing::TestWithParam<StyleCase>> {
protected:
    void SetUp() override {
        ControlSkinFixture::SetUp();
        OpenHost(L"QmComboStateHost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 420, 300);
    }
};

TEST_P(ComboStateFrames, EachStateShowsItsFrameOnItsSide) {
    const StyleCase c = GetParam();
    HWND combo = CreateWindowExW(c.left ? WS_EX_LEFTSCROLLBAR : 0, L"COMBOBOX", L"",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 20, 20, 160, 160, host_.Get(),
                                 nullptr, nullptr, nullptr);
    for (int i = 0; i < 20; ++i) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"A choice"));
    UseHalvesButton(data_, c.style);
    // Focus stays on the host so the combo starts unfocused; a focused combo shows frame 4, just
    // as a hot one does.
    SetFocus(host_.Get());
    SkinHost();
    auto* skin = dynamic_cast<TSkinComBox*>(skin_->FindControlSkin(combo));
    ASSERT_NE(skin, nullptr);
    const SIZE size = WindowSize(combo);
    const RECT target = ButtonTarget(c.style, size, c.left);
    // A quarter into the target shows a left half of the strip, or a right
    // half where the strip is the mirrored one.
    const int x = target.left + (target.right - target.left) / 4;
    const int y = target.top + 2;
    // The half asked for is the one expected at the probe: the left half normally, the right half
    // where the strip is mirrored.
    auto shown = [&] { return FrameOfColour(WindowPixel(combo, x, y), !c.mirrored); };

    RECT window{};
    GetWindowRect(combo, &window);
    // The cursor sits 40 pixels left of and 10 above the combo, so it cannot make the button hot.
    test::PlaceCursor(window.left - 40, window.top - 10);
    EXPECT_EQ(shown(), 1) << "normal";

    COMBOBOXINFO info{};
    ASSERT_TRUE(QueryComboBoxInfo(combo, info));
    // rcButton is in client coordinates; the messages take it as it is, while the cursor needs it
    // in screen coordinates.
    const POINT button{(info.rcButton.left + info.rcButton.right) / 2, (info.rcButton.top + info.rcButton.bottom) / 2};
    POINT screen = button;
    ClientToScreen(combo, &screen);
    test::PlaceCursor(screen.x, screen.y);
    SendMessageW(combo, WM_MOUSEMOVE, 0, MAKELPARAM(button.x, button.y));
    EXPECT_TRUE(skin->Hot());
    // Frames by state: 1 normal, 2 pressed, 3 disabled, 4 hot or focused.
    EXPECT_EQ(shown(), 4) << "hot";
    SendMessageW(combo, 0xB014, 0, 0);
    EXPECT_FALSE(skin->Hot()) << "the framework's mouse-leave notice";
    EXPECT_EQ(shown(), 1);

    EnableWindow(combo, FALSE);
    SendMessageW(combo, WM_MOUSEMOVE, 0, MAKELPARAM(button.x, button.y));
    EXPECT_FALSE(skin->Hot()) << "a disabled combo is never hot";
    EXPECT_EQ(shown(), 3) << "disabled";
    EnableWindow(combo, TRUE);

    SetFocus(combo);
    EXPECT_EQ(shown(), 4) << "focused";
    SetFocus(host_.Get());

    SendMessageW(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
    EXPECT_TRUE(skin->Pressed());
    EXPECT_EQ(shown(), 2) << "pressed";
    SendMessageW(combo, WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
    EXPECT_FALSE(skin->Pressed());
    // Closes any list the press opened; then focus and cursor move away so the state can fall back
    // to normal.
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    SetFocus(host_.Get());
    test::PlaceCursor(window.left - 40, window.top - 10);
    SendMessageW(combo, 0xB014, 0, 0);
    EXPECT_EQ(shown(), 1) << "normal again";
    // Drains what the state changes queued before the fixture tears down.
    Pump();
}

// Style 1 is the flat look, 2 the whole-combo image and 0 the sunken one; only the left-side cases
// of styles 2 and 0 draw the mirrored strip.
const StyleCase kStyleCases[] = {
    {"FlatRight", 1, false, false},  {"FlatLeft", 1, true, false},     {"WholeRight", 2, false, false},
    {"WholeLeftMirrored", 2, true, true}, {"SunkenRight", 0, false, false}, {"SunkenLeftMirrored", 0, true, true},
};
// The case name becomes the test's suffix, so a failure names the style and the side.
INSTANTIATE_TEST_SUITE_P(ByStyleAndSide, ComboStateFrames, ::testing::ValuesIn(kStyleCases),
                         [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

class FrameworkComboSkinsTest : public test::ControlSkinFixture<> {};

TEST_F(FrameworkComboSkinsTest, EveryStyleIsSkinnedAndASimpleCombosListGetsItsBars) {
    MakeForm("Combos", 420, 200);
    const TComboBoxStyle styles[] = {csDropDown, csDropDownList, csSimple};
    std::vector<TComboBox*> combos;
    for (int i = 0; i < 3; ++i) {
        // Three combos 130 pixels apart; the simple one is 120 high because its list is part of
        // the control, the others 21.
        auto* combo = Add<TComboBox>(8 + i * 130, 8, 120, i == 2 ? 120 : 21);
        combo->SetStyle(styles[i]);
        StringVector lines;
        for (int k = 0; k < 30; ++k) lines.push_back("Item " + std::to_string(k));
        combo->Items().SetLines(lines);
        combos.push_back(combo);
    }
    ShowForm();
    StartFormSkin();
    Pump();
    for (TComboBox* combo : combos)
        EXPECT_NE(dynamic_cast<TSkinComBox*>(skin_->FindControlSkin(combo->Handle())), nullptr) << combo->Style();
    auto* dropDown = dynamic_cast<TSkinComBox*>(skin_->FindControlSkin(combos[0]->Handle()));
    ASSERT_NE(dropDown, nullptr);
    EXPECT_TRUE(dropDown->FollowsEdit());
    COMBOBOXINFO listInfo{}, simpleInfo{};
    ASSERT_TRUE(QueryComboBoxInfo(combos[1]->Handle(), listInfo));
    ASSERT_TRUE(QueryComboBoxInfo(combos[2]->Handle(), simpleInfo));
    EXPECT_NE(dynamic_cast<TComboxScrollBar*>(skin_->FindControlSkin(listInfo.hwndList)), nullptr);
    // The bar check is made only when the simple combo's list is a child; a popup list is left
    // unchecked.
    if (!(GetWindowLongW(simpleInfo.hwndList, GWL_STYLE) & WS_POPUP)) {
        EXPECT_NE(dynamic_cast<TSkinScrollbarH*>(skin_->FindControlSkin(simpleInfo.hwndList)), nullptr)
            << "a simple combo's list is a child window with skinned bars";
    }
    // The reflected drop-down notice is noted: the button shows pressed while the list is open.
    SendMessageW(combos[1]->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    auto* list = dynamic_cast<TSkinComBox*>(skin_->FindControlSkin(combos[1]->Handle()));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->DroppedDown());
    // Frame 2 is the pressed frame, as in the state-frame tests.
    EXPECT_EQ(list->StateFrame(), 2);
    SendMessageW(combos[1]->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
    Pump();
    EXPECT_FALSE(list->DroppedDown());
}

TEST_F(FrameworkComboSkinsTest, AFrameworkExtendedComboHandsItsDrawingToTheComboInside) {
    MakeForm("Extended", 300, 120);
    auto* extended = Add<TComboBoxEx>(8, 8, 200, 120);
    extended->Items().SetLines({"One", "Two", "Three"});
    extended->SetItemIndex(1);
    ShowForm();
    StartFormSkin();
    Pump();
    // The holder window gets a combo skin of its own, marked as holder, while the inner combo's
    // skin is marked extended.
    auto* holder = dynamic_cast<TSkinComBox*>(skin_->FindControlSkin(extended->Handle()));
    ASSERT_NE(holder, nullptr) << "the class map names it a combo box";
    EXPECT_TRUE(holder->Holder());
    HWND inner = extended->ComboWindow();
    ASSERT_NE(inner, nullptr);
    auto* skin = dynamic_cast<TSkinComBox*>(skin_->FindControlSkin(inner));
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->Extended());
    // The three items set on the framework object reach the inner window, and the index set before
    // skinning survives it.
    EXPECT_EQ(SendMessageW(inner, CB_GETCOUNT, 0, 0), 3) << "the items reach the window";
    EXPECT_EQ(extended->ItemIndex(), 1);
    // The Style 2 button of an extended combo is the arrow cut out of the whole-combo strip.
    COMBOBOXINFO info{};
    ASSERT_TRUE(QueryComboBoxInfo(inner, info));
    POINT origin{0, 0};
    ClientToScreen(inner, &origin);
    RECT window{};
    GetWindowRect(inner, &window);
    // rcButton is in client coordinates; adding the client origin's offset from the window corner
    // gives window coordinates for WindowPixel, so if the client starts 2 pixels in, a left of 130
    // becomes 132.
    const RECT button{info.rcButton.left + origin.x - window.left, info.rcButton.top + origin.y - window.top,
                      info.rcButton.right + origin.x - window.left, info.rcButton.bottom + origin.y - window.top};
    const TDataSkinObject& arrow = *Objects().ComboxArrow();
    // A Frame of 0 or less counts as one frame, so the division never divides by zero.
    const int frames = arrow.Frame > 0 ? arrow.Frame : 1;
    const int fw = arrow.Bitmap.Width() / frames;
    // Focus goes to the form so the combo is not focused while the first frame is looked for.
    SetFocus(form_->Handle());
    const COLORREF drawn = WindowPixel(inner, (button.left + button.right) / 2, button.top + 1);
    // The top rows of the first frame, a pixel of slack either way for the stretch.
    bool found = false;
    for (int y = 0; y < 3 && !found; ++y)
        for (int x = -1; x <= 1 && !found; ++x) found = arrow.Bitmap.Pixel(fw / 2 + x, y) == drawn;
    EXPECT_TRUE(found) << "got " << test::Hex(drawn);
}

} // namespace
} // namespace qm
