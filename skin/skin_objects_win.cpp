/*
 * The Windows side of the built skin and of the component's skin objects: element hand-over,
 * colour and brush lookup, and run-time parts made lazily. The TBuiltSkin constructor allocates
 * each refilled element once. TSkinObjects::TakeSkinFrom later moves a new load's values into
 * those same objects, takes over the element slots and their source, and copies or moves the
 * colour data. Glyphs and SmallAppIcon are made on their first call and kept across loads.
 * SkinObjects attaches a TSkinObjects to a TSkinData the first time it is asked for.
 */
#include "skin/skin_objects_win.h"

#include "framework/application_win.h"
#include "framework/form_win.h"
#include "skin/image_math.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_builtin_win.h"

namespace qm {

uint32_t SystemColourRGB(int index) { return GetSysColor(index); }

TBuiltSkin::TBuiltSkin() {
// Each refilled element is allocated here, so that each load fills the same objects in place.
#define QM_MAKE_REFILLED(member, cls, frames) member = std::make_unique<cls>();
    QM_SKIN_REFILLED_ELEMENTS(QM_MAKE_REFILLED)
#undef QM_MAKE_REFILLED
    BorderLeft->Name = "Left";
    BorderRight->Name = "Right";
    BorderTop->Name = "Top";
    BorderBottom->Name = "Bottom";
    Title->Name = "Title";
}

TBuiltSkin::~TBuiltSkin() = default;

void TBuiltSkin::SetSource(std::shared_ptr<const SkinSource> source) { source_ = std::move(source); }

void TBuiltSkin::TakeElementsFrom(TBuiltSkin& built) {
// Whole slots are moved, so elements not yet made stay unmade and are built from the moved source
// on first use.
#define QM_TAKE_ELEMENT(member, cls, section, reader, second, frames) member##_ = std::move(built.member##_);
    QM_SKIN_ELEMENTS(QM_TAKE_ELEMENT)
#undef QM_TAKE_ELEMENT
    source_ = std::move(built.source_);
}

// The face and shadow colours reuse the load's brushes when it made them. Any other index gets a
// new solid brush handed to `made`.
HBRUSH TBuiltSkin::Brush(int index, BrushHandle& made) const {
    if (index == ciButtonFace && FaceBrush) return FaceBrush.Get();
    if (index == ciButtonShadow && ShadowBrush) return ShadowBrush.Get();
    made.Reset(CreateSolidBrush(Colour(index)));
    return made.Get();
}

COLORREF TBuiltSkin::Colour(int index) const {
    // An index outside the table gives 0 instead of reading past it.
    if (index < 0 || index >= kSkinColourCount) return 0;
    return ResolveColour(Colours.value[static_cast<size_t>(index)], SystemColourRGB);
}

void TSkinObjects::TakeSkinFrom(TBuiltSkin&& built) {
    // The refilled objects keep their identity: painters may hold them.
#define QM_TAKE_REFILLED(member, cls, frames) *member = std::move(*built.member);
    QM_SKIN_REFILLED_ELEMENTS(QM_TAKE_REFILLED)
#undef QM_TAKE_REFILLED
    SysButtons = std::move(built.SysButtons);
    // The elements of the old skin go; the new one's are made on first use.
    TakeElementsFrom(built);
    // Colours and CustomColors are copied; the rest is moved out of `built`.
    Colours = built.Colours;
    CustomColors = built.CustomColors;
    ColourList = std::move(built.ColourList);
    FaceBrush = std::move(built.FaceBrush);
    ShadowBrush = std::move(built.ShadowBrush);
    SkinName = std::move(built.SkinName);
}

namespace {

// The icon of the application's main window, else the program's own.
HICON ApplicationIcon() {
    // Tries the main form's small icon, then its big one. Without an application, a main form or a
    // window handle, it loads the executable's MAINICON resource.
    if (ApplicationExists() && Application().MainForm()) {
        if (HWND window = Application().MainForm()->Handle()) {
            auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
            if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
            if (icon) return icon;
        }
    }
    return LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
}

} // namespace

HIMAGELIST TSkinObjects::Glyphs() {
    if (!glyphs_) glyphs_.Reset(LoadBuiltinGlyphs());
    return glyphs_.Get();
}

const TBitmap& TSkinObjects::SmallAppIcon() {
    if (smallAppIconMade_) return smallAppIcon_;
    // The flag is set before any step that can fail, so a failed attempt is not retried and the
    // same empty bitmap is returned from then on.
    smallAppIconMade_ = true;
    const HICON source = ApplicationIcon();
    if (!source) return smallAppIcon_;
    const int cx = GetSystemMetrics(SM_CXSMICON);
    const int cy = GetSystemMetrics(SM_CYSMICON);
    // LR_COPYFROMRESOURCE asks for the resource image closest to the small-icon size rather than a
    // stretched copy.
    IconHandle icon(static_cast<HICON>(CopyImage(source, IMAGE_ICON, cx, cy, LR_COPYFROMRESOURCE)));
    if (!icon || !smallAppIcon_.Create(cx, cy)) return smallAppIcon_;
    // The bitmap is filled with kSkinMagenta first, so the pixels the icon's mask leaves uncovered
    // show that colour.
    smallAppIcon_.Fill(kSkinMagenta);
    BitmapDC dc(smallAppIcon_);
    DrawIconEx(dc, 0, 0, icon.Get(), cx, cy, 0, nullptr, DI_NORMAL);
    return smallAppIcon_;
}

TSkinObjects& SkinObjects(TSkinData& data) {
    // Only parts that are a TSkinObjects are reused; otherwise a new one is handed to SetParts.
    if (auto* objects = dynamic_cast<TSkinObjects*>(data.Parts())) return *objects;
    auto objects = std::make_unique<TSkinObjects>();
    TSkinObjects& ref = *objects;
    data.SetParts(std::move(objects));
    return ref;
}

// Never creates anything. The result is null when the parts are absent or of another type.
const TSkinObjects* FindSkinObjects(const TSkinData& data) { return dynamic_cast<const TSkinObjects*>(data.Parts()); }

} // namespace qm
