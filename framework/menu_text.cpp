/*
 * Converts shortcut values to and from texts such as "Ctrl+Shift+F6" and reads the "&" access-key
 * marks in captions. ShortCutToText names the low byte with KeyToText and prefixes Ctrl, Shift and
 * Alt in that fixed order. TextToShortCut strips those prefixes in any order and letter case, then
 * searches every key code for a name matching what remains. The caption helpers scan for "&" and
 * treat "&&" as a literal ampersand.
 */
#include "framework/menu_text.h"

#include <cctype>
#include <cstdio>

namespace qm {
namespace {

struct KeyName {
    uint16_t key;
    const char* name;
};

// Virtual-key codes named in shortcut texts (letters and digits are themselves).
const KeyName kKeyNames[] = {
    {0x08, "BkSp"}, {0x09, "Tab"},   {0x0D, "Enter"}, {0x1B, "Esc"},   {0x20, "Space"},  {0x21, "PgUp"},
    {0x22, "PgDn"}, {0x23, "End"},   {0x24, "Home"},  {0x25, "Left"},  {0x26, "Up"},     {0x27, "Right"},
    {0x28, "Down"}, {0x2D, "Ins"},   {0x2E, "Del"},
};

std::string KeyToText(uint16_t key) {
    // Virtual-key codes for digits and letters equal their upper-case ASCII codes.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    // 0x70 is F1, so 0x75 gives "F6" and 0x87 gives "F24".
    if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x70 + 1);  // F1..F24
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    return {};
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct ShiftName {
    TShortCut bit;
    const char* prefix;
};
const ShiftName kShiftNames[] = {{scCtrl, "Ctrl+"}, {scShift, "Shift+"}, {scAlt, "Alt+"}};

} // namespace

std::string ShortCutToText(TShortCut shortCut) {
    const std::string key = KeyToText(shortCut & 0xFF);
    // An unnamed key gives an empty text even when shift bits are set.
    if (key.empty()) return {};
    std::string text;
    for (const ShiftName& s : kShiftNames)
        if (shortCut & s.bit) text += s.prefix;
    return text + key;
}

TShortCut TextToShortCut(const std::string& text) {
    TShortCut shift = 0;
    std::string rest = text;
    // Passes repeat until one removes no prefix, so "shift+ctrl+x" also parses. A repeated prefix
    // only sets the same bit again.
    for (bool found = true; found;) {
        found = false;
        for (const ShiftName& s : kShiftNames) {
            const std::string prefix = s.prefix;
            // A prefix is never stripped when nothing would remain after it. "Ctrl+" alone
            // therefore matches no key name and gives scNone.
            if (rest.size() > prefix.size() && EqualsNoCase(rest.substr(0, prefix.size()), prefix)) {
                shift |= s.bit;
                rest = rest.substr(prefix.size());
                found = true;
            }
        }
    }
    // Tries codes 1 to 254 in order and takes the first whose name matches, so "f6" gives 0x75.
    for (uint16_t key = 1; key < 0xFF; ++key) {
        const std::string name = KeyToText(key);
        if (!name.empty() && EqualsNoCase(name, rest)) return ShortCut(key, shift);
    }
    return scNone;
}

bool IsLineCaption(const std::string& caption) { return caption == "-"; }

std::string StripHotkey(const std::string& caption) {
    std::string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            shown += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            shown += '&';
            ++i;
        }
    }
    return shown;
}

char HotkeyOf(const std::string& caption) {
    // Stopping one character short means a trailing "&" names no key.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

bool SameHotkey(char a, char b) {
    // 0 never matches, not even another 0.
    return a != 0 && std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

} // namespace qm
