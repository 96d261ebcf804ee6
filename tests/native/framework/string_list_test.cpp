/*
 * Checks TStringList: SetText splits at CR LF, LF or CR without adding a line for a final line
 * end, name=value lookups split at the first '=', and OnChange is held back between BeginUpdate
 * and EndUpdate.
 */
#include <gtest/gtest.h>

#include "framework/string_list.h"

namespace qm {
namespace {

TEST(StringList, TextSplitsAtEveryLineEnd) {
    struct Row { const char* context; std::string text; std::vector<std::string> lines; };
    const Row rows[] = {
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lf and cr", "a\nb\rc", {"a", "b", "c"}},
        {"last line without end", "a\r\nb", {"a", "b"}},
        {"empty lines kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"empty text", "", {}},
    };
    for (const Row& r : rows) {
        TStringList list;
        list.SetText(r.text);
        EXPECT_EQ(list.Lines(), r.lines) << r.context;
    }
}

TEST(StringList, NamesAndValuesUseTheFirstSeparator) {
    TStringList list;
    // "c" has no '=' and so no name: IndexOfName("c") is -1 and Values("c") is empty, while "=z"
    // has the empty name.
    list.SetLines({"a=1", "b=x=y", "c", "=z"});
    EXPECT_EQ(list.Values("a"), "1");
    EXPECT_EQ(list.Values("b"), "x=y");
    EXPECT_EQ(list.Values("c"), "");
    EXPECT_EQ(list.Names(1), "b");
    EXPECT_EQ(list.IndexOfName("c"), -1);
    EXPECT_EQ(list.Values(""), "z");
}

TEST(StringList, ChangeEventsWaitForEndUpdate) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&](TObject*) { ++changes; };
    list.Add("x");
    EXPECT_EQ(changes, 1);
    list.BeginUpdate();
    list.Add("y");
    list.Delete(0);
    EXPECT_EQ(changes, 1);
    // The two changes made during the update raise a single event at EndUpdate.
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
    EXPECT_THROW(list.Delete(5), EListError);
}

} // namespace
} // namespace qm
