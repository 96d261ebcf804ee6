/*
 * String helpers that work on single bytes. Case mapping changes only A–Z and a–z, so lengths and
 * positions stay the same, which ReplaceAllIgnoreCase depends on. The path helpers share
 * LastDelimiter, so ExtractFilePath and ExtractFileName split a name at the same place.
 */
#include "base/strings.h"

#include <algorithm>
#include <climits>

namespace qm {

namespace {
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
} // namespace

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerChar(c);
    return out;
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperChar(c);
    return out;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerChar(a[i]) != LowerChar(b[i])) return false;
    return true;
}

namespace {
// The unsigned cast keeps bytes of 0x80 and above, such as UTF-8 sequences, from counting as
// blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
} // namespace

std::string TrimLeft(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(i);
}

std::string TrimRight(const std::string& text) {
    size_t n = text.size();
    while (n > 0 && IsBlank(text[n - 1])) --n;
    return text.substr(0, n);
}

std::string Trim(const std::string& text) { return TrimRight(TrimLeft(text)); }

bool TryStrToInt(const std::string& text, int& value) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A sign with no digits, or an empty or all-space text, fails here.
    if (i == text.size()) return false;
    long long result = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        result = result * 10 + (c - '0');
        // Checked after each digit, so the long long cannot overflow. INT_MAX + 1 is let through
        // for the negative case. Example: "-2147483648" reaches 2147483648, negates to INT_MIN and
        // succeeds, while "2147483648" fails the range check below.
        if (result > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) result = -result;
    if (result > INT_MAX || result < INT_MIN) return false;
    value = static_cast<int>(result);
    return true;
}

int StrToIntDef(const std::string& text, int fallback) {
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

void SplitAt(const std::string& separator, const std::string& text, unsigned options,
             bool wholeToRight, std::string& left, std::string& right) {
    // An empty separator counts as not found; wholeToRight then decides which side receives the
    // whole text.
    const size_t pos = separator.empty() ? std::string::npos : text.find(separator);
    if (pos == std::string::npos) {
        if (wholeToRight) {
            left.clear();
            right = text;
        } else {
            left = text;
            right.clear();
        }
        return;
    }
    std::string l = text.substr(0, pos);
    std::string r = text.substr(pos + separator.size());
    if (options & kSplitKeepLeft) l += separator;
    if (options & kSplitKeepRight) r = separator + r;
    // Built in locals first, so left or right may be the same object as text or separator.
    left = std::move(l);
    right = std::move(r);
}

int LastPos(const std::string& sub, const std::string& text) {
    if (sub.empty() || text.empty()) return 0;
    const size_t pos = text.rfind(sub);
    // Converted to 1-based so that 0 can mean not found.
    return pos == std::string::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string StripLeadingChar(const std::string& text, char ch) {
    size_t i = 0;
    while (i < text.size() && text[i] == ch) ++i;
    return text.substr(i);
}

std::string StripLeadingBackslashes(const std::string& text) { return StripLeadingChar(text, '\\'); }

std::string CutToken(std::string& text, const std::string& separator, bool consume) {
    const size_t pos = separator.empty() ? std::string::npos : text.find(separator);
    if (pos == std::string::npos) {
        std::string token = text;
        if (consume) text.clear();
        return token;
    }
    std::string token = text.substr(0, pos);
    // The separator is consumed with the token. For example, "a,b,c" with "," returns "a" and
    // leaves "b,c".
    if (consume) text.erase(0, pos + separator.size());
    return token;
}

int IndexOfName(const std::string& text, const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<int>(i);
    return -1;
}

int DayOfWeekIndex(const std::string& text) {
    static const std::vector<std::string> days = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    // IndexOfName gives -1 when the text is absent, making the result 0. "mon" gives 2.
    return 1 + IndexOfName(UpperCase(text), days);
}

int MonthIndex(const std::string& text) {
    static const std::vector<std::string> months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return 1 + IndexOfName(UpperCase(text), months);
}

std::string URLToFileName(const std::string& text) {
    std::string path = text;
    std::replace(path.begin(), path.end(), '/', '\\');
    return ExtractFileName(path);
}

std::string ReplaceAllIgnoreCase(const std::string& text, const std::string& pattern,
                                 const std::string& replacement) {
    if (pattern.empty()) return text;
    const std::string lowerText = LowerCase(text);
    const std::string lowerPattern = LowerCase(pattern);
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t pos = lowerText.find(lowerPattern, from);
        if (pos == std::string::npos) break;
        out.append(text, from, pos - from);
        out += replacement;
        // The search resumes after each match, so matches never overlap and replaced text is not
        // searched again. For example, "AbAb" with "ab" and "x" gives "xx".
        from = pos + pattern.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

namespace {
size_t LastDelimiter(const std::string& fileName) { return fileName.find_last_of("\\:"); }
} // namespace

std::string ExtractFilePath(const std::string& fileName) {
    const size_t pos = LastDelimiter(fileName);
    return pos == std::string::npos ? std::string() : fileName.substr(0, pos + 1);
}

std::string ExtractFileName(const std::string& fileName) {
    const size_t pos = LastDelimiter(fileName);
    return pos == std::string::npos ? fileName : fileName.substr(pos + 1);
}

std::string ExtractFileExt(const std::string& fileName) {
    // The dot is searched together with the delimiters, so a dot in a folder name is not taken.
    // "C:\dir.x\file" gives "" and "a.tar.gz" gives ".gz".
    const size_t pos = fileName.find_last_of(".\\:");
    if (pos == std::string::npos || fileName[pos] != '.') return {};
    return fileName.substr(pos);
}

std::string IncludeTrailingBackslash(const std::string& path) {
    // An empty path becomes a lone backslash.
    if (!path.empty() && path.back() == '\\') return path;
    return path + "\\";
}

bool HasExtensionIgnoreCase(const std::string& fileName, const std::string& extension) {
    // An empty extension always matches.
    return fileName.size() >= extension.size() &&
           SameText(std::string_view(fileName).substr(fileName.size() - extension.size()), extension);
}

} // namespace qm
