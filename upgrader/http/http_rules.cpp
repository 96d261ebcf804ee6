/*
 * Holds the HTTP engine's platform-free decisions as standalone functions: scheme defaulting and
 * escaping for URLs, the Range line and header block, numbers and ranges parsed out of header
 * values, status texts, and the figures of each progress event. None keeps state between calls.
 * RangeLine's result feeds RequestHeaderText, and ContentRangeStart reuses HeaderLength for each
 * number it parses.
 */
#include "upgrader/http/http_rules.h"

#include <cmath>
#include <limits>

#include "base/strings.h"
#include "upgrader/util/percent.h"

namespace qm {

std::string WithDefaultScheme(const std::string& url) {
    return url.find("://") == std::string::npos ? "http://" + url : url;
}

std::string EncodeURLExtra(const std::string& extra) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(extra.size());
    for (char ch : extra) {
        const auto b = static_cast<unsigned char>(ch);
        // Other printable ASCII such as ? = & / passes unchanged, so the structure of the query
        // survives.
        const bool escape = b < 0x20 || b >= 0x80 || b == ' ' || b == '#' || b == '%' || b == '*' ||
                            b == '+' || b == '<' || b == '>';
        if (escape) {
            out += '%';
            // High nibble, then low nibble: a space (0x20) becomes %20, and the UTF-8 bytes 0xC3
            // 0xA9 become %C3%A9.
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string URLFileNameOf(const std::string& path) { return URLToFileName(path); }

std::string RangeLine(uint32_t resumeStart, uint32_t resumeEnd, uint32_t rangeStart, uint32_t rangeEnd) {
    uint32_t start = 0, end = 0;
    // The resume pair wins over the Range setting: (1000, 0, 5, 9) gives "RANGE: bytes=1000-\r\n",
    // while (0, 0, 5, 9) gives "RANGE: bytes=5-9\r\n".
    if (resumeStart || resumeEnd) {
        start = resumeStart;
        end = resumeEnd;
    } else if (rangeStart || rangeEnd) {
        start = rangeStart;
        end = rangeEnd;
    } else {
        return {};
    }
    std::string line = "RANGE: bytes=" + std::to_string(start) + "-";
    // An end of 0 leaves the range open up to the resource's end.
    if (end) line += std::to_string(end);
    return line + "\r\n";
}

std::string RequestHeaderText(const std::vector<std::string>& lines, const std::string& rangeLine) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    // No lines and no range line give an empty text, which AddRequestHeaders skips.
    return text + rangeLine;
}

std::string RealmOf(const std::string& wwwAuthenticate) {
    // Example: Basic realm="files" gives files; the dropped character is the last one whatever it
    // is, and an =" at the very end gives an empty realm.
    const size_t at = wwwAuthenticate.find("=\"");
    if (at == std::string::npos) return wwwAuthenticate;
    std::string realm = wwwAuthenticate.substr(at + 2);
    if (!realm.empty()) realm.pop_back();
    return realm;
}

int HeaderNumber(const std::string& text) { return StrToIntDef(Trim(text), 0); }

int64_t HeaderLength(const std::string& text) {
    const std::string digits = Trim(text);
    // More than 19 digits never fit in int64; signs, inner spaces and empty text are rejected as
    // well.
    if (digits.empty() || digits.size() > 19) return -1;
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        const int digit = c - '0';
        // Checked before multiplying so nothing overflows: 9223372036854775807 is accepted, while
        // ...808 fails on its last digit because 922337203685477580 exceeds (INT64_MAX - 8) / 10.
        if (value > (INT64_MAX - digit) / 10) return -1;
        value = value * 10 + digit;
    }
    return value;
}

int64_t ContentRangeStart(const std::string& value) {
    const std::string text = Trim(value);
    const size_t blank = text.find(' ');
    if (blank == std::string::npos || !SameText(text.substr(0, blank), "bytes")) return -1;
    const std::string range = Trim(text.substr(blank + 1));
    const size_t dash = range.find('-');
    const size_t slash = range.find('/');
    if (dash == std::string::npos || slash == std::string::npos || dash > slash) return -1;
    const int64_t first = HeaderLength(range.substr(0, dash));
    const int64_t last = HeaderLength(range.substr(dash + 1, slash - dash - 1));
    if (first < 0 || last < first) return -1;
    const std::string size = range.substr(slash + 1);
    if (size != "*" && HeaderLength(size) <= last) return -1;
    return first;
}

const char* StatusText(int status) {
    switch (status) {
    case 10: return "Resolving name";
    case 11: return "Name resolved";
    case 20: return "Connecting to server";
    case 21: return "Connected";
    case 30: return "Sending Request";
    case 31: return "Request sent";
    case 40: return "Receiving response";
    case 41: return "Response received";
    case 42: return "CTL Response received";
    case 43: return "Prefetch";
    case 50: return "Closing connection";
    case 51: return "Connection closed";
    case 60: return "Handle created";
    case 70: return "Handle closing";
    case 100: return "Request complete";
    case 110: return "Redirect";
    case 120: return "Intermediate response";
    case 200: return "State change";
    default: return "Unknown status";
    }
}

namespace {
// Nearest integer, halves to even (the rounding mode in force by default),
// kept inside the integer range.
int RoundToInt(double value) {
    if (!std::isfinite(value)) return 0;
    const double r = std::nearbyint(value);
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}
} // namespace

ProgressFigures ComputeProgress(int64_t bytesTransferred, int64_t contentLength, uint32_t resumeStart,
                                uint32_t elapsedMs) {
    ProgressFigures f;
    // Both counts include the resume start, so the percentage is of the whole file, not of this
    // run alone.
    f.percentDone = PercentOf(static_cast<long double>(bytesTransferred + resumeStart),
                              static_cast<long double>(contentLength + resumeStart));
    // Whole seconds, truncated: 2999 ms counts as 2.
    f.elapsedSeconds = static_cast<int>(elapsedMs / 1000u);
    // The total time is projected from this run's rate: 250 of 1000 bytes in 4 s projects 16 s,
    // leaving 12; with nothing transferred yet the projection is 0.
    const double total = bytesTransferred > 0
                             ? static_cast<double>(contentLength) / static_cast<double>(bytesTransferred) *
                                   f.elapsedSeconds
                             : 0.0;
    f.estimatedSecondsLeft = RoundToInt(total) - f.elapsedSeconds;
    f.transferRate = static_cast<float>(bytesTransferred) / 1024.0f;
    // Kilobytes per elapsed second; within the first second the raw kilobyte count is left
    // undivided.
    if (f.elapsedSeconds != 0) f.transferRate /= static_cast<float>(f.elapsedSeconds);
    return f;
}

} // namespace qm
