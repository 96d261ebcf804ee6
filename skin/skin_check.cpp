/*
 * Checks a skin's entries the way the build reads them and collects the findings. CheckSkin and
 * SkinImageUses each build a Checker and call Run. Run loads the first entry whose lower-cased
 * name contains ".ini", turns on read logging, then makes the build's reads in order: colours,
 * borders, colour lists, title, caption buttons, push buttons and elements. Each image key becomes
 * a SkinImageUse that CheckImage resolves to an entry, parses as a bitmap, and checks for frame
 * division, margins and magenta corners. Keys a finding names go into mentioned_, and NoteDefaults
 * runs last so those keys are not reported again as defaults.
 */
#include "skin/skin_check.h"

#include <algorithm>
#include <optional>
#include <span>
#include <tuple>

#include "base/strings.h"
#include "skin/bmp_pixels.h"
#include "skin/quick_ini.h"
#include "skin/skin_build_rules.h"
#include "skin/skin_colours.h"
#include "skin/skin_elements.h"

namespace qm {

namespace {

class Checker {
public:
    // Only a reference is kept, so the entries must outlive the Checker. In CheckSkin and
    // SkinImageUses they do, because the Checker lives only within that call.
    explicit Checker(const std::vector<SkinEntryBytes>& entries) : entries_(entries) {}

    std::vector<SkinFinding> Run();
    // Filled by CheckImage for each image key with a non-empty value, so it is complete only after
    // Run.
    const std::vector<SkinImageUse>& Uses() const { return uses_; }

private:
    void Add(SkinFindingLevel level, std::string message) { findings_.push_back({level, std::move(message)}); }
    const std::vector<uint8_t>* Entry(const std::string& name) const;
    void CheckImage(const SkinImageUse& use);
    void CheckFrames(const SkinImageUse& use, const BmpPixels& bmp);
    void CheckCorners(const SkinImageUse& use, const BmpPixels& bmp);
    void Mention(const std::string& section, const std::string& key);
    void NoteDefaults();
    void Borders(uint32_t text);
    void Buttons(uint32_t text);
    void Title(uint32_t text);
    void Elements(uint32_t text);
    void CaptionButtons(uint32_t text);

    const std::vector<SkinEntryBytes>& entries_;
    TQuickIni ini_;
    std::vector<std::string> sections_;
    std::vector<SkinFinding> findings_;
    std::vector<SkinImageUse> uses_;
    std::vector<IniRead> reads_;           // every key the engine's readers asked for
    std::vector<std::string> mentioned_;   // keys a finding already names, lower case
};

// Lower-cases the whole id so reads and mentions match whatever the case, e.g. ("Personality",
// "Left") gives "personality]left". The "]" keeps ("A", "BC") apart from ("AB", "C").
std::string ReadId(const std::string& section, const std::string& key) { return LowerCase(section + "]" + key); }

// For example ("Buttons", "Bitmap") gives "[Buttons] Bitmap".
std::string Where(const std::string& section, const std::string& key) { return "[" + section + "] " + key; }

// Margins come from the object's four fixed widths, and trans holds only when Trans is exactly 1.
// cut stays true and stacked false; callers change them afterwards where needed.
SkinImageUse Use(const std::string& section, const std::string& key, const std::string& value,
                 const std::string& entry, const std::string& transKey, const SkinObjectFields& f, int frames) {
    SkinImageUse u;
    u.where = Where(section, key);
    u.section = section;
    u.transKey = transKey;
    u.value = value;
    u.entry = entry;
    u.frames = frames;
    u.margins = {f.LeftWidth, f.TopHeight, f.RightWidth, f.BottomHeight};
    u.trans = f.Trans == 1;
    return u;
}

// Linear search ignoring case; with duplicate names the first one wins, and nullptr means no entry
// matches.
const std::vector<uint8_t>* Checker::Entry(const std::string& name) const {
    const std::string lower = LowerCase(name);
    for (const auto& [entryName, bytes] : entries_) {
        if (LowerCase(entryName) == lower) return &bytes;
    }
    return nullptr;
}

// Marks a key as already reported so NoteDefaults does not report it a second time.
void Checker::Mention(const std::string& section, const std::string& key) { mentioned_.push_back(ReadId(section, key)); }

// The engine's readers logged each key they asked for with what they take
// without it; every key left out (or unreadable) is told once, in read order.
void Checker::NoteDefaults() {
    for (const IniRead& r : reads_) {
        const std::string id = ReadId(r.section, r.key);
        // A key a finding has already named is skipped, whatever its read says.
        if (std::find(mentioned_.begin(), mentioned_.end(), id) != mentioned_.end()) continue;
        const std::string fallback = r.fallback.empty() ? "it is left empty" : "the engine takes " + r.fallback;
        // The key has text but the reader could not take it as a number, which is a warning rather
        // than a note.
        if (!r.taken) {
            Add(SkinFindingLevel::Warning, Where(r.section, r.key) + " = " + r.value + " is no number: " + fallback);
        } else if (r.value.empty()) {
            Add(SkinFindingLevel::Note, Where(r.section, r.key) + " not given: " + fallback);
        } else {
            // The key was given and read, so there is nothing to say, and it is not marked either.
            continue;
        }
        // Marking here means a key read more than once, for example by two readers, is reported
        // only once.
        mentioned_.push_back(id);
    }
}

void Checker::CheckImage(const SkinImageUse& use) {
    // An empty value means the key was not given; it is not recorded as a use, and NoteDefaults or
    // the caller reports it.
    if (use.value.empty()) return;
    uses_.push_back(use);
    // The value has text, but the reader found no entry name in it.
    if (use.entry.empty()) {
        Add(SkinFindingLevel::Error, use.where + " = " + use.value + ": names no .bmp entry (the extension is "
                                     "compared exactly, in lower case)");
        return;
    }
    const std::vector<uint8_t>* bytes = Entry(use.entry);
    if (!bytes) {
        Add(SkinFindingLevel::Error, use.where + ": no entry " + use.entry + " in the skin");
        return;
    }
    const std::optional<BmpPixels> bmp = BmpPixels::Parse(*bytes);
    if (!bmp) {
        Add(SkinFindingLevel::Error, use.where + ": " + use.entry + " is no bitmap file the engine can load");
        return;
    }
    // Frames and margins apply only to cut images; corners are checked for every image that
    // parsed.
    if (use.cut) CheckFrames(use, *bmp);
    CheckCorners(use, *bmp);
}

void Checker::CheckFrames(const SkinImageUse& use, const BmpPixels& bmp) {
    // Checked first because a count of 0 would divide by zero below.
    if (use.frames < 1) {
        Add(SkinFindingLevel::Error, use.where + ": frame count " + std::to_string(use.frames) + " is below 1");
        return;
    }
    // Stacked frames divide the height, the others divide the width. For example, 60 pixels wide
    // with 5 frames gives 12-pixel frames, while 61 pixels is an error.
    const int side = use.stacked ? bmp.Height() : bmp.Width();
    const std::string dimension = use.stacked ? " high" : " wide";
    if (side % use.frames != 0) {
        Add(SkinFindingLevel::Error, use.where + ": " + use.entry + " is " + std::to_string(side) + " pixels" +
                                         dimension + ", which does not divide into " + std::to_string(use.frames) +
                                         " frames");
        return;
    }
    const int frameWidth = use.stacked ? bmp.Width() : bmp.Width() / use.frames;
    const int frameHeight = use.stacked ? bmp.Height() / use.frames : bmp.Height();
    const SkinImageUse::Margins& m = use.margins;
    // The else-if chain reports only the first margin problem it finds.
    if (m.left < 0 || m.right < 0 || m.top < 0 || m.bottom < 0) {
        Add(SkinFindingLevel::Error, use.where + ": a margin is negative");
    } else if (m.left + m.right > frameWidth) {
        Add(SkinFindingLevel::Error, use.where + ": left and right margins (" + std::to_string(m.left) + " + " +
                                         std::to_string(m.right) + ") do not fit a frame " +
                                         std::to_string(frameWidth) + " pixels wide");
    } else if (m.top + m.bottom > frameHeight) {
        Add(SkinFindingLevel::Error, use.where + ": top and bottom margins (" + std::to_string(m.top) + " + " +
                                         std::to_string(m.bottom) + ") do not fit a frame " +
                                         std::to_string(frameHeight) + " pixels high");
    }
}

// Each frame is keyed out on its own when drawn, so each needs its magenta
// corner; an image that is not cut is one frame.
void Checker::CheckCorners(const SkinImageUse& use, const BmpPixels& bmp) {
    // Nothing to check when magenta is not keyed out, when there is no trans key (glyphs, caption
    // buttons, MDI controls) or when the bitmap has no pixels.
    if (!use.trans || use.transKey.empty() || !bmp.HasPixels()) return;
    // An uncut image, or a count below 1 (already reported by CheckFrames), is treated as one
    // frame.
    const int frames = use.cut && use.frames >= 1 ? use.frames : 1;
    const int side = use.stacked ? bmp.Height() : bmp.Width();
    if (side % frames != 0) return;  // told as a frame error already
    const int fw = use.stacked ? bmp.Width() : bmp.Width() / frames;
    const int fh = use.stacked ? bmp.Height() / frames : bmp.Height();
    std::vector<int> plain;
    for (int i = 0; i < frames; ++i) {
        // The frame's top-left corner; e.g. three frames across a 30 x 10 image put frame 2 (i =
        // 1) at x 10..19.
        const int x0 = use.stacked ? 0 : i * fw, y0 = use.stacked ? i * fh : 0;
        const int x1 = x0 + fw - 1, y1 = y0 + fh - 1;
        bool keyed = false;
        // One magenta corner of the four is enough for the frame to count as keyed.
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) keyed = keyed || bmp.Pixel(x, y) == kMagenta;
        // Frame numbers are 1-based for the message.
        if (!keyed) plain.push_back(i + 1);
    }
    if (plain.empty()) return;
    const std::string head = Where(use.section, use.transKey) + " = 1, but ";
    // No frame has a magenta corner at all: this is a warning, unlike the partial case below.
    if (static_cast<int>(plain.size()) == frames) {
        Add(SkinFindingLevel::Warning, head + "no corner of " + use.entry + " is magenta (255 0 255): nothing is "
                                                                            "keyed out");
        return;
    }
    // Some frames keyed, some not: a frame drawn whole (a plain square) is
    // often meant, so this is told, not warned.
    std::string list;
    // Joins the numbers as "1, 3".
    for (int n : plain) list += (list.empty() ? "" : ", ") + std::to_string(n);
    Add(SkinFindingLevel::Note, head + "frame" + (plain.size() > 1 ? "s " : " ") + list + " of " +
                                       std::to_string(frames) + " in " + use.entry +
                                       (plain.size() > 1 ? " have" : " has") +
                                       " no magenta (255 0 255) corner: nothing is keyed out there");
}

void Checker::Borders(uint32_t text) {
    for (const char* side : {"Left", "Right", "Top", "Bottom"}) {
        const std::string s = side;
        // Read before the value is checked, so the reader's key reads reach the log even when the
        // side is missing.
        const SkinObjectRecipe r = ReadSideBorder(ini_, s, text);
        const std::string value = ini_.ReadString("Personality", s, "");
        if (value.empty()) {
            Add(SkinFindingLevel::Error, Where("Personality", s) + " not given: the window has no " + LowerCase(s) +
                                             " frame piece");
            // Marked so NoteDefaults does not report the same missing key again as a note.
            Mention("Personality", s);
            continue;
        }
        SkinImageUse use = Use("Personality", s, value, r.image, s + "Trans", r.fields, r.fields.Frame);
        // Frames of the top and bottom pieces lie one above the other; those of the left and right
        // pieces lie side by side.
        use.stacked = s == "Top" || s == "Bottom";
        CheckImage(use);
    }
}

void Checker::Buttons(uint32_t text) {
    // Read before the section test so the build's reads are logged even without [Buttons].
    const SkinButtonRecipe r = ReadButtons(ini_, text);
    if (ini_.FindSection("Buttons") < 0) {
        Add(SkinFindingLevel::Warning, "no [Buttons] section: push buttons, check boxes and radio buttons keep "
                                       "the system look");
        return;
    }
    // The push button image is cut into 5 frames across.
    CheckImage(Use("Buttons", "Bitmap", ini_.ReadString("Buttons", "Bitmap", ""), r.image, "Trans", r.fields, 5));
    SkinObjectFields glyph = r.fields;
    // Glyphs are checked without fixed margins, so only frame division applies to them.
    glyph.LeftWidth = glyph.TopHeight = glyph.RightWidth = glyph.BottomHeight = 0;
    for (const auto& [key, image, frame] : {std::tuple{"CheckButton", r.image2, r.button.CheckButtonFrame},
                                            std::tuple{"RadioButton", r.image3, r.button.RadioButtonFrame}}) {
        // The glyph frame count depends on the image size, so the bitmap is parsed here as well. A
        // missing or unreadable image passes 0 x 0 to GlyphFramesOf.
        const std::vector<uint8_t>* bytes = image.empty() ? nullptr : Entry(image);
        const std::optional<BmpPixels> bmp = bytes ? BmpPixels::Parse(*bytes) : std::nullopt;
        const int frames = GlyphFramesOf(frame, bmp ? bmp->Width() : 0, bmp ? bmp->Height() : 0);
        // Glyphs are square boxes and rings: their corners need not be keyed out.
        CheckImage(Use("Buttons", key, ini_.ReadString("Buttons", key, ""), image, "", glyph, frames));
    }
}

void Checker::Title(uint32_t text) {
    const SkinTitleRecipe r = ReadTitle(ini_, text);
    // The caption band: two stacked frames, cut at its own text-back margins.
    SkinObjectFields band = r.fields;
    band.LeftWidth = r.title.TXTBackleft;
    band.RightWidth = r.title.TXTBackRight;
    // Only the horizontal text-back margins cut the band; top and bottom are zero.
    band.TopHeight = band.BottomHeight = 0;
    SkinImageUse use = Use("Personality", "TextBack", ini_.ReadString("Personality", "TextBack", ""), r.image, "", band, 2);
    use.stacked = true;
    CheckImage(use);
}

void Checker::Elements(uint32_t text) {
    for (const SkinElementInfo& e : kSkinElements) {
        const std::string section(e.section);
        std::optional<SkinObjectRecipe> r;
        std::string key = "Image";
        switch (e.reader) {
        case ElementReader::Generic:
        case ElementReader::GenericCapped:
        // The three generic kinds share one reader; they differ below in margin capping and in the
        // message for a missing key.
        case ElementReader::GenericOrBuiltin: r = ReadGeneric(ini_, section, text); break;
        case ElementReader::Bordered: r = ReadBordered(ini_, section, e.secondKey, text); break;
        case ElementReader::BoxLabel: r = ReadBoxLabel(ini_, section, text); break;
        case ElementReader::Progress: r = ReadProgress(ini_, text); key = "Bitmap"; break;
        case ElementReader::MenuBar: r = ReadMenuBar(ini_, text); key = "menuBar"; break;
        // These element kinds have no image key of their own to check here.
        case ElementReader::Derived:
        case ElementReader::OwnStep: continue;
        }
        // No recipe is taken as the image key not being given. The menu bar's key lives in
        // [Personality], so that is where it is marked.
        if (!r) {
            Mention(e.reader == ElementReader::MenuBar ? "Personality" : section, key);
            if (e.reader == ElementReader::MenuBar) {
                Add(SkinFindingLevel::Note, "[Personality] menuBar not given: the menu bar is painted in the "
                                            "Menubar colour");
            } else if (e.reader == ElementReader::GenericOrBuiltin) {
                Add(SkinFindingLevel::Note, "[" + section + "] " + key + " not given: the program's own picture is used");
            } else {
                Add(SkinFindingLevel::Warning, "[" + section + "] " + key + " not given: " + std::string(e.member) +
                                                   " keeps the system look");
            }
            continue;
        }
        SkinObjectFields fields = r->fields;
        // Tab pane margins are capped at kTabPaneMarginCap before the frame and margin checks.
        if (e.reader == ElementReader::GenericCapped) {
            for (int* m : {&fields.LeftWidth, &fields.TopHeight, &fields.RightWidth, &fields.BottomHeight}) {
                *m = std::min(*m, kTabPaneMarginCap);
            }
        }
        // The frame count is settled by FrameAfterLoad from the element's listed frames, its
        // section, the fields and the INI.
        const int frames = FrameAfterLoad(e.frames, section, fields, ini_);
        SkinImageUse use = Use(section, key, ini_.ReadString(section, key, ""), r->image,
                               e.reader == ElementReader::MenuBar ? "" : "Trans", fields, frames);
        use.stacked = e.reader == ElementReader::MenuBar;  // active over inactive
        CheckImage(use);
        // The second key names a glyph image that is checked as one uncut frame, with no margins
        // and no trans key.
        if (!e.secondKey.empty()) {
            const std::string second(e.secondKey);
            SkinImageUse glyphs = Use(section, second, ini_.ReadString(section, second, ""), r->image2, "", {}, 1);
            glyphs.cut = false;
            CheckImage(glyphs);
        }
    }
}

void Checker::CaptionButtons(uint32_t text) {
    for (const SkinSysButtonRecipe& r : ReadCaptionButtons(ini_, sections_, text)) {
        const std::string section = r.fields.Name;
        const std::string value = ini_.ReadString(section, "ButtonImage", "");
        SkinObjectFields f = r.fields;
        const std::vector<uint8_t>* bytes = r.image.empty() ? nullptr : Entry(r.image);
        const std::optional<BmpPixels> bmp = bytes ? BmpPixels::Parse(*bytes) : std::nullopt;
        // The frame count is settled from the image's size, with 0 x 0 when the image is missing
        // or unreadable, before it is checked.
        SettleCaptionButtonFrame(f, r.sys, bmp ? bmp->Width() : 0, bmp ? bmp->Height() : 0);
        CheckImage(Use(section, "ButtonImage", value, r.image, "", f, f.Frame));
    }
    const std::string mdi = ini_.ReadString("MDICONTROLS", "Image", "");
    // The MDI controls image is cut into 12 frames across, with its entry taken from the value by
    // SkinImageEntry.
    CheckImage(Use("MDICONTROLS", "Image", mdi, SkinImageEntry(mdi), "", {}, 12));
}

std::vector<SkinFinding> Checker::Run() {
    const SkinEntryBytes* iniEntry = nullptr;
    for (const auto& entry : entries_) {
        // The first entry whose lower-cased name contains ".ini" anywhere is taken.
        if (LowerCase(entry.first).find(".ini") != std::string::npos) {
            iniEntry = &entry;
            break;
        }
    }
    if (!iniEntry) {
        Add(SkinFindingLevel::Error, "no .ini entry: the skin has no definition text");
        // With no definition text, this one error is the whole result.
        return findings_;
    }
    ini_.LoadFromBytes(iniEntry->second);
    // Logging starts after the load and before any read, so reads_ holds exactly the reads made
    // below.
    ini_.LogReadsTo(&reads_);
    ini_.ReadSections(sections_);
    // A missing [Personality] is an error, but checking carries on so that every other finding is
    // still collected.
    if (ini_.FindSection("Personality") < 0) {
        Add(SkinFindingLevel::Error, "no [Personality] section in " + iniEntry->first +
                                         ": the window frame and caption are not skinned");
    }
    // Every read of the build (skin_build_win.cpp BuildSkin) is made here too,
    // so that the read log holds each key the engine asks for.
    ini_.ReadString("TitlebarSkin", "SkinName", "");
    // The ButtonText colour, given or defaulted, is passed on to every reader.
    const uint32_t text = ReadSkinColours(ini_).value[ciButtonText];
    Borders(text);
    // These results are discarded; the reads are made only so they appear in the log.
    ReadColourList(ini_, sections_);
    ReadCustomColours(ini_);
    Title(text);
    CaptionButtons(text);
    Buttons(text);
    Elements(text);
    // Runs last because it needs every read logged and every finding's key marked.
    NoteDefaults();
    return findings_;
}

} // namespace

std::vector<SkinFinding> CheckSkin(const std::vector<SkinEntryBytes>& entries) { return Checker(entries).Run(); }

// Runs the full check and keeps only the image uses; the findings are dropped.
std::vector<SkinImageUse> SkinImageUses(const std::vector<SkinEntryBytes>& entries) {
    Checker checker(entries);
    checker.Run();
    return checker.Uses();
}

std::string FindingLine(const SkinFinding& finding) {
    switch (finding.level) {
    case SkinFindingLevel::Error: return "error: " + finding.message;
    case SkinFindingLevel::Warning: return "warning: " + finding.message;
    case SkinFindingLevel::Note: return "note: " + finding.message;
    }
    // Reached only by a level outside the enum, which then has no prefix.
    return finding.message;
}

bool HasErrors(const std::vector<SkinFinding>& findings) {
    for (const SkinFinding& f : findings) {
        if (f.level == SkinFindingLevel::Error) return true;
    }
    return false;
}

} // namespace qm
