/*
 * Maps a media player button's state to its frame number and builds its glyph picture name from
 * the button name and its look.
 */
#include "skin/controls/media_player_rules.h"

#include <cstdio>

#include "base/strings.h"

namespace qm {

int MediaButtonFrame(const MediaButtonFacts& f) {
    if (!f.enabled) return 3;
    if (f.pressed) return 2;
    if (f.hot) return 4;
    return 1;
}

std::string_view MediaGlyphLook(bool enabled, bool colored) {
    if (!enabled) return "disabled";
    return colored ? "colored" : "plain";
}

std::string MediaGlyphName(std::string_view buttonName, std::string_view look) {
    std::string button(buttonName);
    // The prefix is dropped only when something follows it, so a name of just "bt" stays as it is.
    if (button.size() > 2 && (button[0] == 'b' || button[0] == 'B') && (button[1] == 't' || button[1] == 'T'))
        button.erase(0, 2);
    const std::string lookText(look);
    // Names come from the set's own member names: short, but bounded anyway.
    char name[64];
    // snprintf cuts off any name longer than 63 characters instead of overrunning the buffer.
    std::snprintf(name, sizeof name, "%s_%s", button.c_str(), lookText.c_str());
    return UpperCase(name);
}

} // namespace qm
