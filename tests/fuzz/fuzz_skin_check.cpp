// A skin from outside through the checker: its definition text and one
// bitmap file, both taken from the input. Every image key of the text below
// names the bitmap, so the bitmap's header and pixels are read for every
// kind of strip; the input's own text may name it too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "skin/bmp_pixels.h"
#include "skin/skin_check.h"

namespace {
const char kNamesTheBitmap[] =
    "[Personality]\nLeft=x.bmp\nTop=x.bmp\nTopFrame=3\nTextBack=x.bmp\nmenuBar=x.bmp\n"
    "[Buttons]\nBitmap=x.bmp\nCheckButton=x.bmp\nTrans=1\n[Tabs]\nImage=x.bmp\nBorder=x.bmp\n"
    "[ButtonClose]\nButtonImage=x.bmp\nAction=0\n[MDICONTROLS]\nImage=x.bmp\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first zero byte, if any, ends the text part; the rest is the bitmap.
    size_t cut = 0;
    while (cut < size && data[cut] != 0) cut++;
    std::vector<uint8_t> ini(kNamesTheBitmap, kNamesTheBitmap + sizeof(kNamesTheBitmap) - 1);
    ini.insert(ini.end(), data, data + cut);
    const std::vector<uint8_t> bmp(data + (cut < size ? cut + 1 : size), data + size);
    const auto parsed = qm::BmpPixels::Parse(bmp);
    if (parsed) {
        for (int y : {0, parsed->Height() - 1}) {
            for (int x : {0, parsed->Width() - 1}) (void)parsed->Pixel(x, y);
        }
    }
    const std::vector<qm::SkinEntryBytes> entries = {{"x.ini", ini}, {"x.bmp", bmp}};
    for (const qm::SkinFinding& f : qm::CheckSkin(entries)) (void)qm::FindingLine(f);
    return 0;
}
