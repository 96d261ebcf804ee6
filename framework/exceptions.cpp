/*
 * Builds error messages by replacing "%s" markers with argument strings in order; both Format
 * overloads pass their arguments as an array to one helper.
 */
#include "framework/exceptions.h"

namespace qm {
namespace {
// Replaces each "%s" in turn; other characters pass unchanged.
std::string Substitute(const char* pattern, const std::string* args, size_t count) {
    std::string out;
    size_t next = 0;
    for (const char* p = pattern; *p; ++p) {
        // Markers beyond the argument count are copied literally: Format("a %s b %s", "x") gives
        // "a x b %s".
        if (p[0] == '%' && p[1] == 's' && next < count) {
            out += args[next++];
            // Steps over the 's' so it is not copied.
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}
} // namespace

std::string Format(const char* pattern, const std::string& a) { return Substitute(pattern, &a, 1); }

std::string Format(const char* pattern, const std::string& a, const std::string& b) {
    const std::string args[] = {a, b};
    return Substitute(pattern, args, 2);
}
} // namespace qm
