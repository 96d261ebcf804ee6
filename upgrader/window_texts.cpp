/*
 * Pure helpers that turn titles and figures into the values the wizard's texts show. They read no
 * window state, so each result depends only on its arguments.
 */
#include "upgrader/window_texts.h"

#include <algorithm>

namespace qm {

std::string MessageTitleFor(const std::string& appTitle, const std::string& frameworkDefault,
                            const std::string& standIn) {
    if (appTitle != frameworkDefault) return appTitle;
    return standIn.empty() ? std::string("<AppTitle>") : standIn;
}

std::string FramedText(const std::string& text) { return text.empty() ? text : "\n" + text + "\n"; }

TimeLeft SplitTimeLeft(long long seconds) {
    if (seconds < 0) seconds = 0;
    TimeLeft t;
    t.hours = seconds / 3600;
    // For example, 3725 seconds gives 1 hour, (3725/60)%60 = 2 minutes and 3725%60 = 5 seconds;
    // hours are not wrapped at 24.
    t.minutes = static_cast<int>((seconds / 60) % 60);
    t.seconds = static_cast<int>(seconds % 60);
    return t;
}

// For example, 1536 bytes give 1.5.
double Kilobytes(int64_t bytes) { return bytes < 0 ? 0.0 : static_cast<double>(bytes) / 1024.0; }

int ClampPercent(int percent) { return std::clamp(percent, 0, 100); }

} // namespace qm
