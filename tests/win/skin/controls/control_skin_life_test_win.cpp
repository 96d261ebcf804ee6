// The life of control skins at run time: every kind of control is given back
// exactly as it was (window procedures, styles, colours, fonts, published
// properties and its own pixels) after unskin, and again after a reskin; a
// control destroyed while hot or pressed leaves nothing behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/button_win.h"
#include "framework/check_controls_win.h"
#include "framework/date_time_picker_win.h"
#include "framework/edit_win.h"
#include "framework/glyph_buttons_win.h"
#include "framework/header_control_win.h"
#include "framework/list_controls_win.h"
#include "framework/list_view_win.h"
#include "framework/media_player_win.h"
#include "framework/progress_bar_win.h"
#include "framework/radio_group_win.h"
#include "framework/range_controls_win.h"
#include "framework/scroll_box_win.h"
#include "framework/speed_button_win.h"
#include "framework/static_controls_win.h"
#include "framework/status_bar_win.h"
#include "framework/tab_controls_win.h"
#include "framework/tab_set_win.h"
#include "framework/tool_bar_win.h"
#include "skin/controls/skin_control_win.h"
#include "tests/win/skin/controls/control_skin_fixture_win.h"
#include "tests/win/support/cursor_win.h"

namespace qm {
namespace {

using test::Pump;
using test::ScreenPixels;

StringVector Lines(int count) {
    StringVector lines;
    for (int i = 1; i <= count; ++i) lines.push_back("Line " + std::to_string(i));
    return lines;
}

// What a window is on its own: procedure, styles, font.
struct WindowState {
    // The handle is part of the state, so a window destroyed and made again shows up as a
    // difference even if its procedure, styles and font match.
    HWND window;
    LONG_PTR procedure;
    LONG style;
    LONG exStyle;
    // The result of WM_GETFONT: the window's font handle, or zero when it draws with the system
    // font.
    LRESULT font;
    bool operator==(const WindowState&) const = default;
};

// EnumChildWindows callback: p carries the address of the vector being filled, and returning TRUE
// keeps the walk going over every descendant, not only direct children.
BOOL CALLBACK CollectWindow(HWND w, LPARAM p) {
    reinterpret_cast<std::vector<WindowState>*>(p)->push_back({w, GetWindowLongPtrW(w, GWLP_WNDPROC),
                                                               GetWindowLongW(w, GWL_STYLE),
                                                               GetWindowLongW(w, GWL_EXSTYLE),
                                                               SendMessageW(w, WM_GETFONT, 0, 0)});
    return TRUE;
}

std::vector<WindowState> WindowsUnder(HWND parent) {
    std::vector<WindowState> states;
    EnumChildWindows(parent, &CollectWindow, reinterpret_cast<LPARAM>(&states));
    // Sorted by handle value so two snapshots line up entry by entry, whatever order the
    // enumeration walked in; a window added or removed shifts the lines and fails the comparison.
    std::sort(states.begin(), states.end(), [](const WindowState& a, const WindowState& b) {
        return reinterpret_cast<uintptr_t>(a.window) < reinterpret_cast<uintptr_t>(b.window);
    });
    return states;
}

// Writes one line per window with every number in hex, so a failing EXPECT_EQ shows which window
// and which field changed.
std::string Describe(const std::vector<WindowState>& states) {
    std::string text;
    for (const WindowState& s : states)
        text += test::Hex(reinterpret_cast<uintptr_t>(s.window)) + " proc " +
                test::Hex(static_cast<uintptr_t>(s.procedure)) + " style " + test::Hex(static_cast<uint32_t>(s.style)) +
                " ex " + test::Hex(static_cast<uint32_t>(s.exStyle)) + " font " +
                test::Hex(static_cast<uintptr_t>(s.font)) + "\n";
    return text;
}

// The published properties of a control and its font's colour, as text.
std::vector<std::string> Published(const TControl& control) {
    std::vector<std::string> values;
    // Each property the class reports whose value PublishedText can render becomes "name=value"; a
    // property with no text is skipped rather than recorded as empty.
    for (const PropInfo* p : control.ClassType().AllProperties())
        if (const auto text = PublishedText(&control, p->name.c_str())) values.push_back(p->name + "=" + *text);
    // Added on its own, outside the property list, so a font colour the skin changed and did not
    // put back still fails the comparison.
    values.push_back("Font.Color=" + std::to_string(control.Font().Color()));
    return values;
}

// Where the control is on the screen (a control without a window of its own
// lies on its parent's client area).
RECT ScreenRect(const TControl& control) {
    // A windowed control reports its own window rectangle, frame included.
    if (control.HandleAllocated()) {
        RECT r;
        GetWindowRect(control.Handle(), &r);
        return r;
    }
    // Example: a label at Left 10, Top 10, 100 by 16, on a form whose client origin is at screen
    // (200, 300), gives (210, 310, 310, 326).
    POINT origin{control.Left(), control.Top()};
    ClientToScreen(control.Parent()->Handle(), &origin);
    return RECT{origin.x, origin.y, origin.x + control.Width(), origin.y + control.Height()};
}

// Everything a control is on its own: checked before skinning, after unskin
// and after unskin of a second skin.
struct OwnLook {
    // Covers every window under the form, not only the control's, so a sibling changed or a window
    // the skin added and left also counts.
    std::vector<WindowState> windows;
    std::vector<std::string> published;
    // Read from the screen, so they hold whatever is actually drawn at the control's place when
    // Look runs.
    std::vector<COLORREF> pixels;
    // Captured with the rest so a form colour left changed after unskin fails as well.
    int64_t formColour = 0;
};

using Maker = std::function<TControl*(TForm& form)>;

struct Kind {
    const char* name;
    // Builds one control of this kind on the form with its contents set, and returns the control
    // the tests check.
    Maker make;
    // When false the test does not require FindControlSkin to find the control, but every restore
    // check still applies in full.
    bool skinned;  // the skin surely takes it (false: it may leave it alone)
};

// Creates a T owned by the parent's owner when there is one, else by the parent itself, sets its
// bounds and only then puts it in the parent.
template <class T>
T* Put(TWinControl& parent, int left, int top, int width, int height) {
    auto* c = new T(parent.Owner() ? parent.Owner() : &parent);
    c->SetBounds(left, top, width, height);
    c->SetParent(&parent);
    return c;
}

// Built once on first use; each entry becomes one instance of both suites below, run with its own
// form.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"Button", [](TForm& f) -> TControl* {
             auto* c = Put<TButton>(f, 10, 10, 120, 30);
             c->SetCaption("Button");
             return c;
         }, true},
        {"DefaultButton", [](TForm& f) -> TControl* {
             auto* c = Put<TButton>(f, 10, 10, 120, 30);
             c->SetCaption("Default");
             c->SetDefault(true);
             return c;
         }, true},
        {"BitButton", [](TForm& f) -> TControl* {
             auto* c = Put<TBitBtn>(f, 10, 10, 120, 30);
             c->SetCaption("Bit button");
             return c;
         }, true},
        {"MenuButton", [](TForm& f) -> TControl* {
             auto* c = Put<TMenuButton>(f, 10, 10, 120, 30);
             c->SetCaption("Menu button");
             return c;
         }, false},
        {"SpeedButton", [](TForm& f) -> TControl* {
             auto* c = Put<TSpeedButton>(f, 10, 10, 40, 30);
             c->SetCaption("S");
             return c;
         }, true},
        {"CheckBox", [](TForm& f) -> TControl* {
             auto* c = Put<TCheckBox>(f, 10, 10, 140, 20);
             c->SetCaption("Check box");
             c->SetChecked(true);
             return c;
         }, true},
        {"RadioButton", [](TForm& f) -> TControl* {
             auto* c = Put<TRadioButton>(f, 10, 10, 140, 20);
             c->SetCaption("Radio");
             return c;
         }, true},
        {"GroupBox", [](TForm& f) -> TControl* {
             auto* c = Put<TGroupBox>(f, 10, 10, 180, 90);
             c->SetCaption("Group");
             // A child window inside the group box, so the window snapshot and the pixels also
             // cover a nested control.
             Put<TCheckBox>(*c, 10, 20, 120, 20)->SetCaption("Inside");
             return c;
         }, true},
        {"RadioGroup", [](TForm& f) -> TControl* {
             auto* c = Put<TRadioGroup>(f, 10, 10, 180, 100);
             c->SetCaption("Radio group");
             c->Items().SetLines({"Small", "Medium", "Large"});
             c->SetItemIndex(1);
             return c;
         }, true},
        {"Panel", [](TForm& f) -> TControl* {
             auto* c = Put<TPanel>(f, 10, 10, 180, 80);
             c->SetCaption("Panel");
             c->SetColor(0x00336699);
             return c;
         }, true},
        {"Edit", [](TForm& f) -> TControl* {
             auto* c = Put<TEdit>(f, 10, 10, 150, 22);
             c->SetText("Some text");
             return c;
         }, true},
        {"Memo", [](TForm& f) -> TControl* {
             auto* c = Put<TMemo>(f, 10, 10, 160, 100);
             c->SetScrollBars(ssBoth);
             c->SetWordWrap(false);
             c->Lines().SetLines(Lines(30));
             return c;
         }, true},
        {"ComboDropDown", [](TForm& f) -> TControl* {
             auto* c = Put<TComboBox>(f, 10, 10, 150, 21);
             c->SetStyle(csDropDown);
             c->Items().SetLines(Lines(12));
             c->SetItemIndex(2);
             return c;
         }, false},
        {"ComboDropDownList", [](TForm& f) -> TControl* {
             auto* c = Put<TComboBox>(f, 10, 10, 150, 21);
             c->SetStyle(csDropDownList);
             c->Items().SetLines(Lines(12));
             c->SetItemIndex(1);
             return c;
         }, false},
        {"ListBox", [](TForm& f) -> TControl* {
             auto* c = Put<TListBox>(f, 10, 10, 150, 100);
             c->Items().SetLines(Lines(40));
             return c;
         }, true},
        {"CheckListBox", [](TForm& f) -> TControl* {
             auto* c = Put<TCheckListBox>(f, 10, 10, 150, 100);
             c->Items().SetLines({"Spelling", "Grammar", "Hyphens"});
             c->SetChecked(1, true);
             return c;
         }, true},
        {"ScrollBar", [](TForm& f) -> TControl* {
             auto* c = Put<TScrollBar>(f, 10, 10, 200, 17);
             c->SetPosition(30);
             return c;
         }, false},
        {"TrackBar", [](TForm& f) -> TControl* {
             auto* c = Put<TTrackBar>(f, 10, 10, 200, 40);
             c->SetPosition(3);
             return c;
         }, true},
        {"UpDown", [](TForm& f) -> TControl* { return Put<TUpDown>(f, 10, 10, 17, 24); }, false},
        {"ProgressBar", [](TForm& f) -> TControl* {
             auto* c = Put<TProgressBar>(f, 10, 10, 200, 16);
             c->SetPosition(40);
             return c;
         }, true},
        {"DateTimePicker", [](TForm& f) -> TControl* { return Put<TDateTimePicker>(f, 10, 10, 150, 21); }, true},
        {"ToolBar", [](TForm& f) -> TControl* {
             auto* c = Put<TToolBar>(f, 0, 0, 300, 29);
             c->SetAlign(alNone);
             c->SetShowCaptions(true);
             for (const char* caption : {"New", "Open"}) {
                 // Tool buttons are owned by the form and joined to the bar through SetToolBar,
                 // not SetParent.
                 auto* b = new TToolButton(&f);
                 b->SetCaption(caption);
                 b->SetToolBar(c);
             }
             return c;
         }, true},
        {"HeaderControl", [](TForm& f) -> TControl* {
             auto* c = Put<THeaderControl>(f, 10, 10, 260, 20);
             for (const char* text : {"Name", "Size"}) {
                 auto& s = static_cast<THeaderSection&>(c->Sections().Add());
                 s.SetText(text);
                 s.SetWidth(100);
             }
             c->SectionsChanged();
             return c;
         }, true},
        {"ListView", [](TForm& f) -> TControl* {
             auto* c = Put<TListView>(f, 10, 10, 200, 90);
             c->SetViewStyle(vsReport);
             static_cast<TListColumn&>(c->Columns().Add()).SetCaption("File");
             c->Items().SetLines(Lines(20));
             return c;
         }, true},
        {"TabControl", [](TForm& f) -> TControl* {
             auto* c = Put<TTabControl>(f, 10, 10, 200, 90);
             c->Tabs().SetLines({"One", "Two", "Three"});
             return c;
         }, true},
        {"PageControl", [](TForm& f) -> TControl* {
             auto* c = Put<TPageControl>(f, 10, 10, 220, 110);
             for (const char* caption : {"First", "Second"}) {
                 auto* page = new TTabSheet(&f);
                 page->SetCaption(caption);
                 page->SetPageControl(c);
             }
             c->SetTabIndex(0);
             return c;
         }, true},
        {"TabSet", [](TForm& f) -> TControl* {
             auto* c = Put<TTabSet>(f, 10, 10, 200, 21);
             c->Tabs().SetLines({"Sheet1", "Sheet2"});
             c->SetTabIndex(0);
             return c;
         }, true},
        {"MediaPlayer", [](TForm& f) -> TControl* { return Put<TMediaPlayer>(f, 10, 10, 186, 26); }, false},
        {"ScrollBox", [](TForm& f) -> TControl* {
             auto* c = Put<TScrollBox>(f, 10, 10, 190, 60);
             // Placed at top 90 in a box 60 high, so the check box lies below the box's visible
             // height.
             Put<TCheckBox>(*c, 8, 90, 150, 17)->SetCaption("Scrolled");
             return c;
         }, true},
        {"StatusBar", [](TForm& f) -> TControl* {
             auto* c = Put<TStatusBar>(f, 0, 170, 320, 22);
             for (const char* text : {"Ready", "Insert"}) {
                 auto& p = static_cast<TStatusPanel&>(c->Panels().Add());
                 p.SetText(text);
                 p.SetWidth(90);
             }
             c->PanelsChanged();
             return c;
         }, true},
        {"Label", [](TForm& f) -> TControl* {
             auto* c = Put<TLabel>(f, 10, 10, 100, 16);
             c->SetCaption("Label");
             return c;
         }, false},
    };
    return kinds;
}

// Uses the kind's name as the parameter suffix, e.g.
// EveryKind/ControlSkinRestoreTest.UnskinAndReskinGiveTheControlItsOwnLookBack/Button; every name
// must therefore be distinct.
std::string KindName(const testing::TestParamInfo<Kind>& info) { return info.param.name; }

class ControlSkinRestoreTest : public test::ControlSkinFixture<testing::TestWithParam<Kind>> {
protected:
    void SetUp() override {
        ControlSkinFixture::SetUp();
        MakeForm("Restore", 320, 200);
        // The pointer stays out of the way: no control is hot.
        test::PlaceCursor(0, 0);
    }

    // The form painted through, with no control focused (no caret, no focus rectangle).
    void Settle() {
        // Focus goes to the form before the redraw, so the repaint already sees no focused
        // control.
        SetFocus(form_->Handle());
        // RDW_FRAME repaints the non-client areas too, RDW_ALLCHILDREN reaches every child, and
        // RDW_UPDATENOW paints before the call returns.
        RedrawWindow(form_->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // Runs the messages posted during painting before anything is read back.
        Pump();
    }

    OwnLook Look(const TControl& control) {
        Settle();
        // Taken right after Settle, so windows, properties, pixels and form colour all describe
        // one painted state.
        return OwnLook{WindowsUnder(form_->Handle()), Published(control), ScreenPixels(ScreenRect(control)),
                       form_->Color()};
    }

    void ExpectOwnLook(const OwnLook& own, const TControl& control, const char* when) {
        const OwnLook now = Look(control);
        EXPECT_EQ(Describe(now.windows), Describe(own.windows)) << when << ": procedures, styles and fonts";
        EXPECT_EQ(now.published, own.published) << when << ": published properties";
        EXPECT_EQ(now.formColour, own.formColour) << when << ": the form's colour";
        // Counts differing pixels only over the common length; a change in size is reported by the
        // size check below instead.
        size_t differ = 0;
        for (size_t i = 0; i < own.pixels.size() && i < now.pixels.size(); ++i) differ += own.pixels[i] != now.pixels[i];
        EXPECT_EQ(now.pixels.size(), own.pixels.size()) << when;
        EXPECT_EQ(differ, 0u) << when << ": pixels that differ from the control's own look";
    }

    // One full skin life: start, paint, check the skin took the control when the kind says it
    // surely does, unskin, then drop the skin object so the next call starts from nothing.
    void SkinAndUnskin(TControl& control, bool skinned) {
        StartFormSkin();
        Settle();
        if (skinned) EXPECT_NE(skin_->FindControlSkin(control.Handle()), nullptr) << "the skin takes the control";
        skin_->Unskin();
        // Released after Unskin, and the control is checked only after both, so anything the
        // skin's destruction does to the windows is covered too.
        skin_.reset();
        Pump();
    }
};

TEST_P(ControlSkinRestoreTest, UnskinAndReskinGiveTheControlItsOwnLookBack) {
    const Kind& kind = GetParam();
    TControl* control = kind.make(*form_);
    ShowForm();
    // Taken after ShowForm and before any skin, so it is the control's own look.
    const OwnLook own = Look(*control);
    // An empty pixel vector would let the pixel comparison pass with nothing compared, so the test
    // stops here.
    ASSERT_FALSE(own.pixels.empty());

    SkinAndUnskin(*control, kind.skinned);
    ExpectOwnLook(own, *control, "after unskin");
    // A second skin on the same control shows that the first unskin left nothing that spoils the
    // next skin's restore.
    SkinAndUnskin(*control, kind.skinned);
    ExpectOwnLook(own, *control, "after the second skin's unskin");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ControlSkinRestoreTest, testing::ValuesIn(Kinds()), KindName);

// --- Destroyed while hot or pressed -------------------------------------------------

class ControlSkinDestroyTest : public test::ControlSkinFixture<testing::TestWithParam<Kind>> {
protected:
    void SetUp() override {
        ControlSkinFixture::SetUp();
        MakeForm("Destroy", 320, 200);
    }
};

// Timers of the thread that are not bound to a window.
bool ThreadTimerWaiting() {
    MSG msg;
    // Gives a timer that is still set time to post WM_TIMER before the queue is read.
    Sleep(50);
    // Removes each queued WM_TIMER it meets, including those bound to a window, and stops at the
    // first one with no window.
    while (PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
        if (msg.hwnd == nullptr) return true;
    return false;
}

TEST_P(ControlSkinDestroyTest, AControlDestroyedWhileHotAndPressedLeavesNothing) {
    const Kind& kind = GetParam();
    // Counted before the control exists, so at the end the count must come back to this: the
    // control's windows and any the skin added all gone.
    const size_t windowsBefore = WindowsUnder(form_->Handle()).size();
    ShowForm();
    TControl* control = kind.make(*form_);
    StartFormSkin();
    Pump();
    // The pointer over the middle of the control and the left button down
    // on it: the skin is hot and pressed.
    const RECT r = ScreenRect(*control);
    // The middle in the control's own coordinates, e.g. (100, 8) for the 200 by 17 scroll bar.
    const POINT middle{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
    // A windowless control gets its mouse through its parent, so messages go to the parent at the
    // control's offset there; e.g. the 100 by 16 label at (10, 10) gets (60, 18).
    HWND target = control->HandleAllocated() ? control->Handle() : control->Parent()->Handle();
    const LPARAM at = control->HandleAllocated() ? MAKELPARAM(middle.x, middle.y)
                                                 : MAKELPARAM(control->Left() + middle.x, control->Top() + middle.y);
    // Kept because control is deleted below; null for windowless kinds, which skip the window
    // checks.
    const HWND window = control->HandleAllocated() ? control->Handle() : nullptr;
    // A press on some kinds runs the system's own tracking loop until the
    // button is up: the control goes from inside that loop, still pressed.
    bool gone = false;
    // Scheduled before the press, since SendMessageW with WM_LBUTTONDOWN may not return until the
    // tracking loop ends; gone tells the wait below that the delete ran.
    test::RunLater(100, [&] {
        delete control;
        gone = true;
    });
    SendMessageW(target, WM_MOUSEMOVE, 0, at);
    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // Waits up to 100 rounds of 10 ms plus pumping, about a second, for the delete.
    for (int i = 0; i < 100 && !gone; ++i) {
        Sleep(10);
        Pump();
    }
    // Without the delete the later checks would describe a control that still exists.
    ASSERT_TRUE(gone);
    Pump();
    if (window) {
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(skin_->FindControlSkin(window), nullptr) << "the skin left the form's list";
    }
    EXPECT_EQ(WindowsUnder(form_->Handle()).size(), windowsBefore) << "no window of the skin stays behind";
    // A window-less timer still set would post again within the wait inside ThreadTimerWaiting and
    // be found there.
    EXPECT_FALSE(ThreadTimerWaiting()) << "no timer of the skin stays behind";
    // The form goes on: it repaints, and unskins cleanly.
    RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    // Unskin after the delete has to cope with the control no longer being there.
    skin_->Unskin();
    Pump();
    // The press was never followed by a release, so any mouse capture it took is dropped before
    // the next test.
    ReleaseCapture();
}

// The destroy suite runs over the same kinds, including windowless ones.
INSTANTIATE_TEST_SUITE_P(EveryKind, ControlSkinDestroyTest, testing::ValuesIn(Kinds()), KindName);

} // namespace
} // namespace qm
