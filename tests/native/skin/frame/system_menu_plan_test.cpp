// The skinned system menu's entries: the copy of the real one with the show
// state's rules, and the fixed menu of the oldest platforms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/frame/system_menu_plan.h"

namespace qm {
namespace {

using namespace sys_command;

// A typical system menu in its usual order, with a separator given as id 0 and an empty text, and
// Close carrying a tab-separated shortcut.
const std::vector<NativeMenuItem> kNativeMenu = {
    {Restore, "&Restore"}, {Move, "&Move"},         {Size, "&Size"}, {Minimize, "Mi&nimize"},
    {Maximize, "Ma&ximize"}, {0, ""},               {Close, "&Close\tAlt+F4"},
};

// Only the buttons are set; every other trait keeps its default, so the rows below vary by buttons
// and show state alone.
FrameTraits Traits(uint8_t buttons) {
    FrameTraits t;
    t.buttons = buttons;
    return t;
}

// The expected tag, image index (-1 for none) and enabled state of one planned entry.
struct Expect {
    int tag;
    int image;
    bool enabled;
};

// Entries keep the native order and tags. Restore, Maximize, Minimize and Close get images 0, 1, 2
// and 3, and the others get none.
TEST(SystemMenuPlan, CopiesTheRealMenuWithTheShowStateRules) {
    const uint8_t boxes = frame_button::Minimize | frame_button::Maximize | frame_button::SystemMenu;
    const struct {
        const char* context;
        ShowState show;
        uint8_t buttons;
        std::vector<Expect> expected;
    } rows[] = {
        {"normal with both boxes",
         ShowState::Normal,
         boxes,
         {{Restore, 0, false}, {Move, -1, true}, {Size, -1, true}, {Minimize, 2, true}, {Maximize, 1, true},
          {0, -1, true}, {Close, 3, true}}},
        {"maximized",
         ShowState::Maximized,
         boxes,
         {{Restore, 0, true}, {Move, -1, false}, {Size, -1, false}, {Minimize, 2, true}, {Maximize, 1, false},
          {0, -1, true}, {Close, 3, true}}},
        {"minimized",
         ShowState::Minimized,
         boxes,
         {{Restore, 0, true}, {Move, -1, true}, {Size, -1, true}, {Minimize, 2, false}, {Maximize, 1, true},
          {0, -1, true}, {Close, 3, true}}},
        {"no boxes",
         ShowState::Normal,
         frame_button::SystemMenu,
         {{Restore, 0, false}, {Move, -1, true}, {Size, -1, true}, {Minimize, 2, false}, {Maximize, 1, false},
          {0, -1, true}, {Close, 3, true}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        const auto entries = PlanSystemMenu(kNativeMenu, r.show, Traits(r.buttons));
        ASSERT_EQ(entries.size(), r.expected.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(entries[i].tag, r.expected[i].tag);
            EXPECT_EQ(entries[i].image, r.expected[i].image);
            EXPECT_EQ(entries[i].enabled, r.expected[i].enabled);
        }
    }
}

// The third field of a native item marks it grayed and the fourth marks it checked. Both are
// carried into the entry.
TEST(SystemMenuPlan, TextsStatesAndSeparators) {
    const std::string longText(100, 'x');
    // The two-byte character takes bytes 79 and 80, so an 80-byte cut would split it.
    const std::string accented = std::string(79, 'a') + "\xC3\xA9" + "zz";  // "é" across the 80th byte
    const std::vector<NativeMenuItem> items = {
        {Move, "&Move", true, false},
        {0, "", false, false},
        {0x100, "Always on top", false, true},
        {0x101, longText, false, false},
        {0x102, accented, false, false},
    };
    const auto e = PlanSystemMenu(items, ShowState::Normal, Traits(frame_button::SystemMenu));
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].caption, "&Move");
    EXPECT_FALSE(e[0].enabled) << "a grayed item is disabled";
    EXPECT_EQ(e[1].caption, "-") << "an empty text is a separator";
    EXPECT_TRUE(e[2].checked);
    EXPECT_EQ(e[2].tag, 0x100);
    // Captions are cut to 80 bytes. The cut backs off to the last whole character, giving 79 bytes
    // here.
    EXPECT_EQ(e[3].caption, std::string(80, 'x'));
    EXPECT_EQ(e[4].caption, std::string(79, 'a')) << "never half a character";
}

// The fixed menu always starts with Restore and ends with a separator and Close. Maximize and
// Minimize appear only for their boxes, Maximize first.
TEST(SystemMenuPlan, FixedMenuOfOldPlatforms) {
    const struct {
        const char* context;
        uint8_t buttons;
        std::vector<int> tags;
    } rows[] = {
        {"both boxes", frame_button::Minimize | frame_button::Maximize,
         {kFixedRestore, kFixedMaximize, kFixedMinimize, kFixedSeparator, kFixedClose}},
        {"no boxes", 0, {kFixedRestore, kFixedSeparator, kFixedClose}},
        {"minimize only", frame_button::Minimize, {kFixedRestore, kFixedMinimize, kFixedSeparator, kFixedClose}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        const auto entries = PlanFixedSystemMenu(Traits(r.buttons));
        std::vector<int> tags;
        for (const auto& e : entries) tags.push_back(e.tag);
        EXPECT_EQ(tags, r.tags);
        // The fixed Close entry has its own spaced caption, its shortcut in a separate field, and
        // its image taken from its tag.
        EXPECT_EQ(entries.back().caption, " Close ");
        EXPECT_EQ(entries.back().shortcut, "ALT+F4");
        EXPECT_EQ(entries.back().image, kFixedClose);
    }
}

// The listed move, size, box, window-switching, restore and close commands are reposted. KeyMenu,
// ContextHelp and an unknown id are not.
TEST(SystemMenuPlan, RepostedCommands) {
    const struct {
        int id;
        bool expected;
    } rows[] = {{Size, true},         {Move, true},       {Minimize, true}, {Maximize, true},
                {NextWindow, true},   {PrevWindow, true}, {Close, true},    {Restore, true},
                {KeyMenu, false},     {ContextHelp, false}, {100, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(IsRepostedSystemCommand(r.id), r.expected);
    }
}

} // namespace
} // namespace qm
