/*
 * Checks that QuotedURLArgument wraps a URL in double quotes and percent-encodes quotes, blanks,
 * backslashes and control bytes as upper-case hex, so nothing inside can end the argument, while
 * existing percent signs and bytes of 0x80 and above stay as they are.
 */
#include <gtest/gtest.h>

#include "base/shell.h"

namespace qm {
namespace {

TEST(Shell, QuotedURLArgument) {
    struct Row { const char* context; std::string url; const char* want; };
    const Row rows[] = {
        {"plain", "http://h/page.html", "\"http://h/page.html\""},
        {"query kept", "http://h/p?a=1&b=2#top", "\"http://h/p?a=1&b=2#top\""},
        {"blank", "http://h/a b.html", "\"http://h/a%20b.html\""},
        {"a quote cannot end the argument", "http://h/\" -evil \"x", "\"http://h/%22%20-evil%20%22x\""},
        {"a backslash cannot escape the closing quote", "http://h/x\\", "\"http://h/x%5C\""},
        {"control bytes", std::string("http://h/\r\n\t", 12), "\"http://h/%0D%0A%09\""},
        {"percent kept", "http://h/%41", "\"http://h/%41\""},
        {"bytes of 0x80 and above kept", "http://h/\xC3\xA9", "\"http://h/\xC3\xA9\""},
        {"empty", "", "\"\""},
    };
    for (const Row& r : rows) EXPECT_EQ(QuotedURLArgument(r.url), r.want) << r.context;
}

} // namespace
} // namespace qm
