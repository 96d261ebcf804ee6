/*
 * Tests FramePacer, which limits how often progress figures are displayed to once per 16 ms frame,
 * and always shows the newest figures. Each Arrived(now) answers with showNow, or with startTimer
 * and a delay reaching the frame's end, or with neither while a timer is already due. The caller
 * reports every display through Shown(tick), which clears Pending. Showings plays the caller's
 * part, with a timer that fires exactly on time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "upgrader/frame_pacer.h"

namespace qm {
namespace {

// Figures arriving at the given ticks, the display showing them as the pacer
// says (a timer firing exactly when asked): the ticks at which it showed.
std::vector<uint32_t> Showings(const std::vector<uint32_t>& arrivals) {
    // The timer's display is handled before the next arrival, so that arrival is judged against
    // the frame the timer opened. A timer still due after the last arrival counts as a display.
    FramePacer pacer;
    std::vector<uint32_t> shown;
    bool timer = false;
    uint32_t due = 0;
    for (uint32_t now : arrivals) {
        // The signed difference keeps the comparison right across tick wraparound. For example, 4
        // − 0 is non-negative after 0xFFFFFFF8 + 8 wraps to 0.
        if (timer && static_cast<int32_t>(now - due) >= 0) {
            pacer.Shown(due);
            shown.push_back(due);
            timer = false;
        }
        const PaceStep step = pacer.Arrived(now);
        if (step.showNow) {
            pacer.Shown(now);
            shown.push_back(now);
        } else if (step.startTimer) {
            // The pacer must never ask for a second timer while one is still due.
            EXPECT_FALSE(timer) << "a second timer while one is due";
            timer = true;
            due = now + step.delayMs;
        }
    }
    if (timer) shown.push_back(due);
    return shown;
}

TEST(FramePacer, ShowsAtMostOncePerFrameAndAlwaysTheLatestWithinAFrame) {
    struct Row {
        const char* context;
        std::vector<uint32_t> arrivals;
        std::vector<uint32_t> shown;
    };
    // Burst: 1000 shows, and 1001 starts a timer of 15 ms, due at 1016. The arrivals at 1002 and
    // 1010 ride on that timer. Stream: the timer at 16 fires before 20, and 20 opens a timer due
    // at 32. Wrap: 0xFFFFFFF8 asks for 8 ms, which is due at 0. Then 4 opens a timer due at 16.
    const Row rows[] = {
        {"the first figures show at once", {1000}, {1000}},
        {"slow figures each show at once", {1000, 1020, 1040}, {1000, 1020, 1040}},
        {"a burst inside one frame shows once more, at the frame's end", {1000, 1001, 1002, 1010}, {1000, 1016}},
        {"a steady stream shows once a frame", {0, 5, 10, 15, 20, 25, 30, 35, 40}, {0, 16, 32, 48}},
        {"exactly one frame later shows at once", {1000, 1016}, {1000, 1016}},
        {"ticks that wrap", {0xFFFFFFF0u, 0xFFFFFFF8u, 4}, {0xFFFFFFF0u, 0, 16}},
    };
    for (const Row& r : rows) EXPECT_EQ(Showings(r.arrivals), r.shown) << r.context;
}

TEST(FramePacer, PendingUntilShown) {
    FramePacer pacer;
    EXPECT_TRUE(pacer.Arrived(100).showNow);
    pacer.Shown(100);
    EXPECT_FALSE(pacer.Pending());
    const PaceStep step = pacer.Arrived(104);
    EXPECT_TRUE(step.startTimer);
    // The delay is 12, which is 100 + 16 − 104: the time left in the frame that the display at 100
    // opened.
    EXPECT_EQ(step.delayMs, 12u);
    EXPECT_TRUE(pacer.Pending());
    const PaceStep again = pacer.Arrived(105);
    EXPECT_FALSE(again.showNow);
    EXPECT_FALSE(again.startTimer) << "the timer that is due shows these too";
    // A flush (the next file starts) shows them before the timer does.
    pacer.Shown(106);
    EXPECT_FALSE(pacer.Pending());
}

} // namespace
} // namespace qm
