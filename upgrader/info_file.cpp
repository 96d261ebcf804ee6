#include "upgrader/info_file.h"

#include <cstdio>
#include <map>

#include "base/strings.h"

namespace qm {

namespace {

// The value that starts at start: to the first "}" in brace form, else to
// the first control character; the end of the text ends either.
std::string ValueAt(const std::string& text, size_t start, bool braces) {
    size_t end = start;
    if (braces) {
        end = text.find('}', start);
        if (end == std::string::npos) end = text.size();
    } else {
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 32) ++end;
    }
    return text.substr(start, end - start);
}

} // namespace

std::string GetInfoValue(const std::string& text, const std::string& key, bool braces,
                         const std::string& fallback) {
    std::string pattern = LowerCase(key) + "=";
    if (braces) pattern += "{";
    std::string value;
    const size_t found = LowerCase(text).find(pattern);
    if (found != std::string::npos) value = ValueAt(text, found + pattern.size(), braces);
    if (value.empty() && !fallback.empty()) value = fallback;
    return value;
}

bool CollectDownloadList(const std::string& text, TauStringList& list, std::vector<std::string>* numbers) {
    // One pass finds the first "#url<digits>=" of every number, so that a
    // long file of numbered keys costs no more than reading it once. A key
    // "#url<n>=" can only match where the whole digit run after "#url" is n.
    const std::string lower = LowerCase(text);
    std::map<std::string, size_t> firstValue;
    for (size_t p = lower.find("#url"); p != std::string::npos; p = lower.find("#url", p + 1)) {
        size_t q = p + 4;
        while (q < lower.size() && lower[q] >= '0' && lower[q] <= '9') ++q;
        if (q < lower.size() && lower[q] == '=')
            firstValue.emplace(lower.substr(p + 4, q - p - 4), q + 1);
    }
    const auto valueOf = [&](const std::string& number) {
        const auto it = firstValue.find(number);
        return it == firstValue.end() ? std::string() : ValueAt(text, it->second, false);
    };

    list.Clear();
    std::vector<std::string> found;
    const auto add = [&](const std::string& value, const std::string& number) {
        list.Add(value);
        found.push_back(number);
    };
    for (const char* number : {"", "0"}) {
        const std::string value = valueOf(number);
        if (!value.empty()) add(value, number);
    }
    // The numbering continues from the files found so far; a gap ends it.
    for (long long n = list.Count() + 1;; ++n) {
        const std::string number = std::to_string(n);
        const std::string value = valueOf(number);
        if (value.empty()) break;
        if (list.Count() == kMaxReleaseFiles) {
            list.Clear();
            if (numbers) numbers->clear();
            return false;
        }
        add(value, number);
    }
    // A full list dropped its oldest entries; their numbers go with them.
    while (found.size() > static_cast<size_t>(list.Count())) found.erase(found.begin());
    if (numbers) *numbers = std::move(found);
    return true;
}

int UpgradeMethodCode(const std::string& text) {
    const std::string method = GetInfoValue(text, "#method", false);
    if (method.empty()) return 0;
    if (method[0] == '1') return 1;
    if (method[0] == '2') return 2;
    return 0;
}

bool IsNewerVersion(const std::string& text, TauZuvuDirodeziVersionControl control,
                    const std::string& versionNumber, const std::string& versionDate, TDateTime today) {
    if (control == byNumber) return CompareVersions(GetInfoValue(text, "#version", false), versionNumber) > 0;
    return ParseVersionDate(GetInfoValue(text, "#date", false), today) > ParseVersionDate(versionDate, today);
}

TDateTime ParseVersionDate(const std::string& text, TDateTime today) {
    const size_t first = text.find('/');
    if (first == std::string::npos) return today;
    const size_t second = text.find('/', first + 1);
    if (second == std::string::npos) return today;
    int month = 0, day = 0, year = 0;
    if (!TryStrToInt(text.substr(0, first), month) ||
        !TryStrToInt(text.substr(first + 1, second - first - 1), day) ||
        !TryStrToInt(text.substr(second + 1), year))
        return today;
    TDateTime date = 0;
    return TryEncodeDate(year, month, day, date) ? date : today;
}

std::string FormatVersionDate(TDateTime date) {
    const CivilDate d = DecodeDate(date);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", d.month, d.day, d.year);
    return buffer;
}

} // namespace qm
