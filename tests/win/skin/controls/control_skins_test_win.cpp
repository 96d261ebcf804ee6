// Control skins on real windows: framework controls and plain windows made
// with CreateWindowEx get the skin chosen for their kind when their form skin
// starts, show the skin's own images, click as buttons do, and give back
// their window procedures exactly; a control destroyed while hot or pressed
// leaves nothing behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/button_win.h"
#include "framework/form_win.h"
#include "framework/private_messages.h"
#include "framework/static_controls_win.h"
#include "skin/controls/control_skinner_win.h"
#include "skin/controls/skin_check_win.h"
#include "skin/controls/skin_group_box_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/controls/control_skin_fixture_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

using test::ClientPixel;
using test::Pump;

// The top edge's middle pixel of a frame of the skin's own button image:
// the nine-slice keeps the top margin's rows unstretched.
COLORREF ButtonImageTop(int frame) {
    // The skin's button strip, read through test::LunaMetallicEntry; its five frames lie side by
    // side.
    const TBitmap image = test::LunaMetallicEntry("buttons.bmp");
    // Frames are numbered from 1; if the strip were 250 wide, frame 4's middle would be x = 3 * 50
    // + 25 = 175 on row 0.
    const int frameWidth = image.Width() / 5;
    return image.Pixel((frame - 1) * frameWidth + frameWidth / 2, 0);
}

class ControlSkinsTest : public test::ControlSkinFixture<> {
protected:
    void SetUp() override {
        ControlSkinFixture::SetUp();
        MakeForm("Controls", 320, 200);
    }

    // The form is shown before the skin starts, and the repaint with RDW_UPDATENOW followed by
    // Pump lets the skin's drawing land before any pixel is read.
    void Skin() {
        ShowForm();
        StartFormSkin();
        RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
    }
};

TEST_F(ControlSkinsTest, AFrameworkButtonWearsTheSkinFaceByState) {
    TButton* button = Add<TButton>(20, 20, 100, 30, "Download");
    Skin();
    HWND h = button->Handle();
    ASSERT_NE(skin_->FindControlSkin(h), nullptr) << "the form skin chose a button skin";
    // CM_SKINQUERY answers 1 while the skin handles the control; later tests see 0 after Unskin or
    // after CM_SKINENABLE with 0.
    EXPECT_EQ(SendMessageW(h, CM_SKINQUERY, 0, 0), 1);
    // Focus is moved to the form so the button is not focused when its normal face is read.
    SetFocus(form_->Handle());
    // Pixel (50, 0) is the middle of the 100-wide button's top row, matched with the middle of a
    // frame's top row; the frames checked are 1 normal, 4 hot, 2 pressed and 3 disabled.
    EXPECT_EQ(test::Hex(ClientPixel(h, 50, 0)), test::Hex(ButtonImageTop(1))) << "normal";
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(test::Hex(ClientPixel(h, 50, 0)), test::Hex(ButtonImageTop(4))) << "hot";
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(test::Hex(ClientPixel(h, 50, 0)), test::Hex(ButtonImageTop(2))) << "pressed";
    // Leaving first ends the hot and pressed states, so the move after disabling must not bring
    // the hot face back.
    SendMessageW(h, WM_MOUSELEAVE, 0, 0);
    button->SetEnabled(false);
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(test::Hex(ClientPixel(h, 50, 0)), test::Hex(ButtonImageTop(3))) << "disabled, whatever the mouse does";
}

TEST_F(ControlSkinsTest, AFrameworkButtonClicksOnRelease) {
    TButton* button = Add<TButton>(20, 20, 100, 30, "Go");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    Skin();
    HWND h = button->Handle();
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    // The press alone does not click.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(GetFocus(), h) << "the press takes the focus";
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    // Pumped before counting so anything queued by the release has run.
    Pump();
    EXPECT_EQ(clicks, 1);
    // A second press, then a leave before the release: the release must not click.
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(h, WM_MOUSELEAVE, 0, 0);
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    Pump();
    EXPECT_EQ(clicks, 1) << "a press that left the button does not click";
}

TEST_F(ControlSkinsTest, UnskinGivesTheFrameworkControlsBack) {
    TButton* button = Add<TButton>(20, 20, 100, 30, "Go");
    TPanel* panel = Add<TPanel>(140, 20, 100, 60, "");
    panel->SetColor(0x00123456);
    Skin();
    // While skinned the panel's own Color property reads the skin's face colour.
    EXPECT_EQ(static_cast<COLORREF>(panel->Color()), Objects().Colour(ciButtonFace)) << "panels take the face colour";
    skin_->Unskin();
    EXPECT_EQ(SendMessageW(button->Handle(), CM_SKINQUERY, 0, 0), 0) << "the button's own handling again";
    EXPECT_EQ(panel->Color(), 0x00123456) << "the panel's own colour again";
}

TEST_F(ControlSkinsTest, SkinEnableSwitchesTheSkinOffAndOn) {
    TButton* button = Add<TButton>(20, 20, 100, 30, "Go");
    Skin();
    HWND h = button->Handle();
    // wParam 0 turns the skin off for that window and 1 turns it on again.
    SendMessageW(h, CM_SKINENABLE, 0, 0);
    EXPECT_EQ(SendMessageW(h, CM_SKINQUERY, 0, 0), 0) << "off: the control's own handling";
    SendMessageW(h, CM_SKINENABLE, 1, 0);
    EXPECT_EQ(SendMessageW(h, CM_SKINQUERY, 0, 0), 1);
}

TEST_F(ControlSkinsTest, AControlDestroyedWhileHotAndPressedLeavesNothing) {
    TButton* button = Add<TButton>(20, 20, 100, 30, "Go");
    Skin();
    HWND h = button->Handle();
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    // Deleted with hot and pressed set and no release sent.
    delete button;
    Pump();
    // Looked up by the old handle, which no longer names a window.
    EXPECT_EQ(skin_->FindControlSkin(h), nullptr) << "the skin left the form's list";
    // Unskin must still run after the control has gone.
    skin_->Unskin();
}

TEST_F(ControlSkinsTest, AGroupBoxIsDrawnWithTheShadowColourFrame) {
    TGroupBox* group = Add<TGroupBox>(20, 20, 200, 100, "Options");
    Skin();
    HWND h = group->Handle();
    ASSERT_NE(skin_->FindControlSkin(h), nullptr);
    // Column 1 at row 60 lies on the frame's left line; column 100 at row 60 is inside the box.
    EXPECT_EQ(test::Hex(ClientPixel(h, 1, 60)), test::Hex(Objects().Colour(ciButtonShadow))) << "the frame's left line";
    EXPECT_EQ(test::Hex(ClientPixel(h, 100, 60)), test::Hex(Objects().Colour(ciButtonFace))) << "the inside";
}

TEST_F(ControlSkinsTest, WhatIsLeftAlone) {
    TPanel* disabled = Add<TPanel>(10, 10, 100, 60, "");
    // The DisableTag keeps the panel unskinned and its colour untouched.
    disabled->SetTag(data_.DisableTag());
    disabled->SetColor(0x00123456);
    TButton* vetoed = Add<TButton>(120, 10, 80, 25, "Vetoed");
    vetoed->SetName("Vetoed");
    TButton* skinned = Add<TButton>(120, 40, 80, 25, "Skinned");
    std::vector<std::string> asked;
    // Records each class name asked about and vetoes only the first; the checks below expect that
    // first call to be for the Vetoed button.
    data_.OnDontSkinControl = [&](TObject*, const std::string& className, bool& dontSkin) {
        asked.push_back(className);
        if (asked.size() == 1) dontSkin = true;
    };
    Skin();
    EXPECT_EQ(skin_->FindControlSkin(disabled->Handle()), nullptr) << "the DisableTag";
    EXPECT_EQ(disabled->Color(), 0x00123456);
    EXPECT_EQ(skin_->FindControlSkin(vetoed->Handle()), nullptr) << "vetoed by OnDontSkinControl";
    EXPECT_NE(skin_->FindControlSkin(skinned->Handle()), nullptr);
    ASSERT_FALSE(asked.empty());
    // Names are asked in upper case, e.g. TButton arrives as "TBUTTON".
    EXPECT_EQ(asked[0], "TBUTTON") << "the class name in upper case";
}

TEST_F(ControlSkinsTest, TheClassNameMapsNilLeavesTheClassAlone) {
    // The class map sends TButton to nil, so no button of that class gets a skin.
    data_.Skin3rd().SetLines({"TButton=nil"});
    TButton* button = Add<TButton>(20, 20, 100, 30, "Go");
    Skin();
    EXPECT_EQ(skin_->FindControlSkin(button->Handle()), nullptr);
}

TEST_F(ControlSkinsTest, TagFiveThousandFiveHundredFiftyFiveShowsTheParentUnderTheButtonsCorners) {
    // A panel the map makes a plain container keeps its own colour for the
    // button to show.
    data_.Skin3rd().SetLines({"TPanel=container"});
    TPanel* panel = Add<TPanel>(10, 10, 200, 100, "");
    // A colour far from the face colour, so the corner pixel shows which one comes through.
    panel->SetColor(static_cast<int64_t>(RGB(10, 200, 30)));
    panel->SetBevelOuter(bvNone);
    // Owned by the form but put in the panel, so it is the panel's child, not the form's.
    auto* button = new TButton(form_.get());
    button->SetParent(panel);
    button->SetBounds(20, 20, 100, 30);
    // Only this button carries 5555; plain has no tag.
    button->SetTag(5555);
    auto* plain = new TButton(form_.get());
    plain->SetParent(form_.get());
    plain->SetBounds(220, 20, 80, 30);
    Skin();
    ASSERT_NE(skin_->FindControlSkin(button->Handle()), nullptr) << "the container's children are skinned";
    EXPECT_EQ(skin_->FindControlSkin(panel->Handle()), nullptr) << "the container itself is not";
    // Guards the premise: the top middle of frame 1 must not itself be the key colour RGB(255, 0,
    // 255).
    ASSERT_EQ(ButtonImageTop(1) == RGB(255, 0, 255), false);
    // Pixel (0, 0) is the top-left corner; with the tag it shows the panel's colour.
    EXPECT_EQ(test::Hex(ClientPixel(button->Handle(), 0, 0)), test::Hex(RGB(10, 200, 30)))
        << "the keyed-out corner shows the panel";
    // The same corner of an untagged button on the form shows the face colour.
    EXPECT_EQ(test::Hex(ClientPixel(plain->Handle(), 0, 0)), test::Hex(Objects().Colour(ciButtonFace)))
        << "without the tag the corner shows the face colour";
}

// A panel class whose name marks it as a radio group.
class TTestRadioGroup : public TPanel {
    // Declares the class info for TTestRadioGroup, defined by StaticClassInfo below.
    QM_CLASS_INFO
public:
    using TPanel::TPanel;
};

// Registers the name TTestRadioGroup, TPanel as its parent class, and a factory making a
// TTestRadioGroup owned by o; the class map matches controls by this name.
const ClassInfo& TTestRadioGroup::StaticClassInfo() {
    static const ClassInfo info("TTestRadioGroup", &TPanel::StaticClassInfo(),
                                [](TComponent* o) { return new TTestRadioGroup(o); });
    return info;
}

TEST_F(ControlSkinsTest, ARadioGroupsItemsAreRadioButtonsAndTheGroupABox) {
    // Maps the test class to radiogroup, so the group and its child button get different skins.
    data_.Skin3rd().SetLines({"TTestRadioGroup=radiogroup"});
    TTestRadioGroup* group = Add<TTestRadioGroup>(10, 10, 200, 120, "Choice");
    group->SetColor(0x00123456);
    auto* first = new TButton(form_.get());
    first->SetParent(group);
    first->SetBounds(10, 20, 100, 24);
    Skin();
    // The child gets a radio-button skin although it is a TButton.
    EXPECT_NE(dynamic_cast<TSkinRadioButton*>(skin_->FindControlSkin(first->Handle())), nullptr);
    EXPECT_NE(dynamic_cast<TSkinGroupBox*>(skin_->FindControlSkin(group->Handle())), nullptr);
    // The group's own colour reads the skin's face colour while skinned.
    EXPECT_EQ(static_cast<COLORREF>(group->Color()), Objects().Colour(ciButtonFace)) << "set-colour";
}

TEST_F(ControlSkinsTest, ARadioGroupWithTheDisableTagHandsItToItsItems) {
    TTestRadioGroup* group = Add<TTestRadioGroup>(10, 10, 200, 120, "Choice");
    // With the DisableTag on the group, skinning copies the tag to its item, and neither gets a
    // skin.
    group->SetTag(data_.DisableTag());
    auto* item = new TButton(form_.get());
    item->SetParent(group);
    item->SetBounds(10, 20, 100, 24);
    Skin();
    EXPECT_EQ(item->Tag(), data_.DisableTag());
    EXPECT_EQ(skin_->FindControlSkin(item->Handle()), nullptr);
    EXPECT_EQ(skin_->FindControlSkin(group->Handle()), nullptr);
}

// --- Plain windows --------------------------------------------------------------

std::vector<std::pair<WPARAM, LPARAM>>& Commands() {
    // Function-local static so the free HostProc can record into it; it outlives each test, so
    // SetUp clears it.
    static std::vector<std::pair<WPARAM, LPARAM>> commands;
    return commands;
}

// The procedure an ANSI program puts in front of a button: it makes the
// window an ANSI window.
WNDPROC g_buttonProc = nullptr;
LRESULT CALLBACK AnsiButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Forwards through CallWindowProcA to the procedure it replaced; g_buttonProc holds just one,
    // that of the latest ANSI button made.
    return CallWindowProcA(g_buttonProc, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Records every WM_COMMAND from the host's children, then leaves all messages to
    // DefWindowProcW.
    if (msg == WM_COMMAND) Commands().push_back({wParam, lParam});
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class ForeignControlSkinsTest : public ControlSkinsTest {
protected:
    void SetUp() override {
        ControlSkinsTest::SetUp();
        OpenHost(L"QmControlSkinHost", WS_OVERLAPPEDWINDOW, 360, 260, HostProc);
        // Cleared after the host opens, so commands from earlier tests or from opening are not
        // counted.
        Commands().clear();
    }

    HWND Button(DWORD style, int id, bool ansi = false) {
        // Each new button sits 30 below the last, e.g. the third one at y = 70.
        const int y = 10 + 30 * static_cast<int>(children_++);
        if (ansi) {
            // The id travels as the child id through the HMENU argument, which WM_COMMAND later
            // carries.
            HWND w = CreateWindowExA(0, "BUTTON", "Ansi", WS_CHILD | WS_VISIBLE | style, 10, y, 150, 26, host_.Get(),
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
            // Setting an ANSI procedure through SetWindowLongPtrA makes the window ANSI; the
            // procedure it replaces is kept for AnsiButtonProc.
            g_buttonProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AnsiButtonProc)));
            return w;
        }
        return CreateWindowExW(0, L"BUTTON", L"Button", WS_CHILD | WS_VISIBLE | style, 10, y, 150, 26, host_.Get(),
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }

    size_t children_ = 0;
};

TEST_F(ForeignControlSkinsTest, ButtonWindowsGetTheSkinOfTheirStyle) {
    struct Row {
        const char* context;
        DWORD style;
        bool skinned;
    } const rows[] = {
        {"push button", BS_PUSHBUTTON, true},
        {"default push button", BS_DEFPUSHBUTTON, true},
        {"check box", BS_AUTOCHECKBOX, true},
        {"three-state", BS_AUTO3STATE, true},
        {"radio button", BS_AUTORADIOBUTTON, true},
        {"group box left alone", BS_GROUPBOX, false},
        {"owner-drawn button left alone", BS_OWNERDRAW, false},
    };
    std::vector<HWND> windows;
    // Ids run 100, 101, ... in row order, so windows[i] matches rows[i].
    for (const Row& r : rows) windows.push_back(Button(r.style, 100 + static_cast<int>(windows.size())));
    SkinHost();
    for (size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(skin_->FindControlSkin(windows[i]) != nullptr, rows[i].skinned) << rows[i].context;
}

TEST_F(ForeignControlSkinsTest, UnskinRestoresTheWindowProceduresWideAndAnsi) {
    HWND wide = Button(BS_PUSHBUTTON, 1);
    HWND ansi = Button(BS_AUTOCHECKBOX, 2, true);
    ASSERT_FALSE(IsWindowUnicode(ansi));
    // Each procedure is read before skinning through the call matching its window, W for wide and
    // A for ANSI.
    const LONG_PTR wideProc = GetWindowLongPtrW(wide, GWLP_WNDPROC);
    const LONG_PTR ansiProc = GetWindowLongPtrA(ansi, GWLP_WNDPROC);
    SkinHost();
    ASSERT_NE(skin_->FindControlSkin(wide), nullptr);
    ASSERT_NE(skin_->FindControlSkin(ansi), nullptr);
    EXPECT_NE(GetWindowLongPtrW(wide, GWLP_WNDPROC), wideProc) << "subclassed while skinned";
    // Text is set through the ANSI path while subclassed, to check after Unskin that it reached
    // the window.
    SetWindowTextA(ansi, "Changed");
    Pump();
    skin_->Unskin();
    EXPECT_EQ(GetWindowLongPtrW(wide, GWLP_WNDPROC), wideProc);
    EXPECT_EQ(GetWindowLongPtrA(ansi, GWLP_WNDPROC), ansiProc);
    // Restoring the procedure through the wide call would turn the window Unicode, so this is
    // checked as well.
    EXPECT_FALSE(IsWindowUnicode(ansi)) << "still an ANSI window";
    char text[32] = {};
    GetWindowTextA(ansi, text, sizeof text);
    EXPECT_STREQ(text, "Changed");
}

TEST_F(ForeignControlSkinsTest, APushButtonWindowPostsItsCommandToTheParent) {
    HWND button = Button(BS_PUSHBUTTON, 42);
    SkinHost();
    SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    ASSERT_EQ(Commands().size(), 1u);
    // For BN_CLICKED, which is 0, the high word is 0, so wParam equals the id 42; lParam is the
    // button's handle.
    EXPECT_EQ(Commands()[0].first, 42u);
    EXPECT_EQ(Commands()[0].second, reinterpret_cast<LPARAM>(button));
}

TEST_F(ForeignControlSkinsTest, ADestroyedWindowLeavesNoSkin) {
    HWND button = Button(BS_PUSHBUTTON, 7);
    SkinHost();
    SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Destroyed after a press with no release.
    DestroyWindow(button);
    Pump();
    EXPECT_EQ(skin_->FindControlSkin(button), nullptr);
    // No command reaches the host from the destroyed button.
    EXPECT_TRUE(Commands().empty()) << "a destroyed button clicks nothing";
}

TEST_F(ForeignControlSkinsTest, CheckBoxFramesFollowTheButtonState) {
    HWND check = Button(BS_AUTOCHECKBOX, 1);
    HWND radio = Button(BS_AUTORADIOBUTTON, 2);
    SkinHost();
    auto* checkSkin = dynamic_cast<TSkinCheckableButton*>(skin_->FindControlSkin(check));
    auto* radioSkin = dynamic_cast<TSkinCheckableButton*>(skin_->FindControlSkin(radio));
    ASSERT_NE(checkSkin, nullptr);
    ASSERT_NE(radioSkin, nullptr);
    // Guards the premise that the check strip has 12 frames, which the expected numbers below
    // assume.
    ASSERT_EQ(Objects().Button->CheckButtonFrame, 12);
    struct Row {
        const char* context;
        WPARAM check;
        bool enabled;
        int expected;
    } const rows[] = {
        {"unchecked", BST_UNCHECKED, true, 1},
        {"checked", BST_CHECKED, true, 5},
        {"checked, disabled", BST_CHECKED, false, 8},
        {"unchecked, disabled", BST_UNCHECKED, false, 4},
    };
    for (const Row& r : rows) {
        // Enabled state is set before the check, so each row's frame reflects both.
        EnableWindow(check, r.enabled);
        SendMessageW(check, BM_SETCHECK, r.check, 0);
        EXPECT_EQ(checkSkin->FrameNumber(), r.expected) << r.context;
    }
    EnableWindow(check, TRUE);
    SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
    // The radio strip has 8 frames, not 12 like the check strip.
    ASSERT_EQ(Objects().Button->RadioButtonFrame, 8);
    EXPECT_EQ(radioSkin->FrameNumber(), 5) << "an 8-frame strip shows checked as 5";
}

TEST_F(ForeignControlSkinsTest, LeftTextPutsTheImageAtTheRight) {
    HWND check = Button(BS_AUTOCHECKBOX | BS_LEFTTEXT, 1);
    SkinHost();
    const TBitmap strip = test::LunaMetallicEntry("checkbox.bmp");
    // Twelve frames side by side; frame 1's middle column is frameWidth / 2.
    const int frameWidth = strip.Width() / 12;
    RECT client;
    GetClientRect(check, &client);
    const int y = strip.Height() / 2;
    const COLORREF expected = strip.Pixel(frameWidth / 2, y);  // frame 1
    ASSERT_NE(expected, RGB(255, 0, 255));
    // The image is centred vertically, e.g. a 13-high strip in a 26-high client gives top = 6.
    const int top = (client.bottom - strip.Height()) / 2;
    // With BS_LEFTTEXT the image ends at the client's right edge, so frame 1's middle column is at
    // client.right - frameWidth + frameWidth / 2.
    EXPECT_EQ(test::Hex(ClientPixel(check, client.right - frameWidth + frameWidth / 2, top + y)), test::Hex(expected));
}

TEST_F(ForeignControlSkinsTest, ACheckedCheckBoxShowsTheSkinsCheckedFrame) {
    HWND check = Button(BS_AUTOCHECKBOX, 1);
    SkinHost();
    SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    const TBitmap strip = test::LunaMetallicEntry("checkbox.bmp");
    const int frameWidth = strip.Width() / 12;
    RECT client;
    GetClientRect(check, &client);
    const int top = (client.bottom - strip.Height()) / 2;
    int compared = 0;
    for (int y = 0; y < strip.Height(); ++y)
        for (int x = 0; x < frameWidth; x += 3) {
            // Frame 5 starts at 4 * frameWidth; the image sits at the client's left, so x maps
            // straight across.
            const COLORREF expected = strip.Pixel(4 * frameWidth + x, y);  // frame 5
            if (expected == RGB(255, 0, 255) || compared >= 6 || (x != frameWidth / 2 && y != strip.Height() / 2))
                continue;
            EXPECT_EQ(test::Hex(ClientPixel(check, x, top + y)), test::Hex(expected)) << x << "," << y;
            ++compared;
        }
    // At least one non-key pixel must have been compared, so the test cannot pass by skipping
    // every pixel.
    EXPECT_GT(compared, 0);
}

} // namespace
} // namespace qm
