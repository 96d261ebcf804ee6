// The helper's only window: the message when it is started without usable
// parameters.
#include <gtest/gtest.h>

#include "base/text_win.h"
#include "tests/win/upgrader/helper_test_support_win.h"
#include "upgrader/helper_protocol.h"

namespace qm::helper_test {
namespace {

// Matches windows to a process for EnumWindows through its LPARAM: processId is the process to
// look for, and box receives its first visible top-level window.
struct Found {
    DWORD processId = 0;
    HWND box = nullptr;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM param) {
    auto* found = reinterpret_cast<Found*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    // Returning TRUE keeps the enumeration going; FALSE stops it at the first visible window of
    // the process.
    if (pid != found->processId || !IsWindowVisible(hwnd)) return TRUE;
    found->box = hwnd;
    return FALSE;
}

std::string WindowText(HWND hwnd) {
    wchar_t text[256] = {};
    const int n = GetWindowTextW(hwnd, text, 256);
    return Narrow(text, n);
}

struct BoxSeen {
    std::string caption;
    std::string text;
    bool hasIcon = false;
};

// Polls every 20 ms for up to 15 s and returns an empty BoxSeen when no window shows up, which the
// caption and text checks then report.
BoxSeen WatchBox(const ProcessHandle& process) {
    BoxSeen seen;
    Found found{GetProcessId(process.Get())};
    const DWORD start = GetTickCount();
    while (!found.box && GetTickCount() - start < 15000) {
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&found));
        if (!found.box) Sleep(20);
    }
    if (!found.box) return seen;
    seen.caption = WindowText(found.box);
    // The message box's text and icon are static controls.
    for (HWND child = GetWindow(found.box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[32] = {};
        GetClassNameW(child, cls, 32);
        if (lstrcmpiW(cls, L"Static") != 0) continue;
        // SS_TYPEMASK isolates the static's kind, so an icon control is told apart from the text
        // control.
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            seen.hasIcon = true;
        } else if (!WindowText(child).empty()) {
            seen.text = WindowText(child);
        }
    }
    // Posted rather than sent, so the test does not block; closing the box lets the helper end
    // with the exit code that is checked next.
    PostMessageW(found.box, WM_COMMAND, IDOK, 0);
    return seen;
}

TEST(HelperMessage, MissingOrUnusableParametersShowTheMessage) {
    const std::string helper = HelperExe();
    if (helper.empty()) GTEST_SKIP() << "the helper is not built";
    struct Row { const char* context; std::string parameters; };
    const Row rows[] = {
        {"no arguments", ""},
        {"program without a folder", " fake.exe +/afterupgrade0"},
    };
    for (const Row& r : rows) {
        Sandbox box;
        ProcessHandle process = Start(QuoteArgument(helper) + r.parameters);
        ASSERT_TRUE(process) << r.context;
        const BoxSeen seen = WatchBox(process);
        EXPECT_EQ(seen.caption, "Upgrader") << r.context;
        EXPECT_EQ(seen.text, "No Parameters Set") << r.context;
        EXPECT_TRUE(seen.hasIcon) << r.context << ": the information icon";
        const DWORD code = WaitExit(process, 10000);
        // A helper still running after 10 s is ended here so it cannot outlive its row; code still
        // holds STILL_ACTIVE, so the expectation below fails.
        if (code == STILL_ACTIVE) TerminateProcess(process.Get(), 1);
        EXPECT_EQ(code, 1u) << r.context << ": the helper ends when the box is closed";
    }
}

} // namespace
} // namespace qm::helper_test
