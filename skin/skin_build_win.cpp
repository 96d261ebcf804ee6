#include "skin/skin_build_win.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "skin/image_utils_win.h"
#include "skin/skin_build_rules.h"
#include "skin/skin_builtin_win.h"

namespace qm {

namespace {

class SkinImages {
public:
    explicit SkinImages(const TSkinReader& reader) : reader_(reader) {}
    TBitmap Load(const std::string& entry) const {
        TBitmap bitmap;
        if (entry.empty()) return bitmap;
        reader_.ExtractEntry(entry, bytes_);
        bitmap.LoadFromBytes(bytes_);
        return bitmap;
    }

private:
    const TSkinReader& reader_;
    mutable std::vector<uint8_t> bytes_;
};

template <class T>
std::unique_ptr<T> Make(const SkinObjectRecipe& r, const SkinImages& images) {
    auto object = std::make_unique<T>();
    static_cast<SkinObjectFields&>(*object) = r.fields;
    object->Bitmap = images.Load(r.image);
    return object;
}

void FillBorder(TDataSkinBorder& border, const SkinObjectRecipe& r, const SkinImages& images) {
    static_cast<SkinObjectFields&>(border) = r.fields;
    border.Bitmap = images.Load(r.image);
}

// Reads one element of the table by its reader; null when its section names
// no image. Derived elements are made later from the others.
template <class T>
std::unique_ptr<T> ReadElement(const TQuickIni& ini, const char* section, ElementReader reader,
                               const char* secondKey, uint32_t buttonText, const SkinImages& images) {
    std::optional<SkinObjectRecipe> recipe;
    switch (reader) {
    case ElementReader::Generic:
    case ElementReader::GenericCapped:
    case ElementReader::GenericOrBuiltin: recipe = ReadGeneric(ini, section, buttonText); break;
    case ElementReader::Bordered: recipe = ReadBordered(ini, section, secondKey, buttonText); break;
    case ElementReader::Progress: recipe = ReadProgress(ini, buttonText); break;
    case ElementReader::MenuBar: recipe = ReadMenuBar(ini, buttonText); break;
    case ElementReader::BoxLabel:
        if constexpr (std::is_base_of_v<SkinBoxLabelFields, T>) {
            const auto box = ReadBoxLabel(ini, section, buttonText);
            if (!box) return nullptr;
            auto object = Make<T>(*box, images);
            static_cast<SkinBoxLabelFields&>(*object) = box->box;
            return object;
        }
        return nullptr;
    case ElementReader::Derived:
    case ElementReader::OwnStep: return nullptr;
    }
    if (!recipe) return nullptr;
    auto object = Make<T>(*recipe, images);
    if constexpr (std::is_base_of_v<TDataSkinBorder, T>) object->Bitmap2 = images.Load(recipe->image2);
    if (reader == ElementReader::GenericCapped) {
        for (int* m : {&object->LeftWidth, &object->TopHeight, &object->RightWidth, &object->BottomHeight}) {
            *m = std::min(*m, kTabPaneMarginCap);
        }
    }
    return object;
}

// A part of a bitmap as a bitmap of its own.
TBitmap Crop(const TBitmap& source, int x, int y, int width, int height) {
    TBitmap out;
    if (source.Empty() || width <= 0 || height <= 0 || !out.Create(width, height)) return out;
    BitmapDC from(source);
    BitmapDC to(out);
    BitBlt(to, 0, 0, width, height, from, x, y, SRCCOPY);
    return out;
}

void ReadCaptionButtonsInto(const TQuickIni& ini, const std::vector<std::string>& sections, uint32_t buttonText,
                            const SkinImages& images, TBuiltSkin& s) {
    for (const SkinSysButtonRecipe& r : ReadCaptionButtons(ini, sections, buttonText)) {
        auto button = Make<TDataSkinSysButton>(r, images);
        static_cast<SkinSysButtonFields&>(*button) = r.sys;
        if (SettleCaptionButtonFrame(*button, r.sys, button->Bitmap.Width(), button->Bitmap.Height())) {
            button->Bitmap.Clear();
        }
        s.SysButtons.push_back(std::move(button));
    }
    std::vector<TDataSkinSysButton*> mdi;
    for (const SkinSysButtonRecipe& r : MdiCaptionButtons(buttonText)) {
        auto button = Make<TDataSkinSysButton>(r, images);
        static_cast<SkinSysButtonFields&>(*button) = r.sys;
        mdi.push_back(button.get());
        s.SysButtons.push_back(std::move(button));
    }
    const TBitmap strip = images.Load(SkinImageEntry(ini.ReadString("MDICONTROLS", "Image", "")));
    if (strip.Empty()) return;
    for (int i = 0; i < static_cast<int>(mdi.size()); ++i) {
        const MdiButtonCut cut = CutMdiButton(strip.Width(), i);
        mdi[static_cast<size_t>(i)]->Bitmap = Crop(strip, cut.srcX, 0, cut.width, strip.Height());
        mdi[static_cast<size_t>(i)]->XCoord = cut.xCoord;
    }
}

// Track and TRACKVERT fall back to the program's own pictures.
void FallBackToBuiltin(std::unique_ptr<TDataSkinObject>& track, const char* section, const wchar_t* resource,
                       uint32_t buttonText) {
    if (track && !track->Bitmap.Empty()) return;
    track = std::make_unique<TDataSkinObject>();
    track->Name = section;
    track->NormalColour2 = track->MouseOverColour2 = track->PressedColour2 = buttonText;
    track->Bitmap = LoadBuiltinBitmap(resource);
    track->LeftWidth = track->TopHeight = track->RightWidth = track->BottomHeight = 3;
    track->Tile = 0;
    track->Frame = 1;
}

void SetFrame(TDataSkinObject* object, const FrameRule& rule, const char* section, const TQuickIni& ini) {
    if (object) object->Frame = FrameAfterLoad(rule, section, *object, ini);
}

void SettleFrameCounts(TBuiltSkin& s, const TQuickIni& ini) {
#define QM_SETTLE_REFILLED(member, cls, frames) SetFrame(s.member.get(), frames, "", ini);
    QM_SKIN_REFILLED_ELEMENTS(QM_SETTLE_REFILLED)
#undef QM_SETTLE_REFILLED
    s.Button->RadioButtonFrame = GlyphFramesOf(s.Button->RadioButtonFrame, s.Button->RadioBitmap.Width(),
                                               s.Button->RadioBitmap.Height());
    s.Button->CheckButtonFrame = GlyphFramesOf(s.Button->CheckButtonFrame, s.Button->CheckBitmap.Width(),
                                               s.Button->CheckBitmap.Height());
#define QM_SETTLE_ELEMENT(member, cls, section, reader, second, frames) SetFrame(s.member.get(), frames, section, ini);
    QM_SKIN_ELEMENTS(QM_SETTLE_ELEMENT)
#undef QM_SETTLE_ELEMENT
}

} // namespace

void BuildSkin(const TQuickIni& ini, const TSkinReader& reader, TBuiltSkin& s) {
    const SkinImages images(reader);
    // 1. Sections and name.
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    s.SkinName = ini.ReadString("TitlebarSkin", "SkinName", "");

    // The colours are read before the borders only because every object's
    // *Colour2 values default to ButtonText; reading has no other effect.
    s.Colours = ReadSkinColours(ini);
    const uint32_t buttonText = s.Colours.value[ciButtonText];

    // 2. Borders.
    FillBorder(*s.BorderLeft, ReadSideBorder(ini, "Left", buttonText), images);
    FillBorder(*s.BorderRight, ReadSideBorder(ini, "Right", buttonText), images);
    FillBorder(*s.BorderTop, ReadSideBorder(ini, "Top", buttonText), images);
    FillBorder(*s.BorderBottom, ReadSideBorder(ini, "Bottom", buttonText), images);

    // 3. The colour lists.
    s.ColourList = ReadColourList(ini, sections);
    s.CustomColors = ReadCustomColours(ini);

    // 4. Caption buttons.
    ReadCaptionButtonsInto(ini, sections, buttonText, images, s);

    // 5. Push buttons.
    const SkinButtonRecipe buttons = ReadButtons(ini, buttonText);
    static_cast<SkinObjectFields&>(*s.Button) = buttons.fields;
    static_cast<SkinButtonFields&>(*s.Button) = buttons.button;
    s.Button->Bitmap = images.Load(buttons.image);
    s.Button->CheckBitmap = images.Load(buttons.image2);
    s.Button->RadioBitmap = images.Load(buttons.image3);

    // 6. Title.
    const SkinTitleRecipe title = ReadTitle(ini, buttonText);
    static_cast<SkinObjectFields&>(*s.Title) = title.fields;
    static_cast<SkinTitleFields&>(*s.Title) = title.title;
    s.Title->Bitmap = images.Load(title.image);

    // 7. The remaining objects, in the order of the table.
#define QM_READ_ELEMENT(member, cls, section, reader, second, frames) \
    s.member = ReadElement<cls>(ini, section, reader, second, buttonText, images);
    QM_SKIN_ELEMENTS(QM_READ_ELEMENT)
#undef QM_READ_ELEMENT
    if (s.ComboButton && !s.ComboButton->Bitmap.Empty()) {
        s.ComboButton->Bitmap2 = s.ComboButton->Bitmap.Clone();
        s.ComboButton->Bitmap2.SetBitCount(24);
        MirrorBitmap(s.ComboButton->Bitmap2);
    }
    FallBackToBuiltin(s.Track, "Track", kTrackResource, buttonText);
    FallBackToBuiltin(s.TrackVert, "TRACKVERT", kTrackVertResource, buttonText);

    // 9. Frame counts.
    SettleFrameCounts(s, ini);
    // 10 to 13. Derived images.
    BuildComboComposite(s, GetSystemMetrics(SM_CXHSCROLL) + 2);
    BuildComboxArrow(s);
    BuildToolbarGradient(s);
    // 14.
    s.FaceBrush.Reset(CreateSolidBrush(s.Colour(ciButtonFace)));
}

} // namespace qm
