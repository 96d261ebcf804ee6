#pragma once
// How a media player shares its width among its shown buttons: equal
// widths in button order, the last one taking what the division leaves.
// The player and the skins that paint it share this one rule.
namespace qm {

constexpr int kMediaButtonCount = 9;

struct MediaButtonSpan {
    int left = 0, right = 0;  // right <= left: the button is not shown
    friend bool operator==(const MediaButtonSpan&, const MediaButtonSpan&) = default;
};

constexpr MediaButtonSpan MediaButtonSpanOf(unsigned visible, int button, int width) {
    if (button < 0 || button >= kMediaButtonCount || !(visible & (1u << button))) return {};
    int shown = 0, before = 0;
    for (int b = 0; b < kMediaButtonCount; ++b)
        if (visible & (1u << b)) {
            if (b < button) ++before;
            ++shown;
        }
    const int w = width / shown;
    return {before * w, before + 1 == shown ? width : (before + 1) * w};
}

} // namespace qm
