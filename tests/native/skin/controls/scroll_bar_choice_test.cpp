// Which controls get the scroll-bar skins: list boxes and list views of the
// framework (a check list box by its own variant), plain list box windows,
// all only with xcScrollbar.
#include <gtest/gtest.h>

#include "skin/controls/control_choice.h"
#include "skin/skin_data.h"

namespace qm {
namespace {

constexpr SkinControlsMask kAll{kDefaultSkinControls};
constexpr SkinControlsMask kNoScrollbars{kDefaultSkinControls & ~Bit(xcScrollbar)};

TEST(ScrollBarChoice, FrameworkClasses) {
    struct Row {
        const char* className;
        SkinControlsMask controls;
        SkinClass expected;
    } const rows[] = {
        {"TListBox", kAll, SkinClass::Scrollbar},
        {"TCheckListBox", kAll, SkinClass::CheckList},
        {"TListView", kAll, SkinClass::ListView},
        {"TListBox", kNoScrollbars, SkinClass::None},
        {"TListView", kNoScrollbars, SkinClass::None},
    };
    for (const Row& r : rows) EXPECT_EQ(ChooseByOwnClass(r.className, r.controls).skin, r.expected) << r.className;
}

TEST(ScrollBarChoice, PlainListBoxWindows) {
    EXPECT_EQ(ChooseForeignWindow("ListBox", 0x00200000 /* WS_VSCROLL */, false, kAll).skin, SkinClass::ScrollbarH);
    EXPECT_EQ(ChooseForeignWindow("LISTBOX", 0, false, kNoScrollbars).skin, SkinClass::None);
}

TEST(ScrollBarChoice, MapKinds) {
    EXPECT_EQ(ChooseByMapKind("scrollbar", kAll, false).skin, SkinClass::Scrollbar);
    EXPECT_TRUE(ChooseByMapKind("scrollbar", kAll, false).walkChildren);
    EXPECT_EQ(ChooseByMapKind("singlescrollbar", kAll, false).skin, SkinClass::SingleScrollbar);
    EXPECT_EQ(ChooseByMapKind("scrollbar", kNoScrollbars, false).skin, SkinClass::None);
}

} // namespace
} // namespace qm
