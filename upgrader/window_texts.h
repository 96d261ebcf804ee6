#pragma once
// The rules by which the upgrader's windows turn figures and titles into the
// values of their texts; kept apart from the windows so they run natively.
#include <cstdint>
#include <string>

namespace qm {

// The title of the ask and message windows: the application title, unless it
// is the title the framework gives an application that sets none
// (`frameworkDefault`, string 40998); then `standIn` (string 40997), or
// "<AppTitle>" when that string is missing too.
std::string MessageTitleFor(const std::string& appTitle, const std::string& frameworkDefault,
                            const std::string& standIn);

// A release message or window text framed by a line feed on each side, so it
// stands apart from the sentences around it; empty stays empty.
std::string FramedText(const std::string& text);

// Hours, minutes and seconds of an estimated time left. A negative estimate
// (the engine has none yet) counts as zero.
struct TimeLeft {
    long long hours = 0;
    int minutes = 0;
    int seconds = 0;
};
TimeLeft SplitTimeLeft(long long seconds);

// A byte count in kilobytes (1024 bytes), as the file-size text shows it;
// an unknown (negative) size counts as zero.
double Kilobytes(int64_t bytes);

// A percentage for a progress bar of 0 to 100.
int ClampPercent(int percent);

} // namespace qm
