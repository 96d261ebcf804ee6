// A skin's INI text from outside, read the way the skin build reads it:
// every reader, the colour lists and the caption-button rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "skin/skin_build_rules.h"
#include "skin/skin_colours.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qm::TQuickIni ini;
    ini.LoadFromBytes({data, size});
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    const qm::SkinColourTable colours = qm::ReadSkinColours(ini);
    const uint32_t text = colours.value[qm::ciButtonText];
    (void)qm::ReadColourList(ini, sections);
    (void)qm::ReadCustomColours(ini);
    for (const char* side : {"Left", "Right", "Top", "Bottom"}) (void)qm::ReadSideBorder(ini, side, text);
    (void)qm::ReadTitle(ini, text);
    (void)qm::ReadButtons(ini, text);
    (void)qm::ReadProgress(ini, text);
    (void)qm::ReadMenuBar(ini, text);
    for (const std::string& s : sections) {
        (void)qm::ReadGeneric(ini, s, text);
        (void)qm::ReadBordered(ini, s, "GlyphImage", text);
        (void)qm::ReadBoxLabel(ini, s, text);
    }
    for (auto& b : qm::ReadCaptionButtons(ini, sections, text)) {
        // Image sizes taken from the text itself, to reach every branch.
        const int w = b.sys.XCoord, h = b.sys.YCoord;
        (void)qm::SettleCaptionButtonFrame(b.fields, b.sys, w, h);
        (void)qm::CutMdiButton(w, static_cast<int>(static_cast<unsigned>(b.sys.Align) % 3));
        (void)qm::GlyphFramesOf(b.fields.Frame, w, h);
    }
    return 0;
}
