/*
 * Skins scrolled windows by laying TWScrollbar covers over their bars. TSkinScrollbarBase owns up
 * to two covers, made on the first attach and kept across skin changes. It places, invalidates and
 * enables them, sends scroll codes to the cover of the bar that scrolled, and fills the square
 * between two showing bars. TSkinScrollbar adds a two-ring border to framework controls and sets
 * their "FixedColor" to the face colour, restoring it on unskin. TSkinListView also sets the list
 * view's background colours. TSkinScrollbarH serves windows without a control object.
 * InstallScrollBarSkins registers the maker that chooses among these.
 */
#include "skin/controls/skin_scrollbar_win.h"

#include <commctrl.h>

#include "base/strings.h"
#include "framework/list_controls_win.h"
#include "framework/persistent.h"
#include "framework/private_messages.h"
#include "skin/controls/skin_check_list_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

// --- The covers ---------------------------------------------------------------------------

void TSkinScrollbarBase::Attached() {
    // Attached again after a skin change: the covers stay, they paint the new images.
    if (!vertical_ && ControlBar()) {
        // Kept in the vertical slot, whichever way the bar lies.
        vertical_ = std::make_unique<TWScrollbar>(Data(), Control(), TWScrollbar::kControlBar);
    } else if (!vertical_) {
        // A window that is not a scroll-bar control always gets a vertical cover, and gets a
        // horizontal one too unless single_ is set.
        vertical_ = std::make_unique<TWScrollbar>(Data(), Control(), TWScrollbar::kVerticalBar);
        if (!single_) horizontal_ = std::make_unique<TWScrollbar>(Data(), Control(), TWScrollbar::kHorizontalBar);
    }
    // The enabled state is copied to each cover on every attach, including after a skin change.
    const bool enabled = IsWindowEnabled(Control()) != FALSE;
    for (TWScrollbar* cover : {horizontal_.get(), vertical_.get()})
        if (cover) cover->Enable(enabled);
    PlaceCovers();
}

void TSkinScrollbarBase::Unskin() {
    horizontal_.reset();
    vertical_.reset();
    TSkinControlBase::Unskin();
}

void TSkinScrollbarBase::PlaceCovers() {
    for (TWScrollbar* cover : {horizontal_.get(), vertical_.get()})
        if (cover) cover->Place();
}

void TSkinScrollbarBase::InvalidateCovers() {
    for (TWScrollbar* cover : {horizontal_.get(), vertical_.get()})
        if (cover) cover->Invalidate();
}

bool TSkinScrollbarBase::ControlBar() const {
    wchar_t name[16] = {};
    // The 16-char buffer truncates longer class names, and "ScrollBar" fits; the comparison
    // ignores case.
    GetClassNameW(Control(), name, 16);
    // A scroll-bar control is a ScrollBar-class window with neither WS_HSCROLL nor WS_VSCROLL in
    // its own style.
    return lstrcmpiW(name, L"ScrollBar") == 0 && !(GetWindowLongW(Control(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
}

void TSkinScrollbarBase::ScrollReported(const TMessage& m) {
    const bool horizontal = m.msg == WM_HSCROLL || m.msg == CN_HSCROLL;
    // A scroll-bar control's cover sits in the vertical slot, so its horizontal scrolling goes
    // there too; LOWORD(wParam) is the scroll code.
    TWScrollbar* cover = horizontal && !ControlBar() ? horizontal_.get() : vertical_.get();
    if (cover) cover->SetZone(LOWORD(m.wParam));
}

void TSkinScrollbarBase::Draw(HDC dc, const RECT&) {
    // Every paint invalidates the covers so they draw again over whatever the window painted.
    InvalidateCovers();
    const LONG style = GetWindowLongW(Control(), GWL_STYLE);
    // A cover that is not showing while the window has that bar style is placed again.
    if (vertical_ && !vertical_->Showing() && (style & WS_VSCROLL)) vertical_->Place();
    if (horizontal_ && !horizontal_->Showing() && (style & WS_HSCROLL)) horizontal_->Place();
    // The corner is filled only when both covers exist and both are showing.
    if (!vertical_ || !horizontal_ || !vertical_->Showing() || !horizontal_->Showing()) return;
    // The square between the two bars, which no cover lies over, in window coordinates.
    RECT window;
    GetWindowRect(Control(), &window);
    const RECT& v = vertical_->BarScreenRect();
    const RECT& h = horizontal_->BarScreenRect();
    // The corner takes its left and right from the vertical bar and its top and bottom from the
    // horizontal bar. For example, v left 280 and right 297, h top 180 and bottom 197, and a
    // window at (100,50) give {180,130,197,147}.
    RECT corner{v.left, h.top, v.right, h.bottom};
    OffsetRect(&corner, -window.left, -window.top);
    FillFace(dc, corner);
}

// --- A framework control -------------------------------------------------------------------

void TSkinScrollbar::Attached() {
    TControl* control = ControlObject();
    // A border is drawn unless BorderStyle is bsNone in any case, the class is timagescrollbox,
    // the skin is single, or the window is a scroll-bar control.
    const auto borderStyle = PublishedText(control, "BorderStyle");
    border_ = !(borderStyle && LowerCase(*borderStyle) == "bsnone") && LowerClassName() != "timagescrollbox" &&
              !Single() && !ControlBar();
    // FixedColor is saved only on the first attach, and only if it is published; later attaches
    // reapply the new face colour over it.
    if (!fixedColourSaved_)
        if (const auto fixed = PublishedInteger(control, "FixedColor")) {
            savedFixedColour_ = *fixed;
            fixedColourSaved_ = true;
        }
    if (fixedColourSaved_) SetPropValue(*control, "FixedColor", PropValue(static_cast<int64_t>(Skin().Colour(ciButtonFace))));
    TSkinScrollbarBase::Attached();
    // The frame is redrawn at once so the border appears without waiting for a non-client paint.
    if (border_) RedrawWindow(Control(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TSkinScrollbar::Unskin() {
    RestoreFixedColour();
    TSkinScrollbarBase::Unskin();
}

void TSkinScrollbar::RestoreFixedColour() {
    // The colour is written back only while the window still exists, but the saved flag clears
    // either way.
    if (fixedColourSaved_ && LifeState() != kSkinLifeWindowGone && IsWindow(Control()))
        if (TControl* control = ControlObject()) SetPropValue(*control, "FixedColor", PropValue(savedFixedColour_));
    fixedColourSaved_ = false;
}

bool TSkinScrollbar::Filter(TMessage& m) {
    if (!TSkinScrollbarBase::Filter(m)) return false;
    if (m.msg == WM_NCPAINT && border_) {
        // The native non-client paint runs first, then the border is drawn over it through a
        // window DC; if passing on fails, nothing is drawn.
        if (!PassOn(m)) return false;
        ScopedWindowDC dc(Control());
        if (dc) DrawBorder(dc);
        return false;
    }
    // The private message counts only with kSkinMessageMark in lParam; a DC in wParam gets the
    // border, and setting the result to the mark tells the sender it was handled.
    if (m.msg == CM_SKINPAINTNC && m.lParam == kSkinMessageMark) {
        if (m.wParam) DrawBorder(reinterpret_cast<HDC>(m.wParam));
        m.result = kSkinMessageMark;
        return false;
    }
    return true;
}

void TSkinScrollbar::AfterMessage(TMessage& m) {
    TSkinScrollbarBase::AfterMessage(m);
    switch (m.msg) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED: PlaceCovers(); break;
    case WM_HSCROLL:
    case WM_VSCROLL: ScrollReported(m); break;
    // A scroll-bar control hears of its scrolling through its parent, and
    // is moved by its own messages.
    case CN_HSCROLL:
    case CN_VSCROLL:
        if (ControlBar()) ScrollReported(m);
        break;
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
    case SBM_SETSCROLLINFO:
    // New scroll values and wheel turns only need the covers redrawn, not placed again.
    case WM_MOUSEWHEEL: InvalidateCovers(); break;
    case CM_VISIBLECHANGED:
        if (m.wParam) {
            PlaceCovers();
        } else {
            for (TWScrollbar* cover : {HorizontalCover(), VerticalCover()})
                if (cover) cover->Hide();
        }
        break;
    case CM_ENABLEDCHANGED:
        for (TWScrollbar* cover : {HorizontalCover(), VerticalCover()})
            if (cover) cover->Enable(IsWindowEnabled(Control()) != FALSE);
        break;
    case CM_RECREATEDWINDOW:
        // After the window is recreated, the form receives CM_SKINRESCROLL with the handle as a
        // posted message, so it is handled only after the current message returns.
        PostMessageW(Form().Window(), CM_SKINRESCROLL, reinterpret_cast<WPARAM>(Control()), 0);
        break;
    default: break;
    }
}

void TSkinScrollbar::DrawBorder(HDC dc) const {
    try {
        RECT r;
        GetWindowRect(Control(), &r);
        // The window rectangle is moved to the origin for the window DC: the outer ring is drawn
        // in the shadow colour and the inner ring in the face colour; made holds any brush
        // Skin().Brush creates.
        OffsetRect(&r, -r.left, -r.top);
        BrushHandle made;
        FrameRect(dc, &r, Skin().Brush(ciButtonShadow, made));
        InflateRect(&r, -1, -1);
        FrameRect(dc, &r, Skin().Brush(ciButtonFace, made));
    } catch (...) {
        // A border that cannot be drawn leaves the native one.
    }
}

// --- A list view -------------------------------------------------------------------------------

void TSkinListView::Attached() {
    // The colours are saved only once, so a later attach does not save the skin's face colour as
    // the list's own.
    if (!coloursSaved_) {
        savedBack_ = static_cast<COLORREF>(SendMessageW(Control(), LVM_GETBKCOLOR, 0, 0));
        savedTextBack_ = static_cast<COLORREF>(SendMessageW(Control(), LVM_GETTEXTBKCOLOR, 0, 0));
        coloursSaved_ = true;
    }
    const COLORREF face = Skin().Colour(ciButtonFace);
    SendMessageW(Control(), LVM_SETBKCOLOR, 0, static_cast<LPARAM>(face));
    SendMessageW(Control(), LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(face));
    // The base attach runs after the colours are set.
    TSkinScrollbar::Attached();
}

void TSkinListView::Unskin() {
    RestoreColours();
    TSkinScrollbar::Unskin();
}

void TSkinListView::RestoreColours() {
    if (coloursSaved_ && LifeState() != kSkinLifeWindowGone && IsWindow(Control())) {
        SendMessageW(Control(), LVM_SETBKCOLOR, 0, static_cast<LPARAM>(savedBack_));
        SendMessageW(Control(), LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(savedTextBack_));
    }
    coloursSaved_ = false;
}

// --- A window without a control object ---------------------------------------------------

void TSkinScrollbarH::AfterMessage(TMessage& m) {
    TSkinScrollbarBase::AfterMessage(m);
    // The window may have been destroyed while the base class handled the message.
    if (!IsWindow(Control())) return;
    switch (m.msg) {
    case WM_SIZE:
    case WM_NCPAINT:
    case WM_WINDOWPOSCHANGED:
        PlaceCovers();
        InvalidateCovers();
        break;
    case WM_HSCROLL:
    case WM_VSCROLL: ScrollReported(m); break;
    case WM_MOUSEWHEEL: InvalidateCovers(); break;
    default: break;
    }
    // After every message, a window that is not visible has its vertical cover hidden.
    if (!(GetWindowLongW(Control(), GWL_STYLE) & WS_VISIBLE))
        if (TWScrollbar* cover = VerticalCover()) cover->Hide();
}

// --- Rebuilding ---------------------------------------------------------------------------------

void InstallScrollBarSkins() {
    RegisterScrollBarSkinMaker([](TWinSkinForm& form, HWND control, bool listView) -> std::unique_ptr<TSkinControl> {
        TSkinData* data = form.SkinData();
        // Without skin data or a live window, no skin is made.
        if (!data || !IsWindow(control)) return nullptr;
        std::unique_ptr<TSkinControlBase> skin;
        if (TControl* object = TControl::FromHandle(control)) {
            // The list-view flag comes first, then a check list box object, then the general
            // framework skin.
            if (listView) skin = std::make_unique<TSkinListView>(control);
            else if (dynamic_cast<TCheckListBox*>(object)) skin = std::make_unique<TSkinCheckList>(control);
            else skin = std::make_unique<TSkinScrollbar>(control);
            skin->AttachControl(form, *data, *object, false);
        } else {
            skin = std::make_unique<TSkinScrollbarH>(control);
            skin->AttachWindow(form, *data);
        }
        // An attach that fails returns no skin, for both framework controls and plain windows.
        if (!skin->IsAttached()) return nullptr;
        return skin;
    });
}

} // namespace qm
