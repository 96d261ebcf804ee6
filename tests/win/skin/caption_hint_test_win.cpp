// The caption-button hint: shown at the asked place only when the options
// want it, never twice over, and hidden again.
#include <gtest/gtest.h>

#include <string>

#include "skin/caption_hint_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

TEST(SkinCaptionHint, ShownWhereAskedAndHiddenAgain) {
    test::SkinEngineScope engine;
    TSkinData data(nullptr);
    ASSERT_NE(data.Options() & Bit(xoCaptionButtonHint), 0u) << "on by default";
    ShowCaptionHint(data, {120, 80}, "Close");
    HWND hint = CaptionHintWindow(data);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(IsWindowVisible(hint));
    const RECT first = WindowRect(hint);
    EXPECT_EQ(first.left, 120);
    EXPECT_EQ(first.top, 80);
    EXPECT_GT(first.right - first.left, 10);

    // While it shows, another hint waits.
    ShowCaptionHint(data, {300, 300}, "Minimize");
    EXPECT_EQ(WindowRect(hint).left, 120);

    HideCaptionHint(data);
    EXPECT_FALSE(IsWindowVisible(hint));
    HideCaptionHint(data);  // nothing showing: nothing happens

    // A long text wraps within 500 pixels; a word longer than that is cut.
    std::string words;
    for (int i = 0; i < 100; ++i) words += "Word ";
    const struct {
        const char* context;
        std::string text;
        bool wraps;
    } rows[] = {{"words", words, true}, {"one long word", std::string(400, 'W'), false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.context);
        ShowCaptionHint(data, {10, 10}, row.text);
        const RECT r = WindowRect(hint);
        EXPECT_LE(r.right - r.left, 500 + 2 * GetSystemMetrics(SM_CXBORDER));
        EXPECT_GT(r.right - r.left, 400);
        EXPECT_EQ(r.bottom - r.top > first.bottom - first.top, row.wraps);
        HideCaptionHint(data);
    }
}

TEST(SkinCaptionHint, NotWithoutTheOption) {
    test::SkinEngineScope engine;
    TSkinData data(nullptr);
    data.SetOptions(Bit(xoPreview));
    ShowCaptionHint(data, {10, 10}, "Close");
    HWND hint = CaptionHintWindow(data);
    EXPECT_TRUE(hint == nullptr || !IsWindowVisible(hint));
}

} // namespace
} // namespace qm
