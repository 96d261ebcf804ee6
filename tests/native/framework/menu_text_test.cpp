/*
 * Checks the menu text helpers: shortcut values become text such as "Ctrl+Shift+F6" and are read
 * back, captions lose their ampersand access-key marks, and a lone "-" caption marks a separator
 * line. ShortCut joins a key code with shift flags, and the shift names are written in a fixed
 * order with Ctrl before Shift. Access keys are compared without regard to case, and the absence
 * of one matches nothing.
 */
#include <gtest/gtest.h>

#include "framework/menu_text.h"

namespace qm {
namespace {

TEST(MenuText, ShortCutTexts) {
    struct Row { const char* context; TShortCut shortCut; std::string text; };
    const Row rows[] = {
        {"letter with Ctrl", ShortCut('N', scCtrl), "Ctrl+N"},
        {"function key with Alt", ShortCut(0x73, scAlt), "Alt+F4"},
        {"two shift keys in a fixed order", ShortCut(0x75, scShift | scCtrl), "Ctrl+Shift+F6"},
        {"named key", ShortCut(0x2E, scShift), "Shift+Del"},
        {"key alone", ShortCut(0x70, 0), "F1"},
        {"digit", ShortCut('1', scCtrl), "Ctrl+1"},
        {"none", scNone, ""},
        {"a key without a name", ShortCut(0xBA, scCtrl), ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ShortCutToText(r.shortCut), r.text) << r.context;
        // Only non-empty texts are read back; a key without a name writes the empty string.
        if (!r.text.empty()) {
            EXPECT_EQ(TextToShortCut(r.text), r.shortCut) << r.context << " (read back)";
        }
    }
}

TEST(MenuText, TextToShortCutIgnoresCaseAndRefusesUnknownNames) {
    struct Row { const char* context; std::string text; TShortCut shortCut; };
    const Row rows[] = {
        {"lower case", "ctrl+shift+a", ShortCut('A', scCtrl | scShift)},
        {"upper case", "ALT+F4", ShortCut(0x73, scAlt)},
        {"unknown key", "Ctrl+Banana", scNone},
        {"shift key alone", "Ctrl+", scNone},
        {"empty", "", scNone},
    };
    for (const Row& r : rows) EXPECT_EQ(TextToShortCut(r.text), r.shortCut) << r.context;
}

TEST(MenuText, CaptionsAndAccessKeys) {
    struct Row { const char* context; std::string caption; std::string shown; char hotkey; };
    // The character after the first single ampersand is the access key, lowered; a doubled
    // ampersand shows as one and marks nothing, and so does a trailing ampersand.
    const Row rows[] = {
        {"access key first", "&File", "File", 'f'},
        {"access key inside", "E&xit", "Exit", 'x'},
        {"doubled ampersand is a character", "Fish && &Chips", "Fish & Chips", 'c'},
        {"only doubled ampersands", "A&&B", "A&B", 0},
        {"no access key", "Plain", "Plain", 0},
        {"trailing ampersand", "End&", "End", 0},
        {"only an ampersand", "&", "", 0},
        {"empty", "", "", 0},
        {"upper-case key is lowered", "&Window", "Window", 'w'},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(StripHotkey(r.caption), r.shown) << r.context;
        EXPECT_EQ(HotkeyOf(r.caption), r.hotkey) << r.context;
    }
}

TEST(MenuText, LinesAndKeyComparison) {
    EXPECT_TRUE(IsLineCaption("-"));
    EXPECT_FALSE(IsLineCaption("--"));
    EXPECT_FALSE(IsLineCaption(""));
    EXPECT_TRUE(SameHotkey('f', 'F'));
    EXPECT_FALSE(SameHotkey('f', 'g'));
    EXPECT_FALSE(SameHotkey(0, 0)) << "no access key matches nothing";
}

} // namespace
} // namespace qm
