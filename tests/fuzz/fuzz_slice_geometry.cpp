// Skin values from outside (image sizes, margins, frame counts and numbers,
// pixels): the slice plans must stay inside frame and target whatever they
// are, and the region runs inside the image.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "skin/paint/region_runs.h"
#include "skin/paint/slice_geometry.h"

namespace {

// Hands out fuzz bytes as bounded integers, two bytes per call, high byte first; once the data
// runs out the missing bytes count as zero, so an exhausted input still yields values in range.
class Input {
public:
    Input(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    int Int(int lo, int hi) {
        uint16_t v = 0;
        for (int i = 0; i < 2; i++) v = static_cast<uint16_t>(v << 8 | (pos_ < n_ ? d_[pos_++] : 0));
        // Maps the 16-bit value into lo..hi by remainder. For Int(-5, 400) the span is 406; bytes
        // 0x01 0x9A give 410, 410 % 406 = 4, so the result is -1. Needs hi >= lo.
        return lo + static_cast<int>(v % static_cast<unsigned>(hi - lo + 1));
    }
    // Gives the unread tail and its length without moving the read position.
    const uint8_t* Rest(size_t& n) const {
        n = n_ - pos_;
        return d_ + pos_;
    }

private:
    const uint8_t* d_;
    size_t n_;
    size_t pos_ = 0;
};

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Every copy must be non-empty on both sides, with its source inside the frame rect; the
// destination is checked against the target only when one is given.
void CheckPlan(const std::vector<qm::SliceCopy>& plan, const qm::SliceRect& frame, const qm::SliceRect* target) {
    for (const qm::SliceCopy& c : plan) {
        Check(!c.src.IsEmpty() && !c.dst.IsEmpty());
        Check(c.src.left >= frame.left && c.src.top >= frame.top && c.src.right <= frame.right &&
              c.src.bottom <= frame.bottom);
        if (target) {
            Check(c.dst.left >= target->left && c.dst.top >= target->top && c.dst.right <= target->right &&
                  c.dst.bottom <= target->bottom);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const qm::SkinStrip strip{in.Int(-5, 400), in.Int(-5, 400), in.Int(-3, 30), in.Int(0, 1) == 1};
    const qm::SliceMargins m{in.Int(-50, 300), in.Int(-50, 300), in.Int(-50, 300), in.Int(-50, 300)};
    const int frame = in.Int(-3, 40);
    const int w = in.Int(-10, 300);
    const int h = in.Int(-10, 300);
    // Built from a fuzzed strip and frame number, either of which may be negative or out of range,
    // and used as the source bound for each strip-based plan.
    const qm::SliceRect frameRect = qm::StripFrameRect(strip, frame);
    const qm::SliceRect target{0, 0, w, h};
    CheckPlan(qm::PlanNineSlice(w, h, strip, m, in.Int(0, 1) == 1, frame), frameRect, &target);

    const qm::SliceRect placed{in.Int(-100, 100), in.Int(-100, 100), in.Int(-100, 400), in.Int(-100, 400)};
    CheckPlan(qm::PlanHorzSliced(placed, strip, frame, m.left, m.right), frameRect, &placed);
    CheckPlan(qm::PlanTwoCapStretch(placed, strip, frame, m.left, m.right), frameRect, &placed);
    CheckPlan(qm::PlanStripFrame(placed, strip, frame), frameRect, &placed);
    // A null target bounds only the source side of the centred glyph plan.
    CheckPlan(qm::PlanCenteredGlyph(placed, strip, frame), frameRect, nullptr);
    const qm::SliceRect tileSource{0, 0, in.Int(0, 40), in.Int(0, 40)};
    // Tiled plans are bounded by tileSource, which may be zero wide or zero high.
    CheckPlan(qm::PlanTiled(placed, tileSource), tileSource, &placed);

    // Whatever bytes are left are pixels of a small image.
    const int iw = in.Int(1, 64);
    size_t n = 0;
    const uint8_t* rest = in.Rest(n);
    // n / 4 drops one to three trailing bytes; memcpy is used because the tail need not be aligned
    // for uint32_t. For example, 103 leftover bytes give 25 pixels.
    std::vector<uint32_t> px(n / 4);
    if (!px.empty()) std::memcpy(px.data(), rest, px.size() * 4);
    // Only whole rows count: 25 pixels with iw 8 give ih 3 and leave one pixel unused.
    const int ih = static_cast<int>(px.size() / static_cast<size_t>(iw));
    const qm::RegionRuns runs =
        qm::CollectOpaqueRuns({px.data(), iw, ih, static_cast<size_t>(iw)}, 0, 0, {1, 1, 1}, 0xFF00FF);
    // Each batch must be non-empty and no larger than kRegionBatch, and every run must lie inside
    // the iw by ih image.
    for (const qm::RegionBatch& b : runs.batches) {
        Check(!b.rects.empty() && b.rects.size() <= qm::kRegionBatch);
        for (const qm::SliceRect& r : b.rects) Check(r.left >= 0 && r.right <= iw && r.top >= 0 && r.bottom <= ih);
    }
    return 0;
}
