#pragma once
// The skinned media player's buttons: which [Buttons] frame each shows, and
// the name of its glyph picture.
#include <string>
#include <string_view>

namespace qm {

struct MediaButtonFacts {
    bool pressed = false;  // held down by the mouse
    bool hot = false;      // under the mouse
    bool enabled = true;   // in "EnabledButtons" and the player enabled
};

// Disabled 3, pressed 2, hot 4, else 1.
int MediaButtonFrame(const MediaButtonFacts& f);

// How a button's glyph looks: "disabled" when not enabled, "colored" when
// in "ColoredButtons", else "plain".
std::string_view MediaGlyphLook(bool enabled, bool colored);

// The glyph's picture name: the button's set-member name without its "bt"
// prefix and the look, joined by "%s_%s", upper case ("PLAY_COLORED").
std::string MediaGlyphName(std::string_view buttonName, std::string_view look);

} // namespace qm
