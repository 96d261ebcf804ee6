/*
 * Turns skin recipes into Windows skin objects. BuildSkin reads the fixed objects at once, in
 * numbered steps, and then hands a shared SkinSource to the built skin. TBuiltSkin::MakeElement
 * later makes each element-table object from that source on first request. Recipes become objects
 * by slicing their fields into the object and loading the named entries through SkinImages. Each
 * element's made flag is set once it has been tried, whether it gave an object, gave null or
 * threw, so it is never tried again.
 */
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
    // An empty entry name gives an empty bitmap without touching the archive. Any other entry is
    // extracted into one reused buffer and then decoded.
    TBitmap Load(const std::string& entry) const {
        TBitmap bitmap;
        if (entry.empty()) return bitmap;
        reader_.ExtractEntry(entry, bytes_);
        bitmap.LoadFromBytes(bytes_);
        return bitmap;
    }

private:
    const TSkinReader& reader_;
    // The buffer is mutable so that Load can stay const while reusing it across loads.
    mutable std::vector<uint8_t> bytes_;
};

template <class T>
std::unique_ptr<T> Make(const SkinObjectRecipe& r, const SkinImages& images) {
    // The recipe's fields are sliced into the object's SkinObjectFields base. Any extra base (sys,
    // button or box fields) is the caller's to copy.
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
std::unique_ptr<T> ReadElement(const TQuickIni& ini, std::string_view section, ElementReader reader,
                               std::string_view secondKey, uint32_t buttonText, const SkinImages& images) {
    std::optional<SkinObjectRecipe> recipe;
    switch (reader) {
    case ElementReader::Generic:
    case ElementReader::GenericCapped:
    case ElementReader::GenericOrBuiltin: recipe = ReadGeneric(ini, section, buttonText); break;
    case ElementReader::Bordered: recipe = ReadBordered(ini, section, secondKey, buttonText); break;
    case ElementReader::Progress: recipe = ReadProgress(ini, buttonText); break;
    case ElementReader::MenuBar: recipe = ReadMenuBar(ini, buttonText); break;
    case ElementReader::BoxLabel:
        // Only table types derived from SkinBoxLabelFields can take box-label values; any other
        // type given this reader gets null.
        if constexpr (std::is_base_of_v<SkinBoxLabelFields, T>) {
            const auto box = ReadBoxLabel(ini, section, buttonText);
            if (!box) return nullptr;
            auto object = Make<T>(*box, images);
            static_cast<SkinBoxLabelFields&>(*object) = box->box;
            return object;
        }
        return nullptr;
    case ElementReader::Derived:
    // Rows that other code makes give null here.
    case ElementReader::OwnStep: return nullptr;
    }
    if (!recipe) return nullptr;
    auto object = Make<T>(*recipe, images);
    // Only border types carry Bitmap2; for other types image2 is ignored.
    if constexpr (std::is_base_of_v<TDataSkinBorder, T>) object->Bitmap2 = images.Load(recipe->image2);
    // Example: a LeftWidth of 9 is capped to 4, while smaller or negative values stay as they are.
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
    // An empty source, a size that is not positive, or a failed Create gives an empty bitmap.
    // Otherwise the copy starts at (x, y) in the source.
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
        // Settling needs the loaded image's size, so it runs after Make. A true result clears the
        // bitmap but keeps the button.
        if (SettleCaptionButtonFrame(*button, r.sys, button->Bitmap.Width(), button->Bitmap.Height())) {
            button->Bitmap.Clear();
        }
        s.SysButtons.push_back(std::move(button));
    }
    // These raw pointers stay valid after the unique_ptrs move into SysButtons, because moving a
    // unique_ptr does not move the object it owns.
    std::vector<TDataSkinSysButton*> mdi;
    for (const SkinSysButtonRecipe& r : MdiCaptionButtons(buttonText)) {
        auto button = Make<TDataSkinSysButton>(r, images);
        static_cast<SkinSysButtonFields&>(*button) = r.sys;
        mdi.push_back(button.get());
        s.SysButtons.push_back(std::move(button));
    }
    const TBitmap strip = images.Load(SkinImageEntry(ini.ReadString("MDICONTROLS", "Image", "")));
    // Without an [MDICONTROLS] image, the three MDI buttons keep no bitmap and an XCoord of 0.
    if (strip.Empty()) return;
    for (int i = 0; i < static_cast<int>(mdi.size()); ++i) {
        const MdiButtonCut cut = CutMdiButton(strip.Width(), i);
        // Each cut spans the full height of the strip.
        mdi[static_cast<size_t>(i)]->Bitmap = Crop(strip, cut.srcX, 0, cut.width, strip.Height());
        mdi[static_cast<size_t>(i)]->XCoord = cut.xCoord;
    }
}

// Track and TRACKVERT fall back to the program's own pictures.
void FallBackToBuiltin(std::unique_ptr<TDataSkinObject>& track, std::string_view section, uint32_t buttonText) {
    // A read object that has an image is kept. A missing object, or one without an image, is
    // replaced by a fresh object with the program's own bitmap.
    if (track && !track->Bitmap.Empty()) return;
    track = std::make_unique<TDataSkinObject>();
    track->Name = std::string(section);
    track->NormalColour2 = track->MouseOverColour2 = track->PressedColour2 = buttonText;
    track->Bitmap = LoadBuiltinBitmap(section == "Track" ? kTrackResource : kTrackVertResource);
    // The built-in pictures take fixed values: margins of 3, no tiling and one frame.
    track->LeftWidth = track->TopHeight = track->RightWidth = track->BottomHeight = 3;
    track->Tile = 0;
    track->Frame = 1;
}

void SetFrame(TDataSkinObject* object, const FrameRule& rule, std::string_view section, const TQuickIni& ini) {
    // Null objects, which come from sections with no image, are skipped.
    if (object) object->Frame = FrameAfterLoad(rule, section, *object, ini);
}

void SettleRefilledFrameCounts(TBuiltSkin& s, const TQuickIni& ini) {
// Each element that QM_SKIN_REFILLED_ELEMENTS lists gets its frame rule applied with an empty
// section name.
#define QM_SETTLE_REFILLED(member, cls, frames) SetFrame(s.member.get(), frames, "", ini);
    QM_SKIN_REFILLED_ELEMENTS(QM_SETTLE_REFILLED)
#undef QM_SETTLE_REFILLED
    s.Button->RadioButtonFrame = GlyphFramesOf(s.Button->RadioButtonFrame, s.Button->RadioBitmap.Width(),
                                               s.Button->RadioBitmap.Height());
    // The glyph counts are settled last, each from its own image's size; a nonzero count from the
    // skin is kept.
    s.Button->CheckButtonFrame = GlyphFramesOf(s.Button->CheckButtonFrame, s.Button->CheckBitmap.Width(),
                                               s.Button->CheckBitmap.Height());
}

// One row of the element table read from the skin, its frame count settled.
template <class T>
std::unique_ptr<T> ReadRow(const SkinSource& source, SkinElementId id) {
    // The id indexes kSkinElements directly, so the order of the table must match SkinElementId.
    const SkinElementInfo& row = kSkinElements[static_cast<size_t>(id)];
    const SkinImages images(source.reader);
    auto object = ReadElement<T>(source.ini, row.section, row.reader, row.secondKey, source.buttonText, images);
    // Only plain TDataSkinObject rows can fall back to a built-in picture. The frame rule then
    // runs on whatever object results, the fallback included.
    if constexpr (std::is_same_v<T, TDataSkinObject>) {
        if (row.reader == ElementReader::GenericOrBuiltin) FallBackToBuiltin(object, row.section, source.buttonText);
    }
    SetFrame(object.get(), row.frames, row.section, source.ini);
    return object;
}

std::unique_ptr<TDataSkinTabs> WithFlippedCopy(std::unique_ptr<TDataSkinTabs> tabs) {
    if (tabs && !tabs->Bitmap.Empty()) {
        // The flipped copy is made from a 24-bit clone, so the loaded bitmap stays as it was.
        tabs->Flipped = tabs->Bitmap.Clone();
        tabs->Flipped.SetBitCount(24);
        FlipBitmap(tabs->Flipped);
    }
    return tabs;
}

template <class T>
void Fill(SkinElementSlot<T>& slot, std::unique_ptr<T> object) {
    // made is set even when the object is null, so a section with no image is not read again.
    slot.object = std::move(object);
    slot.made = true;
}

} // namespace

void TBuiltSkin::MakeElement(SkinElementId id) const {
    try {
        if (!source_) {
            // Nothing loaded: every element is empty.
#define QM_MARK_EMPTY(member, cls, section, reader, second, frames) member##_.made = true;
            QM_SKIN_ELEMENTS(QM_MARK_EMPTY)
#undef QM_MARK_EMPTY
            return;
        }
        // Ids that are not a plain table read are handled first: the combo trio is made together,
        // the tool-bar gradient comes from the source, and Tab gets a flipped copy.
        switch (id) {
        case SkinElementId::ComboButton:
        case SkinElementId::SunkEdge:
        case SkinElementId::ComboxArrow: MakeComboElements(); return;
        case SkinElementId::Toolbar: Fill(Toolbar_, MakeToolbarGradient(*source_)); return;
        case SkinElementId::Tab: Fill(Tab_, WithFlippedCopy(ReadRow<TDataSkinTabs>(*source_, id))); return;
        default: break;
        }
        switch (id) {
#define QM_MAKE_ELEMENT(member, cls, section, reader, second, frames) \
    case SkinElementId::member: Fill(member##_, ReadRow<cls>(*source_, id)); return;
            QM_SKIN_ELEMENTS(QM_MAKE_ELEMENT)
#undef QM_MAKE_ELEMENT
        }
    } catch (const std::exception&) {
        // Out of memory or of GDI objects: this element keeps the standard look.
    }
// This point is reached only when no case returned, such as after an exception. The element is
// marked made so it is not tried again, and its object is left as it was.
#define QM_MARK_MADE(member, cls, section, reader, second, frames) \
    if (id == SkinElementId::member) member##_.made = true;
    QM_SKIN_ELEMENTS(QM_MARK_MADE)
#undef QM_MARK_MADE
}

// The combo box's images are made together: the composite changes the button
// and the edge, and the arrow is cut out of the composite.
void TBuiltSkin::MakeComboElements() const {
    // All three are marked before reading, so a throw anywhere in this method still leaves none of
    // them to retry. The catch in MakeElement marks only the id that was asked for.
    ComboButton_.made = SunkEdge_.made = ComboxArrow_.made = true;
    auto button = ReadRow<TDataSkinBorder>(*source_, SkinElementId::ComboButton);
    auto edge = ReadRow<TDataSkinObject>(*source_, SkinElementId::SunkEdge);
    // Bitmap2 becomes a 24-bit mirrored clone of the button image.
    if (button && !button->Bitmap.Empty()) {
        button->Bitmap2 = button->Bitmap.Clone();
        button->Bitmap2.SetBitCount(24);
        MirrorBitmap(button->Bitmap2);
    }
    // The composite needs both objects, but the arrow is still made when the edge is null.
    if (button && edge) BuildComboComposite(*edge, *button, ExtraImages(), source_->comboArrowWidth);
    if (button) ComboxArrow_.object = MakeComboxArrow(*button, edge.get(), *source_);
    ComboButton_.object = std::move(button);
    SunkEdge_.object = std::move(edge);
}

void BuildSkin(TQuickIni ini, TSkinReader reader, TBuiltSkin& s) {
    // images and text point into the source, and this function's shared_ptr keeps it alive until
    // it moves into the skin at the end.
    auto source = std::make_shared<SkinSource>();
    source->ini = std::move(ini);
    source->reader = std::move(reader);
    const SkinImages images(source->reader);
    const TQuickIni& text = source->ini;
    // 1. Sections and name.
    std::vector<std::string> sections;
    text.ReadSections(sections);
    // SkinName is empty when [TitlebarSkin] does not set it.
    s.SkinName = text.ReadString("TitlebarSkin", "SkinName", "");

    // The colours are read before the borders only because every object's
    // *Colour2 values default to ButtonText; reading has no other effect.
    s.Colours = ReadSkinColours(text);
    const uint32_t buttonText = s.Colours.value[ciButtonText];

    // 2. Borders.
    FillBorder(*s.BorderLeft, ReadSideBorder(text, "Left", buttonText), images);
    FillBorder(*s.BorderRight, ReadSideBorder(text, "Right", buttonText), images);
    FillBorder(*s.BorderTop, ReadSideBorder(text, "Top", buttonText), images);
    FillBorder(*s.BorderBottom, ReadSideBorder(text, "Bottom", buttonText), images);

    // 3. The colour lists.
    s.ColourList = ReadColourList(text, sections);
    s.CustomColors = ReadCustomColours(text);

    // 4. Caption buttons.
    ReadCaptionButtonsInto(text, sections, buttonText, images, s);

    // 5. Push buttons.
    const SkinButtonRecipe buttons = ReadButtons(text, buttonText);
    // Both base parts are copied by slicing, and the three images are loaded separately.
    static_cast<SkinObjectFields&>(*s.Button) = buttons.fields;
    static_cast<SkinButtonFields&>(*s.Button) = buttons.button;
    s.Button->Bitmap = images.Load(buttons.image);
    s.Button->CheckBitmap = images.Load(buttons.image2);
    s.Button->RadioBitmap = images.Load(buttons.image3);

    // 6. Title.
    const SkinTitleRecipe title = ReadTitle(text, buttonText);
    static_cast<SkinObjectFields&>(*s.Title) = title.fields;
    static_cast<SkinTitleFields&>(*s.Title) = title.title;
    s.Title->Bitmap = images.Load(title.image);

    // 7. Frame counts of the objects above; the element table's objects
    // settle theirs when they are made.
    SettleRefilledFrameCounts(s, text);
    // SettleToolbarColour changes the colour table, so it must run before toolbarColour is copied
    // into the source below.
    SettleToolbarColour(s);
    s.FaceBrush.Reset(CreateSolidBrush(s.Colour(ciButtonFace)));
    s.ShadowBrush.Reset(CreateSolidBrush(s.Colour(ciButtonShadow)));

    // What the element table's objects are made from, on first use.
    source->buttonText = buttonText;
    // The scroll-bar width is taken once, when the skin is built.
    source->comboArrowWidth = GetSystemMetrics(SM_CXHSCROLL) + 2;
    source->buttonFace = s.Colours.value[ciButtonFace];
    // buttonFace is the raw value from the table; buttonFaceRGB is what Colour gives for it.
    source->buttonFaceRGB = s.Colour(ciButtonFace);
    source->toolbarColour = s.Colours.value[ciToolbarColour];
    // From here on, the element-table objects can be made on demand.
    s.SetSource(std::move(source));
}

} // namespace qm
