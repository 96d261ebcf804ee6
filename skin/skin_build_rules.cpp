/*
 * Reads each kind of skin object from the skin INI into recipes, which are plain field structs
 * plus the archive entry names of their images; no image is touched. Every recipe starts from
 * Fresh, which sets the name and the ButtonText defaults. The small helpers wrap TQuickIni lookups
 * and read the shared margin and colour keys. Most keys sit in the object's own section, while the
 * side borders, title, menu bar and channel colours come from [Personality]. The last few rules
 * use image sizes once the Windows side has loaded the images: the caption-button frame settle,
 * the MDI strip cut and the glyph frame count.
 */
#include "skin/skin_build_rules.h"

#include <algorithm>

#include "base/strings.h"
#include "skin/skin_colours.h"

namespace qm {

namespace {
constexpr std::string_view kPersonality = "Personality";

std::string Str(std::string_view s) { return std::string(s); }

// The key is a std::string so callers can pass built names such as s + "Frame".
int Int(const TQuickIni& ini, std::string_view section, const std::string& key, int def) {
    return ini.ReadInteger(section, key, def);
}

// A missing key, an empty value or a name that is not a .bmp all give "", which names no image.
std::string Image(const TQuickIni& ini, std::string_view section, std::string_view key) {
    return SkinImageEntry(ini.ReadString(section, key, ""));
}

// A key that is present but has an empty value counts as absent.
bool HasValue(const TQuickIni& ini, std::string_view section, std::string_view key) {
    return !ini.ReadString(section, key, "").empty();
}

// The three state colours every object reads beside its metrics.
void ReadColours(const TQuickIni& ini, std::string_view section, uint32_t buttonText, SkinObjectFields& f,
                 SkinButtonFields* given = nullptr) {
    f.NormalColour = Int(ini, section, "NormalColour", -1);
    f.MouseOverColour = Int(ini, section, "MouseOverColour", -1);
    f.PressedColour = Int(ini, section, "PressedColour", -1);
    // ReadColourTriple sets these flags, and only a caller that passes `given` (ReadButtons) keeps
    // them.
    bool normal = false, over = false, pressed = false;
    f.NormalColour2 = ReadColourTriple(ini, Str(section), "NormalColour2", buttonText, &normal);
    f.MouseOverColour2 = ReadColourTriple(ini, Str(section), "MouseOverColour2", buttonText, &over);
    f.PressedColour2 = ReadColourTriple(ini, Str(section), "PressedColour2", buttonText, &pressed);
    if (given) {
        given->NormalColour2Given = normal;
        given->MouseOverColour2Given = over;
        given->PressedColour2Given = pressed;
    }
}

// The Colour2 values default to ButtonText here, and they stay that way for objects whose reader
// never calls ReadColours: side borders, title, menu bar and caption buttons.
SkinObjectFields Fresh(std::string_view name, uint32_t buttonText) {
    SkinObjectFields f;
    f.Name = Str(name);
    f.NormalColour2 = f.MouseOverColour2 = f.PressedColour2 = buttonText;
    return f;
}

void ReadMargins(const TQuickIni& ini, std::string_view section, SkinObjectFields& f) {
    f.LeftWidth = Int(ini, section, "LeftWidth", 0);
    f.RightWidth = Int(ini, section, "RightWidth", 0);
    f.TopHeight = Int(ini, section, "TopHeight", 0);
    f.BottomHeight = Int(ini, section, "BottomHeight", 0);
}

// A colour given channel by channel, set only when all three are 0 or more.
uint32_t ChannelColour(const TQuickIni& ini, const std::string& prefix) {
    // Example: R=300, G=0, B=10 gives 255 | 0 << 8 | 10 << 16 = 0x0A00FF, which puts red in the
    // lowest byte. If any channel is missing or negative, the result is kNoTitleColour.
    const int r = Int(ini, kPersonality, prefix + "R", -1);
    const int g = Int(ini, kPersonality, prefix + "G", -1);
    const int b = Int(ini, kPersonality, prefix + "B", -1);
    if (r < 0 || g < 0 || b < 0) return kNoTitleColour;
    auto channel = [](int v) { return static_cast<uint32_t>(std::min(v, 255)); };
    return channel(r) | channel(g) << 8 | channel(b) << 16;
}
} // namespace

std::string SkinImageEntry(std::string_view value) {
    // Example: "skins\Blue.bmp" gives "Blue.bmp" and "c:Blue.BMP" gives "". A value that ends in a
    // separator leaves an empty name, which also gives "".
    const size_t cut = value.find_last_of("\\/:");
    const std::string_view name = cut == std::string_view::npos ? value : value.substr(cut + 1);
    if (name.size() < 4 || name.substr(name.size() - 4) != ".bmp") return {};
    return Str(name);
}

SkinObjectRecipe ReadSideBorder(const TQuickIni& ini, std::string_view side, uint32_t buttonText) {
    const std::string s(side);
    SkinObjectRecipe r;
    r.fields = Fresh(side, buttonText);
    r.image = Image(ini, kPersonality, s);
    // The keys are the side name plus a suffix, such as LeftTopHeight and LeftBotHeight. Left and
    // Right use them as top and bottom heights; every other side uses them as left and right
    // widths.
    const int first = Int(ini, kPersonality, s + "TopHeight", 0);
    const int second = Int(ini, kPersonality, s + "BotHeight", 0);
    if (s == "Left" || s == "Right") {
        r.fields.TopHeight = first;
        r.fields.BottomHeight = second;
    } else {
        r.fields.LeftWidth = first;
        r.fields.RightWidth = second;
    }
    // Frame defaults to 1. Stretch defaults to 1 and is clamped to at most 1, while negative
    // values pass through.
    r.fields.Frame = Int(ini, kPersonality, s + "Frame", 1);
    r.fields.Tile = std::min(Int(ini, kPersonality, s + "Stretch", 1), 1);
    r.fields.Trans = ini.ReadInteger(kPersonality, s + "Trans", 1, "magenta is keyed out");
    return r;
}

SkinTitleRecipe ReadTitle(const TQuickIni& ini, uint32_t buttonText) {
    SkinTitleRecipe r;
    r.fields = Fresh("Title", buttonText);
    r.image = Image(ini, kPersonality, "TextBack");
    // The title reuses its margins to place the text: TextShift gives the left offset,
    // TextShiftVert the top and TextRightClip the right, and the bottom is always 0.
    r.fields.LeftWidth = Int(ini, kPersonality, "TextShift", 0);
    r.fields.TopHeight = Int(ini, kPersonality, "TextShiftVert", 0);
    r.fields.RightWidth = Int(ini, kPersonality, "TextRightClip", 0);
    r.fields.BottomHeight = 0;
    r.title.TextAlignment = Int(ini, kPersonality, "TextAlignment", 0);
    r.title.Textbackground = Int(ini, kPersonality, "Textbackground", 0);
    r.title.TXTBackleft = Int(ini, kPersonality, "TXTBackleft", 0);
    r.title.TXTBackRight = Int(ini, kPersonality, "TXTBackRight", 0);
    // FontHeight is the only value here read from [Fonts]; it defaults to 14.
    r.title.FontHeight = Int(ini, "Fonts", "FontHeight", 14);
    r.title.ActiveTextColour = ChannelColour(ini, "ActiveText");
    r.title.InActiveTextColour = ChannelColour(ini, "InActiveText");
    return r;
}

SkinButtonRecipe ReadButtons(const TQuickIni& ini, uint32_t buttonText) {
    constexpr std::string_view s = "Buttons";
    SkinButtonRecipe r;
    r.fields = Fresh(s, buttonText);
    ReadMargins(ini, s, r.fields);
    // Trans defaults to 0 here, while side borders default to 1.
    r.fields.Trans = Int(ini, s, "Trans", 0);
    const int tile = Int(ini, s, "Tile", 0);
    // A Tile above 1 reads as 0 here, whereas ReadProgress clamps it to 1.
    r.fields.Tile = tile > 1 ? 0 : tile;
    r.image = Image(ini, s, "Bitmap");
    // The check and radio images come from separate keys, and each may be empty on its own.
    r.image2 = Image(ini, s, "CheckButton");
    r.image3 = Image(ini, s, "RadioButton");
    ReadColours(ini, s, buttonText, r.fields, &r.button);
    constexpr std::string_view kGlyphFrames = "frames of 13 pixels, 16 from a height of 16 up, at least 4";
    // A count of 0 is settled later by GlyphFramesOf from the loaded glyph image.
    r.button.RadioButtonFrame = ini.ReadInteger(s, "RadioButtonFrame", 0, kGlyphFrames);
    r.button.CheckButtonFrame = ini.ReadInteger(s, "CheckButtonFrame", 0, kGlyphFrames);
    return r;
}

std::optional<SkinObjectRecipe> ReadBordered(const TQuickIni& ini, std::string_view section,
                                             std::string_view secondKey, uint32_t buttonText) {
    // With no Image value there is no object at all. An Image value that is not a .bmp name still
    // gives an object, but with an empty image entry.
    if (!HasValue(ini, section, "Image")) return std::nullopt;
    SkinObjectRecipe r;
    r.fields = Fresh(section, buttonText);
    r.image = Image(ini, section, "Image");
    r.fields.Style = Int(ini, section, "Style", 0);
    ReadMargins(ini, section, r.fields);
    r.fields.Trans = Int(ini, section, "Trans", 0);
    const int tile = Int(ini, section, "Tile", 0);
    r.fields.Tile = tile > 1 ? 0 : tile;
    ReadColours(ini, section, buttonText, r.fields);
    // Only a non-empty secondKey reads a second image; ReadGeneric and ReadBoxLabel pass "".
    if (!secondKey.empty()) r.image2 = Image(ini, section, secondKey);
    return r;
}

std::optional<SkinObjectRecipe> ReadGeneric(const TQuickIni& ini, std::string_view section, uint32_t buttonText) {
    std::optional<SkinObjectRecipe> r = ReadBordered(ini, section, "", buttonText);
    // Frame defaults to 0 here, while side borders default to 1.
    if (r) r->fields.Frame = Int(ini, section, "Frame", 0);
    return r;
}

std::optional<SkinBoxLabelRecipe> ReadBoxLabel(const TQuickIni& ini, std::string_view section, uint32_t buttonText) {
    std::optional<SkinObjectRecipe> base = ReadBordered(ini, section, "", buttonText);
    if (!base) return std::nullopt;
    SkinBoxLabelRecipe r;
    // The bordered base is sliced into the recipe's SkinObjectRecipe part, and then the three
    // background keys are added.
    static_cast<SkinObjectRecipe&>(r) = std::move(*base);
    r.box.BackgroundAlignment = Int(ini, section, "BackgroundAlignment", 0);
    r.box.BackgroundLeftShift = Int(ini, section, "BackgroundLeftShift", 0);
    r.box.BackgroundRightShift = Int(ini, section, "BackgroundRightShift", 0);
    return r;
}

std::optional<SkinObjectRecipe> ReadProgress(const TQuickIni& ini, uint32_t buttonText) {
    constexpr std::string_view s = "Progress";
    // This object is keyed on Bitmap, not Image.
    if (!HasValue(ini, s, "Bitmap")) return std::nullopt;
    SkinObjectRecipe r;
    r.fields = Fresh(s, buttonText);
    r.image = Image(ini, s, "Bitmap");
    r.fields.Style = Int(ini, s, "Style", 0);
    ReadMargins(ini, s, r.fields);
    r.fields.Trans = Int(ini, s, "Trans", 0);
    // Unlike the other readers, a progress bar's tile flag above 1 means tiling.
    r.fields.Tile = std::min(Int(ini, s, "Tile", 0), 1);
    return r;
}

std::optional<SkinObjectRecipe> ReadMenuBar(const TQuickIni& ini, uint32_t buttonText) {
    if (!HasValue(ini, kPersonality, "menuBar")) return std::nullopt;
    SkinObjectRecipe r;
    r.fields = Fresh("MenuBar", buttonText);
    r.image = Image(ini, kPersonality, "menuBar");
    // Tile defaults to 1 and is clamped to at most 1. TileLeftMenu and TileRightMenu default to 1
    // and become the left and right widths.
    r.fields.Tile = std::min(Int(ini, kPersonality, "TileMenu", 1), 1);
    r.fields.LeftWidth = Int(ini, kPersonality, "TileLeftMenu", 1);
    r.fields.RightWidth = Int(ini, kPersonality, "TileRightMenu", 1);
    return r;
}

std::vector<SkinSysButtonRecipe> ReadCaptionButtons(const TQuickIni& ini, const std::vector<std::string>& sections,
                                                    uint32_t buttonText) {
    std::vector<SkinSysButtonRecipe> out;
    bool remembered = false;
    int rememberedX = 0, rememberedY = 0;
    for (const std::string& section : sections) {
        // Matching is case-insensitive because it uses the upper-cased name. Every section that
        // begins with BUTTON is a caption button, except the four exact names listed.
        const std::string upper = UpperCase(section);
        if (upper.rfind("BUTTON", 0) != 0 || upper == "BUTTON" || upper == "BUTTONS" || upper == "BUTTON.RADIO" ||
            upper == "BUTTON.CHECKBOX") {
            continue;
        }
        const int action = Int(ini, section, "Action", 0);
        // An Action -1 section is kept only when it sets Visibility to 0; when Visibility is
        // missing, its default of -1 drops the section.
        if (action == -1 && Int(ini, section, "Visibility", -1) != 0) continue;

        SkinSysButtonRecipe r;
        // The object's name is the upper-cased section name.
        r.fields = Fresh(upper, buttonText);
        r.sys.Action = action;
        r.sys.Align = Int(ini, section, "Align", 0);
        r.sys.XCoord = Int(ini, section, "Xcoord", 0);
        r.sys.YCoord = Int(ini, section, "Ycoord", 0);
        r.sys.Visibility = Int(ini, section, "Visibility", 0);
        // Visibility1 defaults to -1 for Action -1 buttons and to 0 for all others.
        r.sys.Visibility1 = Int(ini, section, "Visibility1", action == -1 ? -1 : 0);
        r.sys.CombineOp = Int(ini, section, "CombineOp", -1);
        r.fields.Frame = ini.ReadInteger(section, "frame", 0, "3 frames when the image is at most 3.8 times as "
                                                              "wide as high, else 6");
        r.image = Image(ini, section, "ButtonImage");
        // Coordinates flow forward only. An Action 4 button takes the Xcoord and Ycoord of the
        // latest earlier Action 1 / Visibility 2 button. An Action 4 button that comes before any
        // such button keeps its own values.
        if (r.sys.Action == 1 && r.sys.Visibility == 2) {
            remembered = true;
            rememberedX = r.sys.XCoord;
            rememberedY = r.sys.YCoord;
        } else if (r.sys.Action == 4 && remembered) {
            r.sys.XCoord = rememberedX;
            r.sys.YCoord = rememberedY;
        }
        out.push_back(std::move(r));
    }
    return out;
}

bool SettleCaptionButtonFrame(SkinObjectFields& f, const SkinSysButtonFields& sys, int imageWidth,
                              int imageHeight) {
    // A nonzero Frame from the skin is kept and never drops the image; only a Frame of 0 is
    // settled.
    if (f.Frame != 0) return false;
    f.Frame = 6;
    // Example: 57 x 19 gives 3.0, so 3 frames, and 114 x 19 gives 6.0, so 6. With no usable size
    // the count stays 6, and any negative Action forces 6.
    if (imageWidth > 0 && imageHeight > 0) {
        // A strip at most 3.8 times as wide as high holds three frames.
        f.Frame = static_cast<double>(imageWidth) / imageHeight <= 3.8 ? 3 : 6;
        if (sys.Action < 0) f.Frame = 6;
    }
    // Only Action 3 and 11 buttons that arrive with Frame 0 lose their image.
    return sys.Action == 3 || sys.Action == 11;
}

std::vector<SkinSysButtonRecipe> MdiCaptionButtons(uint32_t buttonText) {
    std::vector<SkinSysButtonRecipe> out;
    // Each of the three buttons gets Frame 4 and Align, Visibility and Visibility1 of 100. Their
    // XCoord stays 0 until a strip is cut for them.
    for (int action : {7, 8, 9}) {
        SkinSysButtonRecipe r;
        r.fields = Fresh("MDIBUTTON" + std::to_string(action), buttonText);
        r.fields.Frame = 4;
        r.sys.Action = action;
        r.sys.Align = r.sys.Visibility = r.sys.Visibility1 = 100;
        out.push_back(std::move(r));
    }
    return out;
}

MdiButtonCut CutMdiButton(int imageWidth, int index) {
    // Example: a width of 120 gives w = 10. Index 0 takes srcX 0, width 40 and XCoord 42; index 1
    // takes srcX 40 and XCoord 28; index 2 takes srcX 80 and XCoord 14. A negative width counts as
    // 0.
    const int w = std::max(imageWidth, 0) / 12;
    return {4 * index * w, 4 * w, (w + 4) * (3 - index)};
}

int GlyphFramesOf(int frame, int imageWidth, int imageHeight) {
    // Example: a 130 x 13 image gives 130 / 13 = 10 frames, and 32 x 16 gives 2, which is raised
    // to 4.
    if (frame != 0) return frame;
    return std::max(4, std::max(imageWidth, 0) / (imageHeight < 16 ? 13 : 16));
}

} // namespace qm
