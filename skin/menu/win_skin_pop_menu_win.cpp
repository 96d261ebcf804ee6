/*
 * Subclasses one popup-menu window and paints its frame and background from a nine-slice picture
 * of the skin's MenuBackground, sized to the window rect. Attach puts Handle in front of the
 * window procedure. Handle answers the skin query, passes everything on while the manager is off,
 * and otherwise routes destroy, erase, non-client paint, print and paint to the handlers. The
 * handlers share picture_, which BuildPicture rebuilds only when the window's size differs, and
 * each hands the message to the previous procedure when no picture can be made.
 */
#include "skin/menu/win_skin_pop_menu_win.h"

#include <exception>

#include "base/handles_win.h"
#include "framework/private_messages.h"
#include "skin/frame/frame_platform_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// The popup's frame: the bands around the items that the system paints in
// the non-client area.
constexpr int kFrame = 3;
// GetDCEx flags of the oldest platforms: window DC, the update region, and
// the window class's own clipping styles (0x10000, which the headers no
// longer name).
constexpr DWORD kNcPaintDCFlags = DCX_WINDOW | DCX_INTERSECTRGN | 0x10000;

// GetWindowDC paints the whole popup frame from version 5.2 of the NT family on.
bool WindowDCForFrame() {
    const DWORD version = GetVersion();
    // GetVersion keeps the major version in the low byte of its low word and the minor in the high
    // byte: 5.2 and later pass, 5.1 does not.
    const unsigned major = LOBYTE(LOWORD(version)), minor = HIBYTE(LOWORD(version));
    return !IsWindows95Family() && (major > 5 || (major == 5 && minor >= 2));
}

WindowDCOwner NcPaintDC(HWND window) {
    return WindowDCOwner(window, WindowDCForFrame() ? GetWindowDC(window) : GetDCEx(window, nullptr, kNcPaintDCFlags));
}

using Handler = void (TWinSkinPopMenu::*)(TMessage&);

} // namespace

TWinSkinPopMenu::~TWinSkinPopMenu() { Detach(); }

void TWinSkinPopMenu::Attach(HWND window, TSkinData& data) {
    // Detaching first means a second Attach never stacks two subclasses and drops the previous
    // window's picture.
    Detach();
    window_ = window;
    data_ = &data;
    // The lambda captures this, so the subclass has to be removed (Detach, from the destructor or
    // WM_DESTROY) before the object goes.
    subclass_.Install(window, [this](TMessage& m) { Handle(m); });
}

void TWinSkinPopMenu::Detach() {
    if (subclass_.Installed()) subclass_.Remove();
    picture_.Clear();
}

bool TWinSkinPopMenu::CanPaint() const {
    if (!data_ || data_->NotReady()) return false;
    const TSkinObjects* skin = FindSkinObjects(*data_);
    // Both the MenuBackground object and a non-empty bitmap are needed.
    return skin && skin->MenuBackground() && !skin->MenuBackground()->Bitmap.Empty();
}

bool TWinSkinPopMenu::BuildPicture() const {
    RECT r{};
    if (!CanPaint() || !GetWindowRect(window_, &r)) {
        picture_.Clear();
        return false;
    }
    const int w = r.right - r.left, h = r.bottom - r.top;
    // A picture of the same size is reused: a 120x300 popup repainted at 120x300 skips the draw,
    // and any size change redraws it.
    if (!picture_.Empty() && picture_.Width() == w && picture_.Height() == h) return true;
    const TDataSkinObject& background = *FindSkinObjects(*data_)->MenuBackground();
    const PieceStyle style{MarginsOf(background), background.Tile == 1, false};
    // Frame 1 of a single-frame strip, stretched in nine pieces to w by h; when the draw fails
    // picture_ stays empty and false is returned.
    picture_ = DrawSlicedBitmap({0, 0, w, h}, {&background.Bitmap, background.Frame, 1, false}, style);
    return !picture_.Empty();
}

const TBitmap* TWinSkinPopMenu::Picture() const {
    // A destroyed or never-attached window gives null.
    if (!window_ || !IsWindow(window_) || !BuildPicture()) return nullptr;
    return &picture_;
}

void TWinSkinPopMenu::Handle(TMessage& m) {
    static const struct {
        UINT msg;
        Handler handler;
    } table[] = {
        {WM_DESTROY, &TWinSkinPopMenu::OnDestroy},
        {WM_ERASEBKGND, &TWinSkinPopMenu::OnEraseBackground},
        {WM_NCPAINT, &TWinSkinPopMenu::OnNcPaint},
        {WM_PRINT, &TWinSkinPopMenu::OnPrint},
        {WM_PAINT, &TWinSkinPopMenu::OnPaint},
    };
    // The skin query is answered with 1 even while skinning is switched off.
    if (m.msg == CM_SKINQUERY) return OnSkinQuery(m);
    const TSkinManage* manager = SkinManager();
    if (!manager || !manager->Enabled()) return subclass_.CallPrevious(m);
    // A handler that throws falls through to the previous procedure below.
    try {
        for (const auto& e : table)
            if (e.msg == m.msg) return (this->*e.handler)(m);
    } catch (const std::exception&) {
        // A painting fault leaves the system's own look.
    }
    subclass_.CallPrevious(m);
}

void TWinSkinPopMenu::OnSkinQuery(TMessage& m) { m.result = 1; }

void TWinSkinPopMenu::OnDestroy(TMessage& m) {
    Detach();
    subclass_.CallPrevious(m);
}

void TWinSkinPopMenu::OnEraseBackground(TMessage& m) {
    if (IsWindows95Family()) return subclass_.CallPrevious(m);
    const bool ownBackground = data_ && (data_->Options() & Bit(xoMenuBG));
    // Without the xoMenuBG option the system erases first; either way the erase is reported as
    // done.
    if (!ownBackground) subclass_.CallPrevious(m);
    m.result = 1;
}

void TWinSkinPopMenu::OnNcPaint(TMessage& m) {
    // Only wParam 1, the whole window, is painted here; an update region goes to the system.
    if (m.wParam != 1 || !BuildPicture()) return subclass_.CallPrevious(m);
    const WindowDCOwner dc = NcPaintDC(window_);
    if (!dc) return subclass_.CallPrevious(m);
    BitmapDC source(picture_);
    BitBlt(dc, 0, 0, picture_.Width(), picture_.Height(), source, 0, 0, SRCCOPY);
    // The previous procedure is not called, so the system frame is not drawn over ours.
    m.result = 0;
}

// Some platforms draw a popup's frame with its items, in the client area:
// our frame goes back over theirs once they have painted.
void TWinSkinPopMenu::OnPaint(TMessage& m) {
    // The system paints first so the frame bands copied after it cover what it drew at the edges.
    subclass_.CallPrevious(m);
    if (!BuildPicture()) return;
    ScopedWindowDC dc(window_);
    if (dc) CopyFrameBands(dc);
}

void TWinSkinPopMenu::CopyFrameBands(HDC dc) const {
    // Four kFrame-wide bands at the same place in source and target; for a 120x300 picture the
    // bottom band is rows 297 to 299.
    const int w = picture_.Width(), h = picture_.Height();
    BitmapDC source(picture_);
    BitBlt(dc, 0, 0, w, kFrame, source, 0, 0, SRCCOPY);
    BitBlt(dc, 0, h - kFrame, w, kFrame, source, 0, h - kFrame, SRCCOPY);
    BitBlt(dc, 0, 0, kFrame, h, source, 0, 0, SRCCOPY);
    BitBlt(dc, w - kFrame, 0, kFrame, h, source, w - kFrame, 0, SRCCOPY);
}

void TWinSkinPopMenu::OnPrint(TMessage& m) {
    // WM_PRINT carries the target DC in wParam.
    const auto dc = reinterpret_cast<HDC>(m.wParam);
    if (!dc || !BuildPicture()) return subclass_.CallPrevious(m);
    const int w = picture_.Width(), h = picture_.Height();
    {
        BitmapDC source(picture_);
        BitBlt(dc, 0, 0, w, h, source, 0, 0, SRCCOPY);
    }
    // The system's print is clipped to the inside of the frame with a transparent text background,
    // so its items land on our picture and the frame stays; RestoreDC hands the DC back unchanged.
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    IntersectClipRect(dc, kFrame, kFrame, w - kFrame, h - kFrame);
    subclass_.CallPrevious(m);
    RestoreDC(dc, saved);
}

} // namespace qm
