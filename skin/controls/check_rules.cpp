/*
 * Works out which 1-based frame of the skin's check or radio strip a button shows. Each rule
 * starts from the window's check state and lets control properties, a remembered check and a data
 * binding override it in turn. It then applies the disabled and indeterminate looks, a remap for
 * 12- or 8-frame strips, and a clamp into the strip.
 */
#include "skin/controls/check_rules.h"

#include "base/strings.h"

namespace qm {

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

int InStrip(int frame, int frameCount) {
    // A strip with no frames still yields frame 1; a number past the strip's end becomes its last
    // frame.
    if (frameCount < 1) return 1;
    return frame > frameCount ? frameCount : frame;
}

int Remap12(int frame) {
    switch (frame) {
    case 2: return 5;
    case 3: return 4;
    case 4: return 8;
    default: return frame;
    }
}

} // namespace

int CheckBoxFrame(const CheckBoxFacts& f) {
    int frame = f.checked ? 2 : 1;
    if (f.state) {
        const std::string state = LowerCase(*f.state);
        if (Contains(state, "uncheck")) frame = 1;
        else if (Contains(state, "check")) frame = 2;
        else if (Contains(state, "gray")) frame = 4;
    } else if (f.checkedProperty) {
        // An unchecked "Checked" property means unchecked (1), not the
        // disabled look a literal reading of the rule would give.
        frame = LowerCase(*f.checkedProperty) == "true" ? 2 : 1;
    }
    // rememberedCheck is the last BM_SETCHECK wParam + 1, so BST_UNCHECKED gives 1, BST_CHECKED
    // gives 2 and BST_INDETERMINATE (2) gives 3, which maps to frame 4.
    if (f.hasDataField && f.rememberedCheck > 0) frame = f.rememberedCheck == 3 ? 4 : f.rememberedCheck;
    if (f.hasDataBinding) frame = 1;
    // Disabled adds 2 after every override: checked 2 becomes 4, which a 12-frame strip then
    // remaps to 8; indeterminate replaces whatever came before.
    if (f.disabled) frame += 2;
    if (f.indeterminate) frame = 4;
    if (f.frameCount == 12) {
        if (f.indeterminate) frame = f.disabled ? 12 : 9;
        else frame = Remap12(frame);
    }
    return InStrip(frame, f.frameCount);
}

int RadioButtonFrame(const RadioButtonFacts& f) {
    int frame = f.checked ? 2 : 1;
    if (f.checkedProperty) frame = LowerCase(*f.checkedProperty) == "true" ? 2 : 1;
    if (f.disabled) frame += 2;
    if (f.frameCount == 8) frame = Remap12(frame);
    return InStrip(frame, f.frameCount);
}

} // namespace qm
