#pragma once
// Which frame of the skin's check and radio strips a button shows, and the
// group box's frame line: rules that need no window.
#include <optional>
#include <string>

namespace qm {

// What a check box's frame depends on. The property values are those of the
// control object; none where the control has no such property.
struct CheckBoxFacts {
    bool checked = false;        // BM_GETSTATE has BST_CHECKED
    bool indeterminate = false;  // BM_GETSTATE has BST_INDETERMINATE
    bool disabled = false;       // WS_DISABLED
    std::optional<std::string> state;    // the "State" property's value name
    std::optional<std::string> checkedProperty;  // "Checked" as text
    bool hasDataField = false;
    int rememberedCheck = 0;     // last BM_SETCHECK wParam + 1; 0: none
    bool hasDataBinding = false;
    int frameCount = 4;          // frames of the check strip
};

// 1 unchecked, 2 checked, 3 and 4 their disabled looks, 4 also indeterminate;
// a 12-frame strip has its own places for them (5 checked, 4 disabled,
// 8 disabled checked, 9 indeterminate, 12 indeterminate and disabled).
// A number the strip does not have shows its last frame.
int CheckBoxFrame(const CheckBoxFacts& f);

struct RadioButtonFacts {
    bool checked = false;  // BM_GETCHECK is BST_CHECKED
    bool disabled = false;
    std::optional<std::string> checkedProperty;
    int frameCount = 4;
};
// 1 unchecked, 2 checked, +2 disabled; an 8-frame strip moves 2 to 5, 3 to 4, 4 to 8.
int RadioButtonFrame(const RadioButtonFacts& f);

// The y of a group box's frame line for a font whose "0" is textHeight high.
constexpr int GroupBoxFrameTop(int textHeight) { return textHeight / 2 - 1; }

} // namespace qm
