/*
 * Computes the rectangles and frame numbers the painter of a skinned combo box's button uses, in
 * control-relative coordinates. It covers the flat-style column and its centred button, the inset
 * column of the other styles, the look for each style, and frame mirroring for left-side buttons.
 */
#include "skin/controls/combo_button_geometry.h"

#include <algorithm>

#include "skin/controls/control_scale.h"

namespace qm {

int ComboStateFrame(const ComboState& s) {
    if (s.disabled) return 3;
    if (s.pressed) return 2;
    if (s.focused || s.hot) return 4;
    return 1;
}

SliceRect ComboFlatColumn(int width, int height, int columnWidth, bool leftSide) {
    const SliceRect inner{1, 1, width - 1, height - 1};
    if (inner.IsEmpty()) return {};
    const int w = std::min(columnWidth, inner.Width());
    return leftSide ? SliceRect{inner.left, inner.top, inner.left + w, inner.bottom}
                    : SliceRect{inner.right - w, inner.top, inner.right, inner.bottom};
}

SliceRect ComboFlatButton(const SliceRect& column, int frameWidth, int imageHeight) {
    if (column.IsEmpty() || frameWidth <= 0 || imageHeight <= 0) return {};
    const int h = std::min(imageHeight, column.Height());
    const int left = column.left + CentreOffset(column.Width(), frameWidth);
    const int top = column.top + CentreOffset(column.Height(), h);
    return {left, top, left + frameWidth, top + h};
}

SliceRect ComboButtonColumn(int width, int height, int arrowWidth, bool leftSide) {
    const int w = arrowWidth + 2;
    // The column is arrowWidth + 2 wide plus 2-pixel insets on both sides, so a control narrower
    // than arrowWidth + 6 or lower than 4 gets an empty rect.
    if (width < w + 4 || height < 4) return {};
    return leftSide ? SliceRect{2, 2, 2 + w, height - 2} : SliceRect{width - 2 - w, 2, width - 2, height - 2};
}

ComboLook ComboLookOf(int buttonStyle) {
    if (buttonStyle == 1) return ComboLook::Flat;
    if (buttonStyle == 2) return ComboLook::Whole;
    return ComboLook::Sunken;
}

int MirroredFrame(int frame, int frameCount) {
    if (frameCount <= 1) return 1;
    // Reverses the order: in a 4-frame strip, frame 1 is frame 4 of the copy and frame 3 is frame
    // 2; a frame outside 1..frameCount is clamped first.
    return frameCount + 1 - std::clamp(frame, 1, frameCount);
}

} // namespace qm
