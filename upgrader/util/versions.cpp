#include "upgrader/util/versions.h"

#include <algorithm>

#include "base/strings.h"

namespace qm {

std::array<std::string, 4> SplitVersion(const std::string& version) {
    std::array<std::string, 4> parts;
    std::string rest = version;
    rest += '.';
    for (std::string& part : parts) {
        if (rest.find('.') == std::string::npos) {
            part = "0";
        } else {
            part = CutToken(rest, ".", true);
        }
    }
    return parts;
}

namespace {

int PartValue(const std::string& part) {
    int value = 0;
    return TryStrToInt(part, value) ? value : -1;
}

// The first differing characters decide, a string that is the start of the
// other is the smaller one. The difference is clamped, not wrapped, into the
// signed byte: wrapping would turn a large difference into the opposite sign.
int8_t CompareCharacters(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    long long diff = 0;
    for (size_t i = 0; i < n && diff == 0; ++i)
        diff = static_cast<long long>(static_cast<unsigned char>(a[i])) - static_cast<unsigned char>(b[i]);
    if (diff == 0) diff = static_cast<long long>(a.size()) - static_cast<long long>(b.size());
    return static_cast<int8_t>(std::clamp(diff, -128LL, 127LL));
}

} // namespace

int8_t CompareVersions(const std::string& a, const std::string& b) {
    const std::array<std::string, 4> partsA = SplitVersion(a);
    const std::array<std::string, 4> partsB = SplitVersion(b);
    for (size_t i = 0; i < 4; ++i) {
        const int va = PartValue(partsA[i]);
        const int vb = PartValue(partsB[i]);
        if (va == -1 || vb == -1) return CompareCharacters(a, b);
        if (va != vb) return va > vb ? 1 : -1;
    }
    return 0;
}

} // namespace qm
