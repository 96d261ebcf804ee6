// Where a form's window is made and how a control moves: a form is created at
// the place and size its client size and Position give, so showing it costs
// no move; a control asked to stand where it already stands gets no position
// messages, one asked anywhere else moves.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

#include "base/handles_win.h"
#include "framework/button_win.h"
#include "framework/form_win.h"

namespace qm {
namespace {

// The client size every form case asks for, checked against GetClientRect.
constexpr int kClientWidth = 320;
constexpr int kClientHeight = 180;

// Screen coordinates of the whole window, frame included.
RECT WindowRect(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r;
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// The rectangle the first top-level window of this thread is made with (the
// system may make more of its own along with it).
class CreationWatch {
public:
    // The hook procedure is static and cannot reach the object, so the shared fields are reset
    // here. The hook is set for this thread only, so windows made by other threads are not seen.
    CreationWatch() {
        made_ = {};
        seen_ = false;
        hook_.Reset(SetWindowsHookExW(WH_CBT, &CreationWatch::Hook, nullptr, GetCurrentThreadId()));
    }
    RECT Made() const { return made_; }

private:
    // HCBT_CREATEWND comes before the window exists, carrying the requested position and size.
    // Only the first window without WS_CHILD is kept; x=30, y=50, cx=100, cy=40 gives {30, 50,
    // 130, 90}.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            if (!seen_ && !(cs->style & WS_CHILD)) {
                made_ = {cs->x, cs->y, cs->x + cs->cx, cs->y + cs->cy};
                seen_ = true;
            }
        }
        // The call is passed on so other hooks on the thread still see it.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline RECT made_{};
    static inline bool seen_ = false;
    HookHandle hook_;
};

// Counts the position changes a window is asked for.
class PositionCounter {
public:
    // The lambda captures this. count_ is declared before hook_, so it is zero before the hook
    // exists, and hook_ is destroyed first, so no message counts into a dead object.
    explicit PositionCounter(TControl& control)
        : hook_(control, [this](TMessage& m, const MessageNext& next) {
              if (m.msg == WM_WINDOWPOSCHANGING) ++count_;
              next(m);
          }) {}
    int Count() const { return count_; }

private:
    int count_ = 0;
    ScopedMessageHook hook_;
};

struct FormCase {
    const char* name;
    TFormBorderStyle border;
    TPosition position;
};

class FormCreation : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormCreation, TheWindowIsMadeWhereItStaysWhenShown) {
    const FormCase& c = GetParam();
    TForm form(nullptr);
    form.SetBorderStyle(c.border);
    form.SetPosition(c.position);
    form.SetLeft(30);
    form.SetTop(50);
    form.SetClientWidth(kClientWidth);
    form.SetClientHeight(kClientHeight);
    // Made after the settings and before Show, so the window made during Show is the one caught.
    CreationWatch watch;
    form.Show();
    const RECT shown = WindowRect(form.Handle());
    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, kClientWidth);
    EXPECT_EQ(client.bottom, kClientHeight);
    // The window is shown in the same rectangle it was made with, so showing it cost no move.
    EXPECT_TRUE(SameRect(watch.Made(), shown))
        << "made at " << watch.Made().left << "," << watch.Made().top << " " << watch.Made().right - watch.Made().left
        << "x" << watch.Made().bottom - watch.Made().top << ", shown at " << shown.left << "," << shown.top << " "
        << shown.right - shown.left << "x" << shown.bottom - shown.top;
    if (c.position == poScreenCenter) {
        // Centred means left + right equals the screen width: on a 1920-wide screen a 336-wide
        // window at 792 gives 792 + 1128 = 1920. A margin of 1 allows for odd sizes.
        EXPECT_LE(std::abs((shown.left + shown.right) - GetSystemMetrics(SM_CXSCREEN)), 1) << "centred across";
        EXPECT_LE(std::abs((shown.top + shown.bottom) - GetSystemMetrics(SM_CYSCREEN)), 1) << "centred down";
    } else {
        EXPECT_EQ(shown.left, 30);
        EXPECT_EQ(shown.top, 50);
    }
}

// Each case's name becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Forms, FormCreation,
                         ::testing::Values(FormCase{"DialogCentred", bsDialog, poScreenCenter},
                                           FormCase{"SizeablePlaced", bsSizeable, poDesigned},
                                           FormCase{"SingleCentred", bsSingle, poScreenCenter},
                                           FormCase{"ToolWindowPlaced", bsToolWindow, poDesigned}),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

struct MoveCase {
    const char* name;
    int dx, dy, dw, dh;
    // The number of WM_WINDOWPOSCHANGING messages the second SetBounds should cause: 0 when the
    // rectangle is unchanged, 1 otherwise.
    int expectedMessages;
};

class ControlMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ControlMove, OnlyAChangedRectangleMovesTheWindow) {
    const MoveCase& c = GetParam();
    TForm form(nullptr);
    form.SetPosition(poDesigned);
    form.SetBounds(20, 20, 300, 200);
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetBounds(15, 25, 80, 24);
    // Making the form's window also makes the button's, which the assert then checks.
    form.HandleNeeded();
    ASSERT_NE(button->Handle(), nullptr);
    // The counter starts after setup, so only the second SetBounds is counted.
    PositionCounter counter(*button);
    button->SetBounds(15 + c.dx, 25 + c.dy, 80 + c.dw, 24 + c.dh);
    EXPECT_EQ(counter.Count(), c.expectedMessages);
    RECT r = WindowRect(button->Handle());
    // The two corners are mapped from the screen into the form's client area.
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
    // The right edge is 15 + 80 + dx + dw, so the Widened case expects 105.
    EXPECT_TRUE(SameRect(r, RECT{15 + c.dx, 25 + c.dy, 95 + c.dx + c.dw, 49 + c.dy + c.dh}));
    EXPECT_EQ(button->Left(), 15 + c.dx);
    EXPECT_EQ(button->Width(), 80 + c.dw);
}

INSTANTIATE_TEST_SUITE_P(Moves, ControlMove,
                         ::testing::Values(MoveCase{"WhereItStands", 0, 0, 0, 0, 0},
                                           MoveCase{"Moved", 5, 0, 0, 0, 1},
                                           MoveCase{"MovedDown", 0, 7, 0, 0, 1},
                                           MoveCase{"Widened", 0, 0, 10, 0, 1},
                                           MoveCase{"Heightened", 0, 0, 0, 3, 1}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

} // namespace
} // namespace qm
