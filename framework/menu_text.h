#pragma once
// The texts of menu items: shortcut keys and their names, and the "&" that
// marks an item's access key. Pure, so the menu painters and the tests share
// one rule.
#include <cstdint>
#include <string>

namespace qm {

// A key with its shift state in one value: the virtual-key code in the low
// byte, the shift keys in the high bits; 0 means none.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

constexpr TShortCut ShortCut(uint16_t key, TShortCut shift) { return static_cast<TShortCut>((key & 0xFF) | shift); }

// "Ctrl+N", "Shift+Del", "Alt+F4", "Ctrl+Shift+F6"; empty for none or an unnamed key.
std::string ShortCutToText(TShortCut shortCut);
// The reverse of ShortCutToText, letter case ignored; scNone for a text it does not name.
TShortCut TextToShortCut(const std::string& text);

// A caption of "-" is a separator line.
bool IsLineCaption(const std::string& caption);
// The caption as shown: "&&" becomes "&", a single "&" disappears.
std::string StripHotkey(const std::string& caption);
// The access key of a caption, lower-cased ASCII: the character after the
// first single "&"; 0 when there is none.
char HotkeyOf(const std::string& caption);
// Whether two access-key characters are the same key (letter case ignored).
bool SameHotkey(char a, char b);

} // namespace qm
