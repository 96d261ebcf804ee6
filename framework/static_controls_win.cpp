/*
 * Implements label, bevel, image, group box and panel controls. Label, image and group box wrap
 * system STATIC and BUTTON windows; bevel and panel use window classes of their own and paint
 * themselves. Label and image can resize themselves to their content, and property setters that
 * change a creation style rebuild the window. The image keeps the bitmap it hands to its window
 * alive in bitmap_ until a new one replaces it or the control is destroyed.
 */
#include "framework/static_controls_win.h"

#include "base/text_win.h"
#include "framework/window_class_win.h"

namespace qm {

namespace {
const StringVector kAlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};
const StringVector kBevelShapeNames = {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine",
                                       "bsSpacer"};
const StringVector kPanelBevelNames = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
const wchar_t kPanelClass[] = L"QmPanel";
const wchar_t kBevelClass[] = L"QmBevel";
} // namespace

// TLabel

const ClassInfo& TLabel::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TLabel", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TLabel(o); });
        using P = Published<TLabel>;
        c.Add(P::Enum("Alignment", kAlignmentNames, &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify));
        c.Add(P::Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true));
        c.Add(P::Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false));
        c.Add(P::Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false));
        return c;
    }();
    return info;
}

TLabel::TLabel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 65, 13);
    // Labels take their parent's colour by default.
    SetParentColor(true);
}

void TLabel::SetAutoSize(bool v) {
    autoSize_ = v;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool v) {
    wordWrap_ = v;
    // Wrapping is a STATIC style chosen at creation, so the window is rebuilt before the size is
    // measured again.
    RecreateWnd();
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment v) {
    alignment_ = v;
    RecreateWnd();
}

void TLabel::SetCaption(const std::string& text) {
    TWinControl::SetCaption(text);
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    // Sizing is skipped while IsLoading reports true.
    if (!autoSize_ || IsLoading()) return;
    // A wrapping label measures within its current width; a single-line label starts at width 0,
    // which DT_CALCRECT widens to fit the text.
    RECT r{0, 0, wordWrap_ ? Width() : 0, 0};
    {
        MemoryDC dc(CreateCompatibleDC(nullptr));
        ScopedSelectObject font(dc.Get(), FontHandle());
        // An empty caption is measured as a space, so an auto-sized label keeps one line's height
        // instead of collapsing to 0.
        const std::wstring text = Widen(Caption().empty() ? std::string(" ") : Caption());
        DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &r,
                  DT_CALCRECT | DT_NOPREFIX | (wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE));
    }
    // Wrapped text keeps the width and takes the measured height; single-line text takes both
    // measured sides.
    if (wordWrap_)
        SetBounds(Left(), Top(), Width(), r.bottom);
    else
        SetBounds(Left(), Top(), r.right, r.bottom);
}

void TLabel::CreateParamsFor(CreateParams& p) {
    p.className = L"STATIC";
    p.style |= SS_NOPREFIX;
    // Centre and right alignment ignore WordWrap: those STATIC styles wrap by themselves.
    if (alignment_ == taCenter) p.style |= SS_CENTER;
    else if (alignment_ == taRightJustify) p.style |= SS_RIGHT;
    else p.style |= wordWrap_ ? SS_LEFT : SS_LEFTNOWORDWRAP;
}

void TLabel::HandleCreated() {
    TWinControl::HandleCreated();
    // Measured again once the window exists.
    AdjustBounds();
}

// TBevel

const ClassInfo& TBevel::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TBevel", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TBevel(o); });
        using P = Published<TBevel>;
        c.Add(P::Enum("Shape", kBevelShapeNames, &TBevel::Shape, &TBevel::SetShape, bsBox));
        return c;
    }();
    return info;
}

TBevel::TBevel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 50, 50);
    SetParentColor(true);
}

void TBevel::SetShape(TBevelShape v) {
    shape_ = v;
    Invalidate();
}

void TBevel::CreateParamsFor(CreateParams& p) {
    RegisterOwnWindowClass(kBevelClass, ControlWindowProc, CS_HREDRAW | CS_VREDRAW);
    p.className = kBevelClass;
    p.ownClass = true;
}

bool TBevel::Dispatch(TMessage& m) {
    static const MessageEntry<TBevel> table[] = {
        {WM_PAINT, &TBevel::WmPaint},
        {WM_NCHITTEST, &TBevel::WmNcHitTest},
    };
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TBevel::WmPaint(TMessage& m) {
    PaintDC dc(m.hwnd);
    RECT r;
    GetClientRect(m.hwnd, &r);
    UINT sides = 0;
    switch (shape_) {
    case bsTopLine: sides = BF_TOP; break;
    case bsBottomLine: sides = BF_BOTTOM; break;
    case bsLeftLine: sides = BF_LEFT; break;
    case bsRightLine: sides = BF_RIGHT; break;
    case bsSpacer: break;
    default: sides = BF_RECT; break;
    }
    // A box is drawn with a thin sunken edge; the frame and the single lines are etched; a spacer
    // draws nothing.
    if (sides) DrawEdge(dc, &r, shape_ == bsBox ? BDR_SUNKENOUTER : EDGE_ETCHED, sides);
    m.result = 0;
}

// Mouse input passes through to the window beneath, so a bevel laid over other controls does not
// block them.
void TBevel::WmNcHitTest(TMessage& m) { m.result = HTTRANSPARENT; }

// TImage

const ClassInfo& TImage::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TImage", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TImage(o); });
        using P = Published<TImage>;
        c.Add(P::Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false));
        c.Add(P::Object("Picture", [](TImage& i) { return &i.Picture(); }));
        c.Add(P::Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch, false));
        return c;
    }();
    return info;
}

TImage::TImage(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 105, 105); }

// The window is destroyed here, while bitmap_ is still alive, so the static control never holds a
// released bitmap.
TImage::~TImage() { DestroyHandle(); }

void TImage::SetIcon(HICON icon) {
    icon_ = icon;
    // The static control draws icons and bitmaps under different styles.
    if (HandleAllocated()) RecreateWnd();
    else FitToImage();
}

void TImage::SetStretch(bool v) {
    stretch_ = v;
    // The stretch mode is a creation style, so the window is rebuilt.
    RecreateWnd();
}

void TImage::SetAutoSize(bool v) {
    autoSize_ = v;
    FitToImage();
}

void TImage::CreateParamsFor(CreateParams& p) {
    p.className = L"STATIC";
    // The choice follows icon_ at creation time, which is why SetIcon rebuilds the window.
    p.style |= icon_ ? SS_ICON : SS_BITMAP;
    // Either style keeps the static control from sizing itself to the
    // image: the control's own bounds (or AutoSize) decide.
    p.style |= stretch_ ? SS_REALSIZECONTROL : SS_CENTERIMAGE;
}

void TImage::HandleCreated() {
    TWinControl::HandleCreated();
    // A new window starts without an image, so the current one is handed to it.
    PictureChanged();
}

void TImage::PictureChanged() {
    FitToImage();
    if (!HandleAllocated()) return;
    if (icon_) {
        SendMessageW(Handle(), STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon_));
        // The window no longer uses the picture bitmap, so it is released.
        bitmap_.Reset();
    } else {
        // An empty picture yields a null bitmap, which clears the image.
        BitmapHandle fresh(CreateBitmapFromPicture(picture_));
        SendMessageW(Handle(), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(fresh.Get()));
        bitmap_ = std::move(fresh);  // the old one is released only after the window let go of it
    }
    // The control's stored bounds are applied to the window again after the image is set.
    SetBounds(Left(), Top(), Width(), Height());
}

void TImage::FitToImage() {
    if (!autoSize_ || IsLoading()) return;
    int w = 0, h = 0;
    if (icon_) {
        ICONINFO info{};
        if (GetIconInfo(icon_, &info)) {
            // The icon's bitmaps are copies made for the caller.
            const BitmapHandle color(info.hbmColor);
            const BitmapHandle mask(info.hbmMask);
            BITMAP bm{};
            if (GetObjectW(color ? color.Get() : mask.Get(), sizeof bm, &bm)) {
                w = bm.bmWidth;
                // An icon with no colour bitmap stores its mask at double height, with two halves
                // stacked. A 32x64 mask therefore gives a 32x32 icon.
                h = color ? bm.bmHeight : bm.bmHeight / 2;
            }
        }
    } else if (!picture_.Empty()) {
        w = picture_.Width();
        h = picture_.Height();
    }
    // Only a known, non-zero size that differs from the current one resizes the control.
    if (w > 0 && h > 0 && (w != Width() || h != Height())) SetBounds(Left(), Top(), w, h);
}

HBITMAP CreateBitmapFromPicture(const TPicture& picture) {
    if (picture.Empty()) return nullptr;
    const Bytes& bmp = picture.Data();
    // The picture data is read as a BMP file image: a file header, then the bitmap info, with the
    // pixel bits at bfOffBits from the start.
    const auto* fileHeader = reinterpret_cast<const BITMAPFILEHEADER*>(bmp.data());
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bmp.data() + sizeof(BITMAPFILEHEADER));
    ScopedGetDC screen(nullptr);
    // The result is compatible with the screen and owned by the caller; PictureChanged wraps it in
    // a BitmapHandle.
    return CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, bmp.data() + fileHeader->bfOffBits, info,
                          DIB_RGB_COLORS);
}

// TGroupBox

const ClassInfo& TGroupBox::StaticClassInfo() {
    static const ClassInfo info("TGroupBox", &TWinControl::StaticClassInfo(),
                                [](TComponent* o) { return new TGroupBox(o); });
    return info;
}

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 105); }

void TGroupBox::CreateParamsFor(CreateParams& p) {
    p.className = L"BUTTON";
    p.style |= BS_GROUPBOX;
    // Tab and arrow navigation can move into the group box's children.
    p.exStyle |= WS_EX_CONTROLPARENT;
}

bool TGroupBox::Dispatch(TMessage& m) {
    static const MessageEntry<TGroupBox> table[] = {{WM_ERASEBKGND, &TGroupBox::WmEraseBkgnd}};
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TGroupBox::WmEraseBkgnd(TMessage& m) {
    // The button class paints only the frame and the caption; the parent
    // clips its children, so nobody else paints the inside.
    RECT r;
    GetClientRect(m.hwnd, &r);
    FillRect(reinterpret_cast<HDC>(m.wParam), &r, BackgroundBrush());
    // A non-zero result tells Windows the background is already erased.
    m.result = 1;
}

// TPanel

const ClassInfo& TPanel::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TPanel", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TPanel(o); });
        using P = Published<TPanel>;
        c.Add(P::Enum("BevelInner", kPanelBevelNames, &TPanel::BevelInner, &TPanel::SetBevelInner, bvNone));
        c.Add(P::Enum("BevelOuter", kPanelBevelNames, &TPanel::BevelOuter, &TPanel::SetBevelOuter, bvRaised));
        return c;
    }();
    return info;
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 41); }

void TPanel::CreateParamsFor(CreateParams& p) {
    RegisterOwnWindowClass(kPanelClass, ControlWindowProc, CS_HREDRAW | CS_VREDRAW);
    p.className = kPanelClass;
    p.ownClass = true;
    // Keyboard navigation enters child controls, and the panel's own painting skips the areas they
    // cover.
    p.exStyle |= WS_EX_CONTROLPARENT;
    p.style |= WS_CLIPCHILDREN;
}

bool TPanel::Dispatch(TMessage& m) {
    static const MessageEntry<TPanel> table[] = {{WM_PAINT, &TPanel::WmPaint}};
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TPanel::WmPaint(TMessage& m) {
    PaintDC dc(m.hwnd);
    RECT r;
    GetClientRect(m.hwnd, &r);
    // bvSpace and bvNone give no edge; the checks below keep those from being drawn.
    auto edge = [](TPanelBevel b) { return b == bvLowered ? BDR_SUNKENOUTER : b == bvRaised ? BDR_RAISEDINNER : 0; };
    // BF_ADJUST shrinks r after each edge, so the inner bevel sits inside the outer one and the
    // caption is centred in what is left.
    if (bevelOuter_ == bvLowered || bevelOuter_ == bvRaised) DrawEdge(dc, &r, edge(bevelOuter_), BF_RECT | BF_ADJUST);
    if (bevelInner_ == bvLowered || bevelInner_ == bvRaised) DrawEdge(dc, &r, edge(bevelInner_), BF_RECT | BF_ADJUST);
    if (!Caption().empty()) {
        ScopedSelectObject font(dc, FontHandle());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(Font().Color()));
        const std::wstring text = Widen(Caption());
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    m.result = 0;
}

} // namespace qm
