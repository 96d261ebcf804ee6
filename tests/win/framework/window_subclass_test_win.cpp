// The one subclass owner: the order in which subclasses see a message, taking
// one out while others (ours or someone else's) sit in front, taking one out
// while it runs, and the window's end.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "framework/window_class_win.h"
#include "framework/window_subclass_win.h"

namespace qm {
namespace {

constexpr UINT kProbe = WM_APP + 7;
// The window procedures are plain functions, so they log through this pointer; SetUp points it at
// the fixture's log and TearDown clears it, so messages after a test log nowhere.
std::vector<std::string>* g_log = nullptr;

// The window's own procedure: logs the probe and answers 1.
LRESULT CALLBACK OwnProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kProbe) {
        if (g_log) g_log->push_back("window");
        return 1;
    }
    // Logging WM_NCDESTROY shows the window's own procedure still receives the last message after
    // the subclasses.
    if (msg == WM_NCDESTROY && g_log) g_log->push_back("window ncdestroy");
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A subclass put in by someone else, the platform's way.
WNDPROC g_foreignPrevious = nullptr;
// Passes every message on to the procedure it replaced, as a subclass set with SetWindowLongPtrW
// must.
LRESULT CALLBACK ForeignProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kProbe && g_log) g_log->push_back("foreign");
    return CallWindowProcW(g_foreignPrevious, hwnd, msg, wParam, lParam);
}

class WindowSubclassTest : public testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        RegisterOwnWindowClass(L"QmSubclassProbe", OwnProcedure);
        window = CreateWindowExW(0, L"QmSubclassProbe", L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(window);
        // The procedure from before any subclass, kept so tests can check it is given back.
        ownProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    }
    void TearDown() override {
        // Some tests destroy the window themselves, so it is only destroyed if it is still there.
        if (IsWindow(window)) DestroyWindow(window);
        g_log = nullptr;
    }
    // Sends the probe and returns what saw it, in order.
    std::vector<std::string> Probe() {
        log.clear();
        SendMessageW(window, kProbe, 0, 0);
        return log;
    }
    // The handler holds self by reference to pass each message on; it logs before passing, so the
    // log lists handlers in the order they saw the probe.
    WindowSubclass::Handler Logging(const std::string& name, WindowSubclass& self) {
        return [this, name, &self](TMessage& m) {
            if (m.msg == kProbe) log.push_back(name);
            self.CallPrevious(m);
        };
    }
    WNDPROC Procedure() const { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)); }

    std::vector<std::string> log;
    HWND window = nullptr;
    WNDPROC ownProc = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(WindowSubclassTest, NewestSeesTheMessageFirstAndTheAnswerComesBack) {
    WindowSubclass a, b;
    ASSERT_TRUE(a.Install(window, Logging("a", a)));
    ASSERT_TRUE(b.Install(window, Logging("b", b)));
    // b, installed last, sees the probe first, then a, then the window's own procedure.
    EXPECT_EQ(Probe(), (Log{"b", "a", "window"}));
    // The 1 that the window's procedure returns passes back through both handlers to SendMessageW.
    EXPECT_EQ(SendMessageW(window, kProbe, 0, 0), 1) << "the window's answer reaches the sender";
    EXPECT_TRUE(HasSubclassChain(window));
}

TEST_F(WindowSubclassTest, TakingOutTheOlderLeavesTheNewerInPlace) {
    WindowSubclass a, b;
    a.Install(window, Logging("a", a));
    b.Install(window, Logging("b", b));
    // a sits behind b, so it is taken out from the middle of the chain while b stays on top.
    a.Remove();
    EXPECT_FALSE(a.Installed());
    EXPECT_EQ(Probe(), (Log{"b", "window"}));
    b.Remove();
    EXPECT_EQ(Probe(), (Log{"window"}));
    EXPECT_EQ(Procedure(), ownProc) << "the last one out gives the window its procedure back";
}

TEST_F(WindowSubclassTest, AForeignSubclassInFrontIsNeverCutOff) {
    WindowSubclass ours;
    ours.Install(window, Logging("ours", ours));
    // SetWindowLongPtrW returns the procedure it replaces, which the foreign one calls on, so ours
    // ends up behind it.
    g_foreignPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ForeignProcedure)));
    EXPECT_EQ(Probe(), (Log{"foreign", "ours", "window"}));
    // Ours sits behind the foreign procedure, so removing it must leave the foreign one as the
    // window's procedure.
    ours.Remove();
    EXPECT_EQ(Procedure(), ForeignProcedure) << "the foreign procedure stays in front";
    EXPECT_EQ(Probe(), (Log{"foreign", "window"})) << "ours is out, the window's procedure still reached";
    // The foreign one leaves the platform's way: ours must pass on until the end.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_foreignPrevious));
    EXPECT_EQ(Probe(), (Log{"window"}));
    WindowSubclass again;
    again.Install(window, Logging("again", again));
    EXPECT_EQ(Probe(), (Log{"again", "window"})) << "a new subclass joins the chain left in place";
    again.Remove();
    EXPECT_EQ(Procedure(), ownProc) << "on top again, the chain gives the procedure back";
}

TEST_F(WindowSubclassTest, ASubclassMayTakeItselfOutWhileItRuns) {
    WindowSubclass a, b;
    a.Install(window, Logging("a", a));
    b.Install(window, [&](TMessage& m) {
        if (m.msg != kProbe) return b.CallPrevious(m);
        log.push_back("b removes itself");
        // b.CallPrevious still reaches a after Remove, as the first probe's log shows; the second
        // probe skips b.
        b.Remove();
        b.CallPrevious(m);  // still passes this message on
    });
    EXPECT_EQ(Probe(), (Log{"b removes itself", "a", "window"}));
    EXPECT_EQ(Probe(), (Log{"a", "window"}));
}

TEST_F(WindowSubclassTest, AnotherIsTakenOutDuringADispatch) {
    WindowSubclass a, b;
    a.Install(window, Logging("a", a));
    b.Install(window, [&](TMessage& m) {
        if (m.msg == kProbe) {
            log.push_back("b");
            // a has not run yet for this probe, so b's CallPrevious must skip it and reach the
            // window.
            a.Remove();
        }
        b.CallPrevious(m);
    });
    EXPECT_EQ(Probe(), (Log{"b", "window"})) << "a removed before its turn sees nothing";
}

TEST_F(WindowSubclassTest, TheWindowsEndRestoresAndReleasesEverySubclass) {
    WindowSubclass a;
    std::vector<std::string> seen;
    a.Install(window, [&](TMessage& m) {
        if (m.msg == WM_NCDESTROY) seen.push_back("a ncdestroy");
        a.CallPrevious(m);
    });
    log.clear();
    // DestroyWindow sends WM_NCDESTROY through the subclass to the window's procedure, after which
    // the subclass counts as no longer installed.
    DestroyWindow(window);
    EXPECT_EQ(seen, (Log{"a ncdestroy"}));
    EXPECT_EQ(log, (Log{"window ncdestroy"})) << "the window's procedure gets its last message";
    EXPECT_FALSE(a.Installed());
    a.Remove();  // nothing left to do, and safe
}

TEST_F(WindowSubclassTest, RefusesWindowsThatDoNotExist) {
    WindowSubclass a;
    EXPECT_FALSE(a.Install(nullptr, [](TMessage&) {}));
    EXPECT_FALSE(a.Installed());
}

TEST_F(WindowSubclassTest, AnExceptionNeverLeavesTheWindowProcedure) {
    WindowSubclass a;
    a.Install(window, [&](TMessage& m) {
        // The exception must be caught inside the window procedure: here SendMessageW gets 0 and
        // the window lives on.
        if (m.msg == kProbe) throw std::runtime_error("fault in a handler");
        a.CallPrevious(m);
    });
    // The application object reports it when there is one; here it is dropped.
    EXPECT_EQ(SendMessageW(window, kProbe, 0, 0), 0);
    EXPECT_TRUE(IsWindow(window));
}

} // namespace
} // namespace qm
