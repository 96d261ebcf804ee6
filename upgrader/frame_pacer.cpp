#include "upgrader/frame_pacer.h"

namespace qm {

PaceStep FramePacer::Arrived(uint32_t now) {
    PaceStep step;
    // A showing is already due: it will show these figures, the latest.
    if (pending_) return step;
    const uint32_t since = now - lastShown_;
    if (!everShown_ || since >= kFrameMs) {
        step.showNow = true;
        return step;
    }
    pending_ = true;
    step.startTimer = true;
    step.delayMs = kFrameMs - since;
    return step;
}

void FramePacer::Shown(uint32_t now) {
    everShown_ = true;
    pending_ = false;
    lastShown_ = now;
}

} // namespace qm
