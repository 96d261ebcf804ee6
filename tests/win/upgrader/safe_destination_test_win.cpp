/*
 * Checks ResolvesInside against a table of paths. Case, doubled separators, forward slashes and
 * ".." are resolved before the comparison. A sibling folder sharing a prefix, the folder itself
 * and another drive all count as outside.
 */
#include <gtest/gtest.h>

#include "upgrader/safe_destination.h"

namespace qm {
namespace {

// The platform's own reading of each path decides, whatever the text says.
TEST(SafeDestinationOnDisk, ResolvesInside) {
    struct Row {
        const char* expanded;
        const char* folder;
        bool inside;
    };
    const Row rows[] = {
        {"C:\\App\\x.exe", "C:\\App\\", true},
        {"C:\\App\\sub\\x.exe", "C:\\App", true},
        {"c:\\app\\SUB\\x.exe", "C:\\App\\", true},
        {"C:\\App\\\\x.exe", "C:\\App\\", true},
        {"C:\\App\\sub\\..\\x.exe", "C:\\App\\", true},
        {"C:\\App/sub/x.exe", "C:\\App\\", true},
        {"C:\\App\\..\\x.exe", "C:\\App\\", false},
        {"C:\\App\\sub\\..\\..\\Windows\\x.dll", "C:\\App\\", false},
        {"C:\\AppOther\\x.exe", "C:\\App\\", false},
        {"C:\\App", "C:\\App\\", false},
        {"C:\\App\\", "C:\\App\\", false},
        {"D:\\App\\x.exe", "C:\\App\\", false},
    };
    // The path is streamed with each failure, so a failing row can be identified.
    for (const Row& row : rows) EXPECT_EQ(ResolvesInside(row.expanded, row.folder), row.inside) << row.expanded;
}

} // namespace
} // namespace qm
