/*
 * Skins combo boxes by drawing the button over the control after the control has painted;
 * depending on the ComboButton Style, the frame around it is drawn too. Positions come from the
 * window rect recorded in the last Paint call. Attached branches: an extended combo box's own
 * window only attaches a second, extended TSkinComBox to the combo inside it, while an ordinary
 * combo follows its edit child and gives its lists skinned scroll bars. Mouse moves, button
 * presses and drop-down notifications set the hot and pressed bits, which StateFrame turns into a
 * strip frame. Draw then picks the flat, whole, sunken or extended painter, and each one mirrors
 * the strip for a left-side button.
 */
#include "skin/controls/skin_combo_box_win.h"

#include <algorithm>
#include <memory>

#include <commctrl.h>

#include "base/strings.h"
#include "framework/private_messages.h"
#include "skin/controls/combo_list_scrollbar_win.h"
#include "skin/controls/skin_scrollbar_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/image_utils_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// The framework's notice that the mouse has left a control.
constexpr UINT kFrameworkMouseLeave = 0xB014;
// On the NT family the desktop window: a list parented to it is a pop-up.
const HWND kDesktopHandle = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10014));

RECT AsRect(const SliceRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The margins of an object's mirrored image: left and right change places.
SliceMargins MirroredMargins(const TDataSkinObject& o) {
    // For example, margins of left 3, top 2, right 5 and bottom 2 become 5, 2, 3, 2 for the
    // mirror.
    return {o.RightWidth, o.TopHeight, o.LeftWidth, o.BottomHeight};
}

} // namespace

// The control's parts with their rects moved from client to window coordinates.
struct TSkinComBox::Parts {
    // Filled by ReadParts. The rects inside info stay in client coordinates, while item and button
    // are moved copies.
    COMBOBOXINFO info{};
    RECT item{};
    RECT button{};
};

// The edit's subclass calls back into this object, so it is removed before the object goes.
TSkinComBox::~TSkinComBox() { editSubclass_.Remove(); }

void TSkinComBox::Unskin() {
    editSubclass_.Remove();
    // Clearing dropped_ makes DroppedDown ask the control again.
    dropped_ = false;
    TSkinControlBase::Unskin();
}

// --- Attach ---------------------------------------------------------------------------

void TSkinComBox::Attached() {
    // The comparison is made in lower case because window class names are case-insensitive.
    if (LowerCase(WindowClassName(Control())) == "comboboxex32") {
        // The combo box inside draws the control; this window holds it only.
        holder_ = true;
        // Returning here skips FollowEdit and SkinLists for the holder; the inner combo's skin
        // goes through Attached on its own.
        SkinInnerCombo();
        return;
    }
    FollowEdit();
    SkinLists();
}

void TSkinComBox::SkinInnerCombo() {
    HWND inner = reinterpret_cast<HWND>(SendMessageW(Control(), CBEM_GETCOMBOCONTROL, 0, 0));
    // No second skin is made for a window the form already skins.
    if (!inner || Form().FindControlSkin(inner)) return;
    // Passing true marks the new skin as extended, so its Draw takes the DrawExtended path.
    AttachControlSkin(Form(), Data(), std::make_unique<TSkinComBox>(inner, true));
}

void TSkinComBox::FollowEdit() {
    // SkinChanged runs Attached again, so an installed subclass is kept rather than installed
    // twice.
    if (editSubclass_.Installed()) return;
    // The low two style bits hold the combo type, and only a CBS_DROPDOWN combo has its edit
    // followed.
    if ((GetWindowLongW(Control(), GWL_STYLE) & 3) != CBS_DROPDOWN) return;
    COMBOBOXINFO info;
    // The edit handle must exist and differ from the combo itself before it is subclassed.
    if (!QueryComboBoxInfo(Control(), info) || !info.hwndItem || info.hwndItem == Control()) return;
    editSubclass_.Install(info.hwndItem, [this](TMessage& m) { EditMessage(m); });
}

void TSkinComBox::EditMessage(TMessage& m) {
    // The edit finishes its own handling first; the skin reacts afterwards.
    editSubclass_.CallPrevious(m);
    if (!SkinActive()) return;
    // The combo is painted straight away: invalidating it would make the
    // edit, its child, paint again.
    if (m.msg == WM_PAINT) Paint(nullptr);
    else TrackPressed(m.msg);
}

void TSkinComBox::SkinLists() {
    const LONG style = GetWindowLongW(Control(), GWL_STYLE);
    // Drop-down and drop-down-list combos hand their list to AttachComboListScrollBar instead.
    if ((style & 3) != CBS_SIMPLE) {
        AttachComboListScrollBar(Form(), Data(), Control());
        return;
    }
    COMBOBOXINFO info;
    if (!QueryComboBoxInfo(Control(), info) || !info.hwndList || Form().FindControlSkin(info.hwndList)) return;
    HWND parent = GetParent(info.hwndList);
    const bool popup = (GetWindowLongW(info.hwndList, GWL_STYLE) & WS_POPUP) != 0;
    // A pop-up list, or one whose parent is the desktop, is left alone here. Only a list living
    // inside the combo gets a TSkinScrollbarH.
    if (popup || parent == kDesktopHandle || parent == GetDesktopWindow()) return;
    AttachControlSkin(Form(), Data(), std::make_unique<TSkinScrollbarH>(info.hwndList));
}

// --- Messages ------------------------------------------------------------------------

bool TSkinComBox::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    // Both the framework's and the system's mouse-leave clear the hot bit, and the message still
    // goes on to the control.
    if (m.msg == kFrameworkMouseLeave || m.msg == WM_MOUSELEAVE) SetState(kHot, false);
    return true;
}

void TSkinComBox::AfterMessage(TMessage& m) {
    switch (m.msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        break;  // the control repaints what the focus changes itself
    case WM_DRAWITEM:
    case WM_NCPAINT:
        // After WM_DRAWITEM or WM_NCPAINT the control has drawn over the button, so the skin
        // paints again at once on a window DC.
        Paint(nullptr);
        break;
    case WM_MOUSEMOVE:
        MouseMoved(m);
        break;
    case CN_COMMAND:
        Command(m);
        break;
    default:
        // Button presses only change the pressed bit, and SetState repaints if that changed
        // anything. Every other message gets the base reactions, including the paint after
        // WM_PAINT.
        if (!TrackPressed(m.msg)) TSkinControlBase::AfterMessage(m);
        break;
    }
}

void TSkinComBox::MouseMoved(const TMessage& m) {
    COMBOBOXINFO info;
    // The holder window draws nothing, so it keeps no hot state.
    if (holder_ || !QueryComboBoxInfo(Control(), info)) return;
    // Casting through short keeps points left of or above the client area negative.
    const POINT at{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
    // Both rcButton and the mouse point are in client coordinates.
    const bool inside = PtInRect(&info.rcButton, at) != FALSE;
    if (inside && EnabledLook()) {
        // Leave tracking is requested only on entering the hot state, so each entry brings one
        // WM_MOUSELEAVE.
        if (!Hot()) TrackMouseLeave();
        SetState(kHot, true);
    } else {
        SetState(kHot, false);
    }
}

void TSkinComBox::Command(const TMessage& m) {
    const WORD code = HIWORD(m.wParam);
    if (code != CBN_DROPDOWN && code != CBN_CLOSEUP) return;
    // Only CBN_DROPDOWN and CBN_CLOSEUP reach this line; any other notification code returns
    // above.
    dropped_ = code == CBN_DROPDOWN;
    // Opening leaves the pressed bit as the mouse set it, because StateFrame shows pressed while
    // the list is dropped anyway.
    if (!dropped_) SetState(kPressed, false);
    Repaint();
}

bool TSkinComBox::DroppedDown() const {
    // Either the noted notification or the control's own answer counts as dropped down.
    return dropped_ || SendMessageW(Control(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

int TSkinComBox::StateFrame() const {
    HWND focus = GetFocus();
    ComboState s;
    s.disabled = !EnabledLook();
    s.pressed = Pressed() || DroppedDown();
    // Focus in the edit child counts as focus of the combo.
    s.focused = focus && (focus == Control() || IsChild(Control(), focus));
    s.hot = Hot();
    return ComboStateFrame(s);
}

// --- Painting ------------------------------------------------------------------------

bool TSkinComBox::ReadParts(Parts& parts) const {
    if (!QueryComboBoxInfo(Control(), parts.info)) return false;
    POINT origin{0, 0};
    ClientToScreen(Control(), &origin);
    // windowRect_ is set by Paint, so the offsets hold only during a paint. For example, a client
    // origin at screen 105,205 and a window at 100,200 move each part by 5,5.
    const int dx = origin.x - windowRect_.left;
    const int dy = origin.y - windowRect_.top;
    parts.item = parts.info.rcItem;
    parts.button = parts.info.rcButton;
    OffsetRect(&parts.item, dx, dy);
    OffsetRect(&parts.button, dx, dy);
    return true;
}

bool TSkinComBox::LeftButton() const {
    return (GetWindowLongW(Control(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
}

void TSkinComBox::Draw(HDC dc, const RECT& rect) {
    const TDataSkinBorder* button = Skin().ComboButton();
    // The holder draws nothing, and without a button image the control keeps its own look.
    if (holder_ || !button || button->Bitmap.Empty()) return;
    Parts parts;
    // A button reported invisible means there is nothing to draw.
    if (!ReadParts(parts) || (parts.info.stateButton & STATE_SYSTEM_INVISIBLE)) return;
    const int frame = StateFrame();
    // The painters change clipping and selections, and RestoreDC at the end undoes them.
    const int saved = SaveDC(dc);
    if (extended_) {
        DrawExtended(dc, rect, parts, frame);
    } else {
        switch (ComboLookOf(button->Style)) {
        case ComboLook::Flat: DrawFlat(dc, rect, frame); break;
        case ComboLook::Whole: DrawWhole(dc, rect, frame); break;
        case ComboLook::Sunken: DrawSunken(dc, rect, parts, frame); break;
        }
    }
    RestoreDC(dc, saved);
}

void TSkinComBox::DrawFlat(HDC dc, const RECT& rect, int frame) {
    const TDataSkinBorder& button = *Skin().ComboButton();
    RECT inner = rect;
    InflateRect(&inner, -1, -1);
    // A one-pixel ring just inside the edge is framed with the brush currently selected in the DC;
    // the outer edge then gets the skin's shadow colour.
    FrameRect(dc, &inner, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const SliceRect column = ComboFlatColumn(width, height, GetSystemMetrics(SM_CYVTHUMB), LeftButton());
    if (column.IsEmpty()) return;
    FillFace(dc, AsRect(column));
    BrushHandle made;
    FrameRect(dc, &rect, Skin().Brush(ciButtonShadow, made));
    const int frames = FramesOf(button);
    // The frame width is the strip width divided by its frame count, and the frame height is the
    // strip height.
    const SliceRect face = ComboFlatButton(column, button.Bitmap.Width() / frames, button.Bitmap.Height());
    if (face.IsEmpty()) return;
    DrawStripFrame(dc, AsRect(face), StripFrame{&button.Bitmap, frames, frame, false}, PieceStyle{{}, false, true});
}

void TSkinComBox::DrawWhole(HDC dc, const RECT& rect, int frame) {
    const TDataSkinBorder& button = *Skin().ComboButton();
    if (!LeftButton()) {
        DrawFaceByState(dc, rect, button, frame);
        return;
    }
    // The left-side picture is the mirrored strip: its frames run backwards.
    if (const TDataSkinObject* edge = Skin().SunkEdge(); edge && !edge->Bitmap.Empty()) {
        // MirroredFrame maps the state frame into the reversed frame order of the mirrored
        // picture.
        DrawFaceByState(dc, rect, *edge, MirroredFrame(frame, FramesOf(*edge)));
        return;
    }
    // Without a mirrored second bitmap, a left-button combo in this look gets no skinned face.
    if (button.Bitmap2.Empty()) return;
    const int frames = FramesOf(button);
    DrawSliced(dc, rect, StripFrame{&button.Bitmap2, frames, MirroredFrame(frame, frames), false},
               PieceStyle{MirroredMargins(button), button.Tile == 1, button.Trans == 1});
}

void TSkinComBox::DrawSunken(HDC dc, const RECT& rect, const Parts& parts, int frame) {
    const TDataSkinBorder& button = *Skin().ComboButton();
    if (const TDataSkinObject* edge = Skin().SunkEdge(); edge && !edge->Bitmap.Empty()) {
        const int saved = SaveDC(dc);
        // Clipping out the item rect keeps the sunk edge off the control's text area.
        ExcludeClipRect(dc, parts.item.left, parts.item.top, parts.item.right, parts.item.bottom);
        DrawFaceByState(dc, rect, *edge, frame);
        RestoreDC(dc, saved);
    }
    // The column is ours even where a control that keeps its button at the
    // right puts its text area.
    const SliceRect column = ComboButtonColumn(rect.right - rect.left, rect.bottom - rect.top,
                                               GetSystemMetrics(SM_CXHSCROLL), LeftButton());
    if (column.IsEmpty()) return;
    const int frames = FramesOf(button);
    // A left button uses the mirrored Bitmap2 with swapped margins and reversed frames. Without
    // Bitmap2, the normal strip is drawn unmirrored.
    const bool mirrored = LeftButton() && !button.Bitmap2.Empty();
    const StripFrame strip{mirrored ? &button.Bitmap2 : &button.Bitmap, frames,
                           mirrored ? MirroredFrame(frame, frames) : frame, false};
    DrawSliced(dc, AsRect(column), strip,
               PieceStyle{mirrored ? MirroredMargins(button) : MarginsOf(button), false, true});
    DrawArrowGlyph(dc, AsRect(column), frame);
}

void TSkinComBox::DrawExtended(HDC dc, const RECT& rect, const Parts& parts, int frame) {
    // HasBorder is true when the window is larger than its client area.
    if (HasBorder(Control())) FrameSunken(dc, rect, 1);
    if (IsRectEmpty(&parts.button)) return;
    const TDataSkinBorder& button = *Skin().ComboButton();
    // The button is filled with the face colour first, so transparent parts of the strip show the
    // face.
    FillFace(dc, parts.button);
    // A Style 2 skin's image is a whole combo box per frame; the arrow cut
    // out of it is the button.
    if (button.Style == 2) {
        const TDataSkinObject* arrow = Skin().ComboxArrow();
        if (!arrow || arrow->Bitmap.Empty()) return;
        const int frames = FramesOf(*arrow);
        // std::min keeps the frame within the arrow strip. For example, state frame 5 on a 4-frame
        // strip shows frame 4.
        DrawStripFrame(dc, parts.button, StripFrame{&arrow->Bitmap, frames, std::min(frame, frames), false},
                       PieceStyle{{}, false, arrow->Trans == 1});
        return;
    }
    DrawSliced(dc, parts.button, StripFrame{&button.Bitmap, FramesOf(button), frame, false},
               PieceStyle{MarginsOf(button), false, true});
    DrawArrowGlyph(dc, parts.button, frame);
}

void TSkinComBox::DrawArrowGlyph(HDC dc, const RECT& column, int frame) const {
    const TDataSkinObject* glyph = Skin().ExtraImages();
    if (!glyph || glyph->Bitmap.Empty()) return;
    const int frames = FramesOf(*glyph);
    DrawCenteredGlyph(dc, column, StripFrame{&glyph->Bitmap, frames, std::min(frame, frames), false},
                      PieceStyle{{}, false, true});
}

} // namespace qm
