// The skinned media player's button frames, glyph looks and glyph names,
// and how the player shares its width among its buttons.
#include <gtest/gtest.h>

#include "framework/media_player_layout.h"
#include "skin/controls/media_player_rules.h"

namespace qm {
namespace {

// MediaButtonFacts' fields, as the rows set them, are pressed, hot and enabled. Normal is frame 1,
// pressed 2, disabled 3 and hot 4. Not enabled outranks pressed, which outranks hot.
TEST(MediaPlayerRules, ButtonFrames) {
    struct Row {
        const char* context;
        MediaButtonFacts facts;
        int expected;
    } const rows[] = {
        {"normal", {false, false, true}, 1},
        {"pressed", {true, false, true}, 2},
        {"hot", {false, true, true}, 4},
        {"pressed wins over hot", {true, true, true}, 2},
        {"disabled wins over everything", {true, true, false}, 3},
    };
    for (const Row& r : rows) EXPECT_EQ(MediaButtonFrame(r.facts), r.expected) << r.context;
}

// MediaGlyphName drops a leading "bt" in any case and upper-cases the rest. It then adds _COLORED,
// _PLAIN or _DISABLED by the look, and a disabled look wins over colour. A bare "bt" is kept as
// "BT", and a name without the prefix is just upper-cased.
TEST(MediaPlayerRules, GlyphNames) {
    struct Row {
        const char* button;
        bool enabled, colored;
        const char* expected;
    } const rows[] = {
        {"btPlay", true, true, "PLAY_COLORED"},
        {"btPlay", true, false, "PLAY_PLAIN"},
        {"btPlay", false, true, "PLAY_DISABLED"},
        {"btEject", false, false, "EJECT_DISABLED"},
        {"BTRecord", true, true, "RECORD_COLORED"},
        {"bt", true, true, "BT_COLORED"},
        {"Pause", true, false, "PAUSE_PLAIN"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MediaGlyphName(r.button, MediaGlyphLook(r.enabled, r.colored)), r.expected) << r.button;
}

// The visible mask has one bit per button. Its width is shared evenly among the shown buttons, and
// the last shown one takes the remainder. With 9 shown across 185, each gets 20 and the last spans
// 160..185. Mask 0x5 shows buttons 0 and 2, so button 2 is second of two: 50..100. A hidden
// button, no shown buttons, or index 9 gives an empty span.
TEST(MediaPlayerRules, ButtonSpans) {
    constexpr unsigned kAll = (1u << kMediaButtonCount) - 1;
    struct Row {
        const char* context;
        unsigned visible;
        int button, width;
        MediaButtonSpan expected;
    } const rows[] = {
        {"first of nine", kAll, 0, 180, {0, 20}},
        {"fifth of nine", kAll, 4, 180, {80, 100}},
        {"the last takes the rest", kAll, 8, 185, {160, 185}},
        {"a hidden button", kAll & ~1u, 0, 180, {}},
        {"second shown of two", 0x5, 2, 100, {50, 100}},
        {"none shown", 0, 3, 100, {}},
        {"out of range", kAll, 9, 100, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(MediaButtonSpanOf(r.visible, r.button, r.width), r.expected) << r.context;
}

} // namespace
} // namespace qm
