/*
 * Reads the skin's colours from its INI text. Every read goes through ReadColourTriple, which
 * spells out the default as text only when the INI logs reads, then parses a given value as a
 * triple. ReadSkinColours walks kColourKeys in order, so Menubar can take the ButtonFace value
 * already stored in the table. ColourText turns a colour back into words for logs and findings.
 */
#include "skin/skin_colours.h"

#include "base/strings.h"
#include "skin/skin_build_rules.h"

namespace qm {

namespace {
struct ColourKey {
    const char* key;
    int index;
    int systemDefault;  // -1: the ButtonFace just read
};

// The order in which the build reads them; Menubar needs ButtonFace first.
constexpr ColourKey kColourKeys[] = {
    {"WindowText", ciWindowText, sys_colour::WindowText},
    {"ButtonFace", ciButtonFace, sys_colour::BtnFace},
    {"Scrollbar", ciScrollbar, sys_colour::Scrollbar},
    {"HilightText", ciHilightText, sys_colour::HighlightText},
    {"Hilight", ciHilight, sys_colour::Highlight},
    {"Menubar", ciMenubar, -1},
    {"Menu", ciMenu, sys_colour::Menu},
    {"MenuText", ciMenuText, sys_colour::MenuText},
    {"ButtonText", ciButtonText, sys_colour::BtnText},
    {"ButtonHilight", ciButtonHilight, sys_colour::BtnHighlight},
    {"Buttonlight", ciButtonlight, sys_colour::BtnHighlight},
    {"ButtonShadow", ciButtonShadow, sys_colour::BtnShadow},
    {"ButtonDkShadow", ciButtonDkShadow, sys_colour::DkShadow3D},
    {"MenuBarText", ciMenuBarText, sys_colour::MenuText},
    {"TitleTextActive", ciTitleTextActive, sys_colour::CaptionText},
    {"TitleTextNoActive", ciTitleTextNoActive, sys_colour::InactiveCaptionText},
};
// Maps a system colour index to its name; any index not listed gives "?".
const char* SystemColourName(int index) {
    switch (index) {
    case sys_colour::Scrollbar: return "Scrollbar";
    case sys_colour::Menu: return "Menu";
    case sys_colour::MenuText: return "MenuText";
    case sys_colour::WindowText: return "WindowText";
    case sys_colour::CaptionText: return "CaptionText";
    case sys_colour::Highlight: return "Highlight";
    case sys_colour::HighlightText: return "HighlightText";
    case sys_colour::BtnFace: return "BtnFace";
    case sys_colour::BtnShadow: return "BtnShadow";
    case sys_colour::BtnText: return "BtnText";
    case sys_colour::InactiveCaptionText: return "InactiveCaptionText";
    case sys_colour::BtnHighlight: return "BtnHighlight";
    case sys_colour::DkShadow3D: return "3DDkShadow";
    }
    return "?";
}
} // namespace

std::string ColourText(uint32_t colour) {
    // A top byte of all ones marks a system colour whose index is in the low byte. For example,
    // SystemColour(15) is 0xFF00000F, which reads "the system's BtnFace colour".
    if ((colour & 0xFF000000u) == 0xFF000000u) {
        return std::string("the system's ") + SystemColourName(static_cast<int>(colour & 0xFF)) + " colour";
    }
    // Otherwise the bytes from low to high are red, green and blue: 0x00BFB4B2 gives "178 180
    // 191".
    return std::to_string(colour & 0xFF) + " " + std::to_string((colour >> 8) & 0xFF) + " " +
           std::to_string((colour >> 16) & 0xFF);
}

uint32_t ReadColourTriple(const TQuickIni& ini, const std::string& section, const std::string& key, uint32_t def,
                          bool* given) {
    // The default's text is made only for a log: the build reads hundreds of colours.
    const std::string text = ini.ReadStringOr(section, key, ini.LogsReads() ? ColourText(def) : std::string());
    // An empty text takes def and leaves given false.
    if (given) *given = !text.empty();
    return text.empty() ? def : ParseColourTriple(text);
}

SkinColourTable ReadSkinColours(const TQuickIni& ini) {
    SkinColourTable table;
    for (const ColourKey& k : kColourKeys) {
        // The -1 entry takes the ButtonFace value stored earlier in this same loop, so Menubar
        // must stay after ButtonFace in kColourKeys.
        const uint32_t def = k.systemDefault < 0 ? table.value[ciButtonFace] : SystemColour(k.systemDefault);
        bool given = false;
        table.value[k.index] = ReadColourTriple(ini, "Colours", k.key, def, &given);
        table.given[k.index] = given;
    }
    return table;
}

std::array<uint32_t, 10> ReadCustomColours(const TQuickIni& ini) {
    std::array<uint32_t, 10> colours{};
    for (int i = 0; i < 10; ++i) {
        // Keys Color0 to Color9, each white (0xFFFFFF) when absent.
        colours[static_cast<size_t>(i)] = ReadColourTriple(ini, "Customcolors", "Color" + std::to_string(i), 0xFFFFFF);
    }
    return colours;
}

std::vector<uint32_t> ReadColourList(const TQuickIni& ini, const std::vector<std::string>& sections) {
    std::vector<uint32_t> list;
    for (const std::string& section : sections) {
        const std::string upper = UpperCase(section);
        // rfind at position 0 is a prefix test, so "Colour1" qualifies while "Colours" itself is
        // left out.
        if (upper.rfind("COLOUR", 0) != 0 || upper == "COLOURS") continue;
        // Each section's key "color" defaults to the system WindowText colour.
        list.push_back(ReadColourTriple(ini, section, "color", SystemColour(sys_colour::WindowText)));
    }
    return list;
}

} // namespace qm
