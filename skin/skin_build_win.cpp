#include "skin/skin_build_win.h"

#include <algorithm>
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

std::unique_ptr<TDataSkinBorder> MakeBordered(const SkinObjectRecipe& r, const SkinImages& images) {
    auto object = Make<TDataSkinBorder>(r, images);
    object->Bitmap2 = images.Load(r.image2);
    return object;
}

void FillBorder(TDataSkinBorder& border, const SkinObjectRecipe& r, const SkinImages& images) {
    static_cast<SkinObjectFields&>(border) = r.fields;
    border.Bitmap = images.Load(r.image);
}

std::unique_ptr<TDataSkinObject> Generic(const TQuickIni& ini, const char* section, uint32_t buttonText,
                                         const SkinImages& images) {
    const auto r = ReadGeneric(ini, section, buttonText);
    return r ? Make<TDataSkinObject>(*r, images) : nullptr;
}

std::unique_ptr<TDataSkinBorder> Bordered(const TQuickIni& ini, const char* section, const char* secondKey,
                                          uint32_t buttonText, const SkinImages& images) {
    const auto r = ReadBordered(ini, section, secondKey, buttonText);
    return r ? MakeBordered(*r, images) : nullptr;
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
                            const SkinImages& images, TSkinObjects& s) {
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
std::unique_ptr<TDataSkinObject> TrackOrBuiltin(const TQuickIni& ini, const char* section, const wchar_t* resource,
                                                uint32_t buttonText, const SkinImages& images) {
    auto track = Generic(ini, section, buttonText, images);
    if (track && !track->Bitmap.Empty()) return track;
    track = std::make_unique<TDataSkinObject>();
    track->Name = section;
    track->NormalColour2 = track->MouseOverColour2 = track->PressedColour2 = buttonText;
    track->Bitmap = LoadBuiltinBitmap(resource);
    track->LeftWidth = track->TopHeight = track->RightWidth = track->BottomHeight = 3;
    track->Tile = 0;
    track->Frame = 1;
    return track;
}

void SetFrame(TDataSkinObject* object, SkinSlot slot, const TQuickIni& ini) {
    if (object) object->Frame = FrameAfterLoad(slot, *object, ini);
}

void SettleFrameCounts(TSkinObjects& s, const TQuickIni& ini) {
    SetFrame(s.Button.get(), SkinSlot::Button, ini);
    s.Button->RadioButtonFrame = GlyphFramesOf(s.Button->RadioButtonFrame, s.Button->RadioBitmap.Width(),
                                               s.Button->RadioBitmap.Height());
    s.Button->CheckButtonFrame = GlyphFramesOf(s.Button->CheckButtonFrame, s.Button->CheckBitmap.Width(),
                                               s.Button->CheckBitmap.Height());
    SetFrame(s.Title.get(), SkinSlot::Title, ini);
    SetFrame(s.Progress.get(), SkinSlot::Progress, ini);
    SetFrame(s.MenuBar.get(), SkinSlot::MenuBar, ini);
    SetFrame(s.GroupBoxEdge.get(), SkinSlot::GroupBoxEdge, ini);
    SetFrame(s.GroupBox.get(), SkinSlot::GroupBox, ini);
    SetFrame(s.Tab.get(), SkinSlot::Tab, ini);
    SetFrame(s.StatusBar.get(), SkinSlot::StatusBar, ini);
    SetFrame(s.TabPane.get(), SkinSlot::TabPane, ini);
    SetFrame(s.ToolBars.get(), SkinSlot::ToolBars, ini);
    SetFrame(s.ComboButton.get(), SkinSlot::ComboButton, ini);
    SetFrame(s.SunkEdge.get(), SkinSlot::SunkEdge, ini);
    SetFrame(s.ExtraImages.get(), SkinSlot::ExtraImages, ini);
    SetFrame(s.Header.get(), SkinSlot::Header, ini);
    SetFrame(s.MenuItem.get(), SkinSlot::MenuItem, ini);
    SetFrame(s.MenuBackground.get(), SkinSlot::MenuBackground, ini);
    SetFrame(s.ScrollbarArrow.get(), SkinSlot::ScrollbarArrow, ini);
    SetFrame(s.HorzScroll.get(), SkinSlot::HorzScroll, ini);
    SetFrame(s.VertScroll.get(), SkinSlot::VertScroll, ini);
    SetFrame(s.HorzScrollThumb.get(), SkinSlot::HorzScrollThumb, ini);
    SetFrame(s.VertScrollThumb.get(), SkinSlot::VertScrollThumb, ini);
    for (auto* thumb : {s.ThumbHorz.get(), s.ThumbVert.get(), s.ThumbLeft.get(), s.ThumbRight.get(), s.ThumbUp.get(),
                        s.ThumbDown.get()}) {
        SetFrame(thumb, SkinSlot::Thumb, ini);
    }
    SetFrame(s.UpDownHorz.get(), SkinSlot::UpDown, ini);
    SetFrame(s.UpDownVert.get(), SkinSlot::UpDown, ini);
}

} // namespace

void BuildSkin(const TQuickIni& ini, const TSkinReader& reader, TSkinObjects& s) {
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

    // 7. The remaining objects.
    if (const auto r = ReadProgress(ini, buttonText)) s.Progress = MakeBordered(*r, images);
    s.ProgressChunk = Generic(ini, "Progress.Chunk", buttonText, images);
    if (const auto r = ReadMenuBar(ini, buttonText)) s.MenuBar = Make<TDataSkinObject>(*r, images);
    s.GroupBoxEdge = Generic(ini, "GroupBoxEdge", buttonText, images);
    if (const auto r = ReadBoxLabel(ini, "GroupBox", buttonText)) {
        s.GroupBox = Make<TDataSkinBoxLabel>(*r, images);
        static_cast<SkinBoxLabelFields&>(*s.GroupBox) = r->box;
    }
    s.Tab = Bordered(ini, "Tabs", "Border", buttonText, images);
    s.StatusBar = Generic(ini, "StatusBarEdges", buttonText, images);
    s.TabPane = Generic(ini, "Tab.Pane", buttonText, images);
    if (s.TabPane) {
        for (int* m : {&s.TabPane->LeftWidth, &s.TabPane->TopHeight, &s.TabPane->RightWidth, &s.TabPane->BottomHeight}) {
            *m = std::min(*m, kTabPaneMarginCap);
        }
    }
    s.ToolBars = Generic(ini, "ToolBars", buttonText, images);
    s.ComboButton = Bordered(ini, "ComboButton", "", buttonText, images);
    s.SunkEdge = Generic(ini, "SunkEdge", buttonText, images);
    if (s.ComboButton && !s.ComboButton->Bitmap.Empty()) {
        s.ComboButton->Bitmap2 = s.ComboButton->Bitmap.Clone();
        s.ComboButton->Bitmap2.SetBitCount(24);
        MirrorBitmap(s.ComboButton->Bitmap2);
    }
    s.ExtraImages = Generic(ini, "ExtraImages", buttonText, images);
    s.Header = Generic(ini, "Headerbar", buttonText, images);
    s.MenuItem = Generic(ini, "MenuItem", buttonText, images);
    s.MenuBackground = Generic(ini, "MenuBackground", buttonText, images);
    s.ScrollbarArrow = Generic(ini, "Scrollbar", buttonText, images);
    s.HorzScroll = Generic(ini, "HorzScroll", buttonText, images);
    s.VertScroll = Generic(ini, "VertScroll", buttonText, images);
    s.HorzScrollThumb = Generic(ini, "HorzScrollThumb", buttonText, images);
    s.VertScrollThumb = Generic(ini, "VertScrollThumb", buttonText, images);
    s.ThumbHorz = Generic(ini, "Trackbar.ThumbHorz", buttonText, images);
    s.ThumbVert = Generic(ini, "Trackbar.ThumbVert", buttonText, images);
    s.ThumbLeft = Generic(ini, "Trackbar.ThumbLeft", buttonText, images);
    s.ThumbRight = Generic(ini, "Trackbar.ThumbRight", buttonText, images);
    s.ThumbUp = Generic(ini, "Trackbar.ThumbUp", buttonText, images);
    s.ThumbDown = Generic(ini, "Trackbar.ThumbDown", buttonText, images);
    s.UpDownHorz = Bordered(ini, "UpDown.Horz", "GlyphImage", buttonText, images);
    s.UpDownVert = Bordered(ini, "UpDown.Vert", "GlyphImage", buttonText, images);
    s.Track = TrackOrBuiltin(ini, "Track", kTrackResource, buttonText, images);
    s.TrackVert = TrackOrBuiltin(ini, "TRACKVERT", kTrackVertResource, buttonText, images);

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
