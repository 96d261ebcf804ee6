#pragma once
// Decisions of the HTTP engine that need no platform: the URL's extra part,
// the range line and header text, the realm of a login request, numbers in
// header values, status notification texts and the progress figures.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// A URL without "://" is taken as http.
std::string WithDefaultScheme(const std::string& url);

// The part of a URL from "?" or "#", made safe to send: control bytes, bytes
// of 0x80 and above, and space # % * + < > become %XX (upper-case hex).
std::string EncodeURLExtra(const std::string& extra);

// The file name a URL path ends in ("/" read as "\").
std::string URLFileNameOf(const std::string& path);

// "RANGE: bytes=START-[END]\r\n" for the first non-zero pair of the run's
// resume positions and the Range setting; empty when both pairs are 0.
std::string RangeLine(uint32_t resumeStart, uint32_t resumeEnd, uint32_t rangeStart, uint32_t rangeEnd);
// The request header lines, each ended with CR LF, then the range line.
std::string RequestHeaderText(const std::vector<std::string>& lines, const std::string& rangeLine);

// The realm of a WWW-Authenticate value: the text after the first ="
// without its last character (the closing quote); the whole value when it
// has no =".
std::string RealmOf(const std::string& wwwAuthenticate);

// The decimal value of a header (status code, Content-Length); 0 when the
// text is not a whole number of the 32-bit range.
int HeaderNumber(const std::string& text);
// A Content-Length value: the decimal length, up to 2^63 - 1; -1 when the
// text is not such a number (which counts as no length at all, never as 0).
int64_t HeaderLength(const std::string& text);
// The first position of a Content-Range value "bytes FIRST-LAST/SIZE" (the
// unit ignoring case, SIZE may be "*"); -1 when the value names no such part
// ("bytes */SIZE" included). A resumed body is kept only when it starts
// where the file stops.
int64_t ContentRangeStart(const std::string& value);

// The text OnStatusChange carries for a WinInet status number.
const char* StatusText(int status);

struct ProgressFigures {
    uint8_t percentDone = 0;
    int elapsedSeconds = 0;
    int estimatedSecondsLeft = 0;
    float transferRate = 0;  // kilobytes per second
};
// The figures of one progress event: bytes of this run, the announced length
// (0 when unknown), the run's resume start and the milliseconds since its start.
ProgressFigures ComputeProgress(int64_t bytesTransferred, int64_t contentLength, uint32_t resumeStart,
                                uint32_t elapsedMs);

} // namespace qm
