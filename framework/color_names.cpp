/*
 * Maps colour names to stored colour values and back, by a linear scan of one fixed table. The
 * first entry that matches wins, and names are compared exactly, with case counting. Both
 * functions return false and leave the output argument untouched when nothing matches. For
 * example, "clRed" gives 0x0000FF, and 0xFF000005 gives "clWindow".
 */
#include <cstdint>
#include <string>

#include "framework/description_io.h"

namespace qm {
namespace {

// One row of the name table: a published colour name and the value stored for it.
struct NamedColor {
    const char* name;
    int64_t value;
};

// Plain colours are 0x00BBGGRR; 0xFF0000nn is system colour nn.
constexpr NamedColor kColors[] = {
    {"clBlack", 0x000000},          {"clMaroon", 0x000080},       {"clGreen", 0x008000},
    {"clOlive", 0x008080},          {"clNavy", 0x800000},         {"clPurple", 0x800080},
    {"clTeal", 0x808000},           {"clGray", 0x808080},         {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},            {"clLime", 0x00FF00},         {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},           {"clFuchsia", 0xFF00FF},      {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},          {"clScrollBar", 0xFF000000},  {"clBackground", 0xFF000001},
    {"clActiveCaption", 0xFF000002}, {"clInactiveCaption", 0xFF000003}, {"clMenu", 0xFF000004},
    {"clWindow", 0xFF000005},       {"clWindowFrame", 0xFF000006}, {"clMenuText", 0xFF000007},
    {"clWindowText", 0xFF000008},   {"clCaptionText", 0xFF000009}, {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B}, {"clAppWorkSpace", 0xFF00000C}, {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E}, {"clBtnFace", 0xFF00000F},   {"clBtnShadow", 0xFF000010},
    {"clGrayText", 0xFF000011},     {"clBtnText", 0xFF000012},    {"clInactiveCaptionText", 0xFF000013},
    {"clBtnHighlight", 0xFF000014}, {"cl3DDkShadow", 0xFF000015}, {"cl3DLight", 0xFF000016},
    {"clInfoText", 0xFF000017},     {"clInfoBk", 0xFF000018},     {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
};

} // namespace

// Exact string comparison: "clred" finds nothing, and value keeps what it held before.
bool ColorFromName(const std::string& name, int64_t& value) {
    for (const NamedColor& c : kColors)
        if (name == c.name) {
            value = c.value;
            return true;
        }
    return false;
}

// A value that no name stands for, such as 0x123456, returns false; the caller then has to store
// the number itself.
bool ColorToName(int64_t value, std::string& name) {
    for (const NamedColor& c : kColors)
        if (value == c.value) {
            name = c.name;
            return true;
        }
    return false;
}

} // namespace qm
