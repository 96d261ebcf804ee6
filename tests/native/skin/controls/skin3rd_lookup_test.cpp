// The Skin3rd lookup: class name to skin kind, first match wins.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "skin/controls/skin3rd_lookup.h"
#include "skin/skin_data.h"

namespace qm {
namespace {

// Each case holds the lines of a Skin3rd list in the form class=kind, the class name to look up,
// and the expected kind, or nullopt when nothing matches.
struct Row {
    const char* context;
    std::vector<std::string> lines;
    const char* className;
    std::optional<std::string> expected;
};

TEST(Skin3rdLookup, ClassNameToKind) {
    // Sixty characters of kind, so that the 50-character row shows the result cut short.
    const std::string longKind(60, 'k');
    const Row rows[] = {
        {"an exact line", {"TAdvMemo=scrollbar"}, "TAdvMemo", "scrollbar"},
        {"letter case of class and kind does not matter", {"TControlBar=Panel"}, "tcontrolbar", "panel"},
        {"no line", {"TAdvMemo=scrollbar"}, "TMemo", std::nullopt},
        {"a class that only begins like a line's", {"TAdvMemoX=scrollbar"}, "TAdvMemo", std::nullopt},
        {"a line that only begins like the class", {"TAdv=scrollbar"}, "TAdvMemo", std::nullopt},
        {"the first match wins", {"TLMDGroupBox=Groupbox", "TLMDGROUPBOX=Panel"}, "TLMDGroupBox", "groupbox"},
        {"after the first equals sign", {"TWPRichText=Embed=scrollbar"}, "TWPRichText", "embed=scrollbar"},
        {"at most 50 characters", {"TLong=" + longKind}, "TLong", std::string(50, 'k')},
        {"never skin", {"TGrid=nil"}, "TGrid", "nil"},
        {"an empty class name", {"=scrollbar"}, "", std::nullopt},
    };
    // The rows show that the class must equal the whole text before the first equals sign, letter
    // case aside, that an empty name never matches, and that the kind comes back in lower case.
    for (const Row& row : rows) EXPECT_EQ(Skin3rdKind(row.lines, row.className), row.expected) << row.context;
    // A kind counts as never-skin only when it is exactly nil, in any letter case.
    EXPECT_TRUE(Skin3rdNeverSkins({"TGrid=NIL"}, "TGrid"));
    EXPECT_FALSE(Skin3rdNeverSkins({"TGrid=nilx"}, "TGrid"));
}

// The built-in list goes through the same lookup, and there the upper-case class name yields
// groupbox.
TEST(Skin3rdLookup, TheBuiltInListsDuplicateResolvesToGroupBox) {
    EXPECT_EQ(Skin3rdKind(DefaultSkin3rd(), "TLMDGROUPBOX"), "groupbox");
    EXPECT_EQ(Skin3rdKind(DefaultSkin3rd(), "TCategoryButtons"), "scrollbar");
}

} // namespace
} // namespace qm
