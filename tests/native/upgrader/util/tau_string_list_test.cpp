/*
 * Exercises TauStringList: a list with an optional maximum count that drops items from the front,
 * sorted insertion governed by a duplicates policy, name/value splitting at a configurable
 * separator searched from the start or the end, and writing of the values to a stream that is
 * opened only when needed. Each test builds a fresh list and configures it through setters before
 * adding items. It then checks Lines(), the index Add returns, or how often the change events
 * fired.
 */
#include <gtest/gtest.h>

#include "upgrader/util/tau_string_list.h"

namespace qm {
namespace {

// With a maximum of 3, the fourth Add removes index 0 and then appends. OnChange and OnChanging
// each fire once per Add (3, then 4), so the removal of the oldest item runs with both events held
// back. The Delete afterwards raises the count to 5.
TEST(TauStringList, MaximumCountDropsTheOldestSilently) {
    TauStringList list;
    list.SetMaxCount(3);
    int changes = 0, changings = 0;
    list.OnChange = [&](TObject*) { ++changes; };
    list.OnChanging = [&](TObject*) { ++changings; };
    list.Add("a");
    list.Add("b");
    list.Add("c");
    EXPECT_EQ(changes, 3);
    // The returned index is measured after the trim: three items, one dropped, one appended, so
    // the new item is at index 2.
    EXPECT_EQ(list.Add("d"), 2);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"b", "c", "d"}));
    // Only the insertion fired; the deletion of "a" did not.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(changings, 4);
    // The events are back in place afterwards.
    list.Delete(0);
    EXPECT_EQ(changes, 5);
}

// A maximum of zero or below makes Add refuse every item, returning -1 with Count still 0, rather
// than meaning no limit.
TEST(TauStringList, MaximumCountZeroAddsNothing) {
    TauStringList list;
    list.SetMaxCount(0);
    EXPECT_EQ(list.Add("a"), -1);
    EXPECT_EQ(list.Count(), 0);
    list.SetMaxCount(-5);
    EXPECT_EQ(list.Add("a"), -1);
    EXPECT_EQ(list.Count(), 0);
}

// Lowering the maximum below the current count does not trim at once. The next Add drops from the
// front until there is room: with four items and a maximum of 2, "a", "b" and "c" go before "e" is
// appended.
TEST(TauStringList, LoweredMaximumTrimsOnAdd) {
    TauStringList list;
    for (const char* s : {"a", "b", "c", "d"}) list.Add(s);
    list.SetMaxCount(2);
    list.Add("e");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"d", "e"}));
}

// DeleteFirst on an empty list must neither throw nor change the count.
TEST(TauStringList, DeleteFirstOnEmptyListDoesNothing) {
    TauStringList list;
    list.DeleteFirst();
    EXPECT_EQ(list.Count(), 0);
}

// Sorted order ignores case, so "B" sits between "a" and "c" and adding "b" counts as a duplicate
// of "B". dupIgnore drops it silently, dupAccept inserts it ahead of the equal "B", and dupError
// throws EListError and leaves the list as it was.
TEST(TauStringList, SortedAddAndDuplicates) {
    struct Row {
        const char* context;
        TDuplicates duplicates;
        std::vector<std::string> lines;
        bool throws;
    };
    const Row rows[] = {
        {"ignored duplicate", dupIgnore, {"a", "B", "c"}, false},
        {"accepted duplicate", dupAccept, {"a", "b", "B", "c"}, false},
        {"duplicate as error", dupError, {"a", "B", "c"}, true},
    };
    for (const Row& r : rows) {
        TauStringList list;
        list.SetDuplicates(r.duplicates);
        // Duplicates and Sorted are both set before any item is added, so every Add takes the
        // sorted insertion path.
        list.SetSorted(true);
        list.Add("c");
        list.Add("a");
        list.Add("B");
        if (r.throws) {
            EXPECT_THROW(list.Add("b"), EListError) << r.context;
        } else {
            list.Add("b");
        }
        EXPECT_EQ(list.Lines(), r.lines) << r.context;
    }
}

// The trim removes index 0, which in a sorted list is the smallest item, and only then inserts the
// new item at its sorted place. Worked: "m", "c", "x" sort to c,m,x; adding "n" drops "c" and
// inserts between "m" and "x", at 1.
TEST(TauStringList, SortedAddWithMaximumCount) {
    TauStringList list;
    list.SetSorted(true);
    list.SetMaxCount(3);
    for (const char* s : {"m", "c", "x"}) list.Add(s);
    // Full: the first item ("c") goes, the new one still lands in order.
    EXPECT_EQ(list.Add("n"), 1);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"m", "n", "x"}));
    // Even a new smallest item survives: "m" is dropped first, then "a" goes to index 0 of n,x.
    EXPECT_EQ(list.Add("a"), 0);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a", "n", "x"}));
}

// Switching Sorted on reorders the existing items ignoring case ("C" after "b"). Find ignores case
// too, and on a miss it sets index to the insertion point: "bb" would go between "b" and "C", at
// 2.
TEST(TauStringList, SwitchingSortedOnSorts) {
    TauStringList list;
    for (const char* s : {"b", "C", "a"}) list.Add(s);
    list.SetSorted(true);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a", "b", "C"}));
    int index = -1;
    EXPECT_TRUE(list.Find("c", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Find("bb", index));
    EXPECT_EQ(index, 2);
}

// With default settings and Sorted off, both equal items are kept.
TEST(TauStringList, UnsortedKeepsEqualItems) {
    TauStringList list;
    list.Add("x");
    list.Add("x");
    EXPECT_EQ(list.Count(), 2);
}

// SeparatorPos is the 1-based position of the separator's first character, or 0 when it is absent.
// NameOf is the text before the separator and ValueOf the text after it; fromEnd uses the last
// occurrence. Worked: in "a->b->c" the first "->" starts at 2 and the last at 5. An empty
// separator is never found.
TEST(TauStringList, NamesAndValues) {
    struct Row {
        const char* context;
        std::string separator;
        bool fromEnd;
        std::string item;
        int pos;
        std::string name, value;
    };
    const Row rows[] = {
        {"first separator", "=", false, "http://h/a?x=1=C:\\a", 13, "http://h/a?x", "1=C:\\a"},
        {"last separator", "=", true, "http://h/a?x=1=C:\\a", 15, "http://h/a?x=1", "C:\\a"},
        {"no separator", "=", false, "http://h/a", 0, "http://h/a", ""},
        {"empty value", "=", false, "c=", 2, "c", ""},
        {"empty name", "=", false, "=v", 1, "", "v"},
        {"long separator", "->", false, "a->b->c", 2, "a", "b->c"},
        {"long separator from the end", "->", true, "a->b->c", 5, "a->b", "c"},
        {"empty separator finds nothing", "", false, "a=b", 0, "a=b", ""},
    };
    for (const Row& r : rows) {
        TauStringList list;
        list.SetSeparator(r.separator);
        list.SetSeparatorFromEnd(r.fromEnd);
        list.Add(r.item);
        EXPECT_EQ(list.SeparatorPos(0), r.pos) << r.context;
        EXPECT_EQ(list.NameOf(0), r.name) << r.context;
        EXPECT_EQ(list.ValueOf(0), r.value) << r.context;
    }
}

// The inherited Names and Values accessors honour the separator and SeparatorFromEnd: with ":"
// taken from the end, "a:b:c" splits into "a:b" and "c".
TEST(TauStringList, InheritedNameValueAccessUsesTheSeparator) {
    TauStringList list;
    list.SetSeparator(":");
    list.SetSeparatorFromEnd(true);
    list.Add("a:b:c");
    EXPECT_EQ(list.Names(0), "a:b");
    EXPECT_EQ(list.Values("a:b"), "c");
}

// SetValueOf replaces only the text after the separator and keeps the name. An item without a
// separator stays as it is, and an index past the end throws.
TEST(TauStringList, SetValueOf) {
    TauStringList list;
    list.Add("url=old");
    list.Add("plain");
    list.SetValueOf(0, "new");
    list.SetValueOf(1, "ignored");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"url=new", "plain"}));
    EXPECT_THROW(list.SetValueOf(5, "x"), std::exception);
}

// WriteValues writes each non-empty value followed by CR LF, skipping items without a separator or
// with an empty value, and calls the stream factory exactly once.
TEST(TauStringList, WriteValues) {
    TauStringList list;
    for (const char* s : {"a=1", "b", "c=", "d=4"}) list.Add(s);
    TMemoryStream stream;
    int opened = 0;
    list.WriteValues([&]() -> TStream& {
        ++opened;
        return stream;
    });
    EXPECT_EQ(opened, 1);
    const std::string written(stream.Data().begin(), stream.Data().end());
    EXPECT_EQ(written, "1\r\n4\r\n");
}

// When no item has a non-empty value, the factory is never called; both "c=" and the empty item
// count as having none.
TEST(TauStringList, WriteValuesWithoutValuesOpensNothing) {
    TauStringList list;
    for (const char* s : {"b", "c=", ""}) list.Add(s);
    int opened = 0;
    TMemoryStream stream;
    list.WriteValues([&]() -> TStream& {
        ++opened;
        return stream;
    });
    EXPECT_EQ(opened, 0);
}

} // namespace
} // namespace qm
