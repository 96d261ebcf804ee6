// The table of skin elements: each named once, and the frame count each gets
// after the load.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "skin/skin_elements.h"

namespace qm {
namespace {

// Builds the fields an element read from its section before adjustment. Only Frame and Style are
// set; the rest keep their defaults.
SkinObjectFields Read(int frame, int style = 0) {
    SkinObjectFields f;
    f.Frame = frame;
    f.Style = style;
    return f;
}

// Only kSkinElements is checked here. Member names must be unique across the whole table. Every
// element that is not Derived must read a non-empty section that no other element reads.
TEST(SkinElements, EachElementAndSectionNamedOnce) {
    std::set<std::string_view> members, sections;
    for (const SkinElementInfo& e : kSkinElements) {
        EXPECT_TRUE(members.insert(e.member).second) << e.member;
        if (e.reader == ElementReader::Derived) {
            EXPECT_TRUE(e.section.empty()) << e.member << ": derived elements read no section";
            continue;
        }
        EXPECT_FALSE(e.section.empty()) << e.member;
        EXPECT_TRUE(sections.insert(e.section).second) << e.member << " reads " << e.section;
    }
}

// read holds the values taken from the element's own section. ini is the skin's INI text, for
// elements that look up a key elsewhere. expected is what FrameAfterLoad returns.
struct FrameRow {
    const char* context;
    std::string_view member;
    SkinObjectFields read;
    const char* ini;
    int expected;
};

// Searches the main table first and then kSkinRefilledElements, returning the first match, or null
// when neither table has the member.
const SkinElementInfo* Element(std::string_view member) {
    for (const SkinElementInfo& e : kSkinElements)
        if (e.member == member) return &e;
    for (const SkinElementInfo& e : kSkinRefilledElements)
        if (e.member == member) return &e;
    return nullptr;
}

// Most elements get a fixed count whatever was read, as with Button going from 9 to 5. Some keep
// the read value (BorderTop 2, ProgressChunk 4, Track 1). Header keeps 9 but turns a read 0 into
// 5, and Progress depends on Style. A scroll thumb takes FrameCount from its own section:
// HorzScrollThumb finds 7, while VertScrollThumb finds no key in this text and falls back to 3.
TEST(SkinElements, FrameCountsAfterTheLoad) {
    const FrameRow rows[] = {
        {"button", "Button", Read(9), "", 5},
        {"title", "Title", Read(9), "", 2},
        {"a border keeps its count", "BorderTop", Read(2), "", 2},
        {"progress with a Style", "Progress", Read(9, 1), "", 1},
        {"progress without a Style", "Progress", Read(9, 0), "", 2},
        {"progress chunk as read", "ProgressChunk", Read(4), "", 4},
        {"menu bar", "MenuBar", Read(9), "", 2},
        {"group box edge", "GroupBoxEdge", Read(9), "", 2},
        {"group box", "GroupBox", Read(9), "", 1},
        {"tabs", "Tab", Read(9), "", 5},
        {"status bar", "StatusBar", Read(9), "", 3},
        {"tab pane", "TabPane", Read(9), "", 1},
        {"tool bars", "ToolBars", Read(9), "", 5},
        {"combo button", "ComboButton", Read(9), "", 4},
        {"sunk edge", "SunkEdge", Read(9), "", 4},
        {"extra images", "ExtraImages", Read(9), "", 5},
        {"header keeps a count read", "Header", Read(9), "", 9},
        {"header with 0 read", "Header", Read(0), "", 5},
        {"menu item", "MenuItem", Read(9), "", 5},
        {"menu background", "MenuBackground", Read(9), "", 1},
        {"scroll bar arrows", "ScrollbarArrow", Read(9), "", 23},
        {"horizontal scroll", "HorzScroll", Read(9), "", 4},
        {"vertical scroll", "VertScroll", Read(9), "", 4},
        {"thumb from its section's FrameCount", "HorzScrollThumb", Read(9), "[HorzScrollThumb]\nFrameCount=7\n", 7},
        {"thumb without the key", "VertScrollThumb", Read(9), "[HorzScrollThumb]\nFrameCount=7\n", 3},
        {"track bar thumbs", "ThumbLeft", Read(9), "", 5},
        {"up-down buttons", "UpDownVert", Read(9), "", 8},
        {"track as read (1 for the built-in picture)", "Track", Read(1), "", 1},
    };
    for (const FrameRow& row : rows) {
        const SkinElementInfo* element = Element(row.member);
        // ASSERT ends the test, because a null element would be dereferenced on the next lines.
        ASSERT_NE(element, nullptr) << row.context;
        // A fresh TQuickIni per row keeps one row's text from reaching the next.
        TQuickIni ini;
        ini.LoadFromText(row.ini);
        EXPECT_EQ(FrameAfterLoad(element->frames, element->section, row.read, ini), row.expected) << row.context;
    }
}

} // namespace
} // namespace qm
