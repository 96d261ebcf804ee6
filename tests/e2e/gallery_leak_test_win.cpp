// The gallery keeps no windows or other window-system objects behind: after
// 200 windows opened and closed, 200 system and context menus opened and
// closed, and 50 skin switches, it holds what it held before; and so after
// its busiest window (every framework control kind on its pages, each one
// skinned) opened and closed 200 times and 50 skin switches. Its windows and
// GDI objects are counted everywhere (under Wine from its GDI handle table);
// its USER objects only where GetGuiResources answers, which it does not
// under Wine, where the in-process test of the skin engine counts menus.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <thread>

#include "tests/e2e/driver/process_query_win.h"
#include "tests/e2e/gallery_session_win.h"

namespace e2e {
namespace {

constexpr int kWindowAllowance = 2;
constexpr DWORD kObjectAllowance = 12;

struct Counts {
    int windows = 0;
    DWORD gdi = 0;
    DWORD user = 0;
};

Counts CountOf(GallerySession& gallery) {
    Counts c;
    c.windows = gallery.WindowCount();
    c.gdi = GdiObjectCount(gallery.Program().Handle()).value_or(0);
    c.user = GetGuiResources(gallery.Program().Handle(), GR_USEROBJECTS);
    return c;
}

void ExpectNoGrowth(const Counts& before, const Counts& after, const char* context) {
    std::cout << context << ": windows " << before.windows << " -> " << after.windows << ", GDI " << before.gdi
              << " -> " << after.gdi << ", USER " << before.user << " -> " << after.user << "\n";
    EXPECT_GT(before.gdi, 0u) << context << ": the gallery's GDI objects cannot be counted";
    EXPECT_LE(after.windows - before.windows, kWindowAllowance) << context;
    EXPECT_LE(after.gdi, before.gdi + kObjectAllowance) << context;
    EXPECT_LE(after.user, before.user + kObjectAllowance) << context;
}

// Opens a menu with the keys and closes it with Escape.
bool OpenAndCloseMenu(GallerySession& gallery, std::initializer_list<WORD> keys) {
    gallery.Keys(keys);
    const bool opened = gallery.WaitForPopup() != nullptr;
    gallery.Keys({VK_ESCAPE});
    const bool closed = gallery.WaitForNoPopup();
    gallery.Keys({VK_ESCAPE}); // out of the menu bar's keyboard mode
    return opened && closed;
}

TEST(GalleryLeaks, NoObjectsStayBehind) {
    GallerySession gallery;
    ASSERT_TRUE(gallery.Started()) << gallery.Problem();
    // Ten windows opened, then Window > Close all.
    const auto batchOfTen = [&gallery](int batch) {
        for (int i = 0; i < 10; ++i) gallery.Keys({VK_CONTROL, 'N'});
        ASSERT_TRUE(WaitUntil([&] { return Children(gallery.MdiClient()).size() >= 10; }, 10000ms))
            << "batch " << batch << ": ten windows open";
        gallery.Keys({VK_MENU, 'W'});
        ASSERT_NE(gallery.WaitForPopup(), nullptr);
        gallery.Keys({'L'});
        ASSERT_TRUE(WaitUntil([&] { return Children(gallery.MdiClient()).empty(); }, 10000ms))
            << "batch " << batch << ": all closed";
    };
    // Rounds first: what is made once and kept is no leak. The skin makes
    // some pictures when a window first needs them, and the windows differ in
    // kind and place; counted under Wine, what it keeps stops growing within
    // eight batches. The skin switch comes first, as it starts those anew.
    gallery.Keys({VK_F8});
    for (int batch = 0; batch < 8; ++batch) {
        batchOfTen(-1 - batch);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(OpenAndCloseMenu(gallery, {VK_MENU, VK_SPACE}));
    ASSERT_TRUE(OpenAndCloseMenu(gallery, {VK_SHIFT, VK_F10}));
    gallery.Settle();
    const Counts before = CountOf(gallery);

    for (int batch = 0; batch < 20; ++batch) {
        batchOfTen(batch);
        if (HasFatalFailure()) return;
    }
    gallery.Settle();
    const Counts afterWindows = CountOf(gallery);
    ExpectNoGrowth(before, afterWindows, "200 windows");

    for (int i = 0; i < 100; ++i) {
        // A second system-menu request within the double-click time means
        // something else to a skinned frame (close): each one waits it out.
        std::this_thread::sleep_for(std::chrono::milliseconds(GetDoubleClickTime() + 50));
        ASSERT_TRUE(OpenAndCloseMenu(gallery, {VK_MENU, VK_SPACE})) << "system menu " << i;
        ASSERT_TRUE(OpenAndCloseMenu(gallery, {VK_SHIFT, VK_F10})) << "context menu " << i;
    }
    const Counts afterMenus = CountOf(gallery);
    ExpectNoGrowth(afterWindows, afterMenus, "200 menus");

    for (int i = 0; i < 50; ++i) gallery.Keys({VK_F8});
    std::this_thread::sleep_for(500ms); // the skin manager applies a switch after 250 ms
    gallery.Settle();
    ExpectNoGrowth(afterMenus, CountOf(gallery), "50 skin switches");
}

// Opens the window of every framework control from the File menu, as a
// person does; `problem` says which step failed.
HWND OpenBusiestWindow(GallerySession& gallery, std::string& problem) {
    // Keys that arrive while the closed window hands the activation back can
    // be lost, as they can for a person: then Escape and the keys again.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        if (attempt > 0) gallery.Keys({VK_ESCAPE});
        gallery.Keys({VK_MENU, 'F'});
        opened = gallery.WaitForPopup(2000ms) != nullptr;
    }
    if (!opened) {
        problem = "the File menu did not open";
        return nullptr;
    }
    gallery.Keys({'C'});
    HWND window = gallery.WaitForTopLevel(L"Framework controls");
    if (!window) problem = "no window \"Framework controls\" appeared";
    return window;
}

TEST(GalleryLeaks, BusiestWindowOpenedAndClosedAndSkinSwitches) {
    GallerySession gallery;
    ASSERT_TRUE(gallery.Started()) << gallery.Problem();
    // One round first: what is made once and kept (the skin's images of each
    // kind, made on first use) is no leak. The skin switch comes before it, as
    // it starts those anew.
    gallery.Keys({VK_F8});
    std::this_thread::sleep_for(500ms);
    gallery.Settle();
    std::string problem;
    HWND first = OpenBusiestWindow(gallery, problem);
    ASSERT_NE(first, nullptr) << problem;
    Close(first);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(first); }, 10000ms));
    gallery.Settle();
    const Counts before = CountOf(gallery);

    for (int i = 0; i < 200; ++i) {
        HWND window = OpenBusiestWindow(gallery, problem);
        ASSERT_NE(window, nullptr) << "opening " << i << ": " << problem << "; the gallery has "
                                   << CountOf(gallery).windows << " windows";
        Close(window);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 10000ms)) << "closing " << i;
        gallery.Settle();
    }
    gallery.Settle();
    const Counts afterWindows = CountOf(gallery);
    ExpectNoGrowth(before, afterWindows, "200 opens of the busiest window");

    for (int i = 0; i < 50; ++i) gallery.Keys({VK_F8});
    std::this_thread::sleep_for(500ms); // the skin manager applies a switch after 250 ms
    gallery.Settle();
    ExpectNoGrowth(afterWindows, CountOf(gallery), "50 skin switches");
}

} // namespace
} // namespace e2e
