// The table of skin elements: each named once, and the frame count each gets
// after the load.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "skin/skin_elements.h"

namespace qm {
namespace {

SkinObjectFields Read(int frame, int style = 0) {
    SkinObjectFields f;
    f.Frame = frame;
    f.Style = style;
    return f;
}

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

struct FrameRow {
    const char* context;
    std::string_view member;
    SkinObjectFields read;
    const char* ini;
    int expected;
};

TEST(SkinElements, FrameCountsAfterTheLoad) {
    const FrameRow rows[] = {
        {"a fixed count replaces the value read", "MenuItem", Read(2), "", 5},
        {"menu background has one frame", "MenuBackground", Read(7), "", 1},
        {"scroll bar arrows", "ScrollbarArrow", Read(1), "", 23},
        {"progress with a Style", "Progress", Read(9, 1), "", 1},
        {"progress without a Style", "Progress", Read(9, 0), "", 2},
        {"header keeps a count read", "Header", Read(3), "", 3},
        {"header with 0 read", "Header", Read(0), "", 5},
        {"thumb from its section's FrameCount", "HorzScrollThumb", Read(9), "[HorzScrollThumb]\nFrameCount=6\n", 6},
        {"thumb without the key", "VertScrollThumb", Read(9), "[HorzScrollThumb]\nFrameCount=6\n", 3},
        {"progress chunk as read", "ProgressChunk", Read(4), "", 4},
        {"track as read (1 for the built-in picture)", "Track", Read(1), "", 1},
        {"up-down buttons", "UpDownVert", Read(2), "", 8},
        {"tab pane", "TabPane", Read(3), "", 1},
    };
    for (const FrameRow& row : rows) {
        const SkinElementInfo* element = nullptr;
        for (const SkinElementInfo& e : kSkinElements)
            if (e.member == row.member) element = &e;
        ASSERT_NE(element, nullptr) << row.context;
        TQuickIni ini;
        ini.LoadFromText(row.ini);
        EXPECT_EQ(FrameAfterLoad(element->frames, element->section, row.read, ini), row.expected) << row.context;
    }
}

} // namespace
} // namespace qm
