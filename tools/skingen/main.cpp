// skingen: draws the LunaMetallic skin and writes its source files.
//
//   skingen <out-folder> [<preview-folder>]
//
// Writes the 34 bitmaps, luna-metallic.ini and entries.txt (the archive order
// for skinpack) into <out-folder>; with a preview folder also
// contact-sheet.png and window-preview.png.
#include <filesystem>
#include <iostream>

#include "art.h"
#include "image_files.h"

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, while a missing drawing or a failed write exits with 1.
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: skingen <out-folder> [<preview-folder>]\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = argv[1];
    // This std::filesystem overload throws filesystem_error if the folder cannot be made.
    fs::create_directories(out);

    // All four painters fill one name-keyed ArtSet, and they must all run before the loop below
    // looks up names.
    skingen::ArtSet art;
    skingen::DrawFrameArt(art);
    skingen::DrawControlArt(art);
    skingen::DrawScrollArt(art);
    skingen::DrawMenuArt(art);

    std::string entries = "# Archive order of LunaMetallic.skin (skinpack pack <folder> entries.txt <out>)\n";
    // EntryOrder drives both the files written and the lines of entries.txt, so the archive order
    // matches the files. A failure stops the run with the earlier files already on disk.
    for (const std::string& name : skingen::EntryOrder()) {
        entries += name + "\n";
        const fs::path path = out / name;
        bool ok;
        // The INI is the one entry that is not a bitmap, and its text is written byte for byte.
        if (name == "luna-metallic.ini") {
            const std::string ini = skingen::LunaIni();
            ok = skingen::WriteBytes(path.string(), std::vector<uint8_t>(ini.begin(), ini.end()));
        } else {
            auto it = art.find(name);
            if (it == art.end()) {
                std::cerr << "skingen: no drawing for " << name << "\n";
                return 1;
            }
            ok = skingen::WriteBytes(path.string(), skingen::EncodeBmp24(it->second));
        }
        if (!ok) {
            std::cerr << "skingen: cannot write " << path << "\n";
            return 1;
        }
    }
    // entries.txt is written only after every entry has succeeded.
    if (!skingen::WriteBytes((out / "entries.txt").string(), std::vector<uint8_t>(entries.begin(), entries.end()))) {
        std::cerr << "skingen: cannot write entries.txt\n";
        return 1;
    }

    // Preview write results are ignored, so a failure here leaves the exit code at 0.
    if (argc == 3) {
        const fs::path preview = argv[2];
        fs::create_directories(preview);
        skingen::WriteBytes((preview / "contact-sheet.png").string(), skingen::EncodePng(skingen::ContactSheet(art, skingen::LunaIni())));
        skingen::WriteBytes((preview / "window-preview.png").string(), skingen::EncodePng(skingen::WindowPreview(art, skingen::LunaIni())));
    }
    // The count covers the EntryOrder entries only, not entries.txt or the previews.
    std::cout << "skingen: " << skingen::EntryOrder().size() << " entries written to " << out.string() << "\n";
    return 0;
}
