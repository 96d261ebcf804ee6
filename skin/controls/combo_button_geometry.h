#pragma once
// The button column of a skinned combo box and the frame it shows. A combo
// box with WS_EX_LEFTSCROLLBAR has its button at the left; the painter then
// uses the mirrored copy of the button image.
#include "skin/paint/slice_geometry.h"

namespace qm {

struct ComboState {
    bool disabled = false;
    bool pressed = false;
    bool focused = false;
    bool hot = false;
};
// 3 disabled, 2 pressed, 4 focused or hot, else 1.
int ComboStateFrame(const ComboState& s);

// ComboButton Style 1: the column `columnWidth` (SM_CYVTHUMB) wide inside the
// control rect inset by 1, at the right edge or at the left.
SliceRect ComboFlatColumn(int width, int height, int columnWidth, bool leftSide);
// The button frame in that column: one frame wide, at most the image's
// height, centred in the column (offsets rounded toward zero).
SliceRect ComboFlatButton(const SliceRect& column, int frameWidth, int imageHeight);

// Other styles: the column SM_CXHSCROLL + 2 wide, 2 pixels in from the top,
// the bottom and the button's edge.
SliceRect ComboButtonColumn(int width, int height, int arrowWidth, bool leftSide);

// How the combo is drawn, by the ComboButton Style.
enum class ComboLook { Flat, Whole, Sunken };
ComboLook ComboLookOf(int buttonStyle);

// A mirrored copy of a strip holds its frames in reverse order: the frame of
// the copy that shows the picture of `frame` (1-based) of the original.
int MirroredFrame(int frame, int frameCount);

} // namespace qm
