#pragma once
// Paces a progress display that new figures reach faster than a screen can
// show them (one per block of a download): at most one showing per display
// frame, and the latest figures always shown within one frame of their
// arrival. Times are millisecond ticks that may wrap.
#include <cstdint>

namespace qm {

// What to do with figures that just arrived.
struct PaceStep {
    bool showNow = false;     // show them now (then call Shown)
    bool startTimer = false;  // show the latest after delayMs (then call Shown)
    uint32_t delayMs = 0;
};

class FramePacer {
public:
    static constexpr uint32_t kFrameMs = 16;  // one frame of a 60 Hz display

    PaceStep Arrived(uint32_t now);
    // The display now shows the latest figures.
    void Shown(uint32_t now);
    // Figures wait for their showing.
    bool Pending() const { return pending_; }

private:
    bool everShown_ = false;
    bool pending_ = false;
    uint32_t lastShown_ = 0;
};

} // namespace qm
