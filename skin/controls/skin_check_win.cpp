/*
 * Paints check boxes and radio buttons from a skin strip, but only when the skin has one with a
 * positive frame count; otherwise the control paints itself and messages pass on unchanged.
 * Attached makes that choice and also decides whether the background comes from the parent, and it
 * runs again on each skin change. Filter takes over WM_PAINT and WM_PRINT, and WM_ERASEBKGND too
 * when the parent background is used. AfterMessage repaints after any message that changes the
 * state. Draw gets its frame from FrameNumber, which each subclass builds from the button state
 * and the published properties and hands to the shared frame rules.
 */
#include "skin/controls/skin_check_win.h"

#include "skin/controls/check_rules.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// Framework notifications after which a check control's look may have changed.
constexpr UINT CM_CHECK_NOTIFY_A = 0xB01B;
constexpr UINT CM_CHECK_NOTIFY_B = 0xB0D0;

// Windows Vista and later draw the focus rectangle of check controls.
bool FocusRectWanted() {
    // Only the size field is set before the call. If the call fails, the major version stays 0 and
    // no focus rectangle is drawn.
    OSVERSIONINFOW v{sizeof v};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&v);
#pragma GCC diagnostic pop
    return v.dwMajorVersion > 5;
}

} // namespace

void TSkinCheckableButton::Attached() {
    // Both checks matter because Draw divides the strip width by the frame count. With fullPaint_
    // false, Draw returns before that division.
    fullPaint_ = !Strip().Empty() && StripFrames() > 0;
    // This is read only here, so a change of the tag or of the transparency option takes effect at
    // the next Attached call.
    parentBackground_ = WantsParentBackground();
}

std::optional<std::string> TSkinCheckableButton::CheckedProperty() const {
    return PublishedText(ControlObject(), "Checked");
}

bool TSkinCheckableButton::Filter(TMessage& m) {
    // The base answers CM_SKINQUERY itself and stops that message there.
    if (!TSkinControlBase::Filter(m)) return false;
    // Without a strip, the base's repaints after focus, enable and text changes still run, but
    // Draw returns at once.
    if (!fullPaint_) return true;
    switch (m.msg) {
    case WM_PAINT:
    case WM_PRINT:
        // Returning false keeps the message from the control's own procedure, so the standard look
        // never appears under the skin.
        PaintMessage(m);
        return false;
    case WM_ERASEBKGND:
        // Without the parent background the control erases as usual, and Draw then fills the face
        // over it.
        if (!parentBackground_) return true;
        EraseBackground(m);
        return false;
    default:
        return true;
    }
}

void TSkinCheckableButton::EraseBackground(TMessage& m) {
    const HDC dc = reinterpret_cast<HDC>(m.wParam);
    // The background counts as erased even when no DC came with the message.
    m.result = 1;
    if (!dc) return;
    // A window attached without a control object has no Color property, so FillControlColour falls
    // back to the skin's face colour.
    if (IsForeign()) {
        RECT client;
        GetClientRect(Control(), &client);
        FillControlColour(dc, client);
    } else {
        PaintParentBackground(dc);
    }
}

void TSkinCheckableButton::AfterMessage(TMessage& m) {
    TSkinControlBase::AfterMessage(m);
    if (!fullPaint_) return;
    switch (m.msg) {
    case BM_SETCHECK:
    case BM_SETSTATE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case CM_CHECK_NOTIFY_A:
    case CM_CHECK_NOTIFY_B:
        // The control draws its own state changes at once, outside WM_PAINT.
        Repaint();
        break;
    default:
        break;
    }
}

void TSkinCheckableButton::Draw(HDC dc, const RECT& rect) {
    if (!fullPaint_) return;
    const TBitmap& strip = Strip();
    const int frames = StripFrames();
    const int frameWidth = strip.Width() / frames;
    const int height = strip.Height();
    if (!parentBackground_) FillFace(dc, rect);
    const bool leftText = (GetWindowLongW(Control(), GWL_STYLE) & BS_LEFTTEXT) != 0;
    // The box is centred vertically. A 20-pixel-high rect and a 13-pixel strip give top + 3, since
    // (20 - 13) / 2 = 3 in integer division.
    RECT image{rect.left, rect.top + ((rect.bottom - rect.top) - height) / 2, 0, 0};
    // BS_LEFTTEXT puts the box at the right edge and the caption to its left.
    if (leftText) image.left = rect.right - frameWidth;
    image.right = image.left + frameWidth;
    image.bottom = image.top + height;
    const int frame = FrameNumber();
    // Frame numbers start at 1 and the frames lie side by side. A 60-pixel strip with 4 frames
    // gives 15-pixel frames, so frame 3 starts at x 30. Pixels of kSkinMagenta are not copied.
    TransparentBlitFrom(dc, image, strip, (frame - 1) * frameWidth, 0, kSkinMagenta, true);
    DrawCaption(dc, rect, image, leftText);
}

void TSkinCheckableButton::DrawCaption(HDC dc, const RECT& rect, const RECT& image, bool leftText) {
    RECT room = rect;
    // Two pixels separate the box from the caption.
    if (leftText) room.right = image.left - 2;
    else room.left = image.right + 2;
    const std::wstring text = Text();
    const int savedDC = SaveDC(dc);
    SelectObject(dc, TextFont());
    SetTextColor(dc, EnabledLook() ? TextColour() : GetSysColor(COLOR_BTNSHADOW));
    SetBkColor(dc, Skin().Colour(ciButtonFace));
    SetBkMode(dc, TRANSPARENT);
    const bool rtl = RightToLeft();
    UINT flags = DT_EXPANDTABS | DT_WORDBREAK;
    if (leftText) flags |= DT_RIGHT;
    if (rtl) flags |= DT_RTLREADING;
    RECT measured = room;
    // The measuring pass drops DT_RTLREADING. Only the height of the wrapped text is used, to
    // centre it vertically in room.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_CALCRECT | DT_NOCLIP | (flags & ~DT_RTLREADING));
    const int th = measured.bottom - measured.top;
    RECT textRect{room.left, room.top + ((room.bottom - room.top) - th) / 2, room.right, 0};
    textRect.bottom = textRect.top + th;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, flags);
    // The focus rectangle needs text to surround and a major version above 5. It is clipped to the
    // control's rect.
    if (Focused() && !text.empty() && FocusRectWanted()) DrawFocusAroundText(dc, text, textRect, flags, rect);
    // This undoes the font, colour and mode changes made for the caption.
    RestoreDC(dc, savedDC);
}

// --- Check boxes ----------------------------------------------------------------------

const TBitmap& TSkinCheckBox::Strip() const { return Skin().Button->CheckBitmap; }
int TSkinCheckBox::StripFrames() const { return Skin().Button->CheckButtonFrame; }

int TSkinCheckBox::FrameNumber() const {
    const LRESULT state = SendMessageW(Control(), BM_GETSTATE, 0, 0);
    const TControl* c = ControlObject();
    CheckBoxFacts f;
    f.checked = (state & BST_CHECKED) != 0;
    f.indeterminate = (state & BST_INDETERMINATE) != 0;
    f.disabled = !EnabledLook();
    f.state = PublishedText(c, "State");
    f.checkedProperty = CheckedProperty();
    f.hasDataField = HasPublished(c, "DataField");
    f.rememberedCheck = rememberedCheck_;
    f.hasDataBinding = HasPublished(c, "DataBinding");
    f.frameCount = StripFrames();
    return CheckBoxFrame(f);
}

void TSkinCheckBox::AfterMessage(TMessage& m) {
    // The value is noted before the base repaints, so that repaint already sees the new check.
    if (m.msg == BM_SETCHECK) rememberedCheck_ = static_cast<int>(m.wParam) + 1;
    TSkinCheckableButton::AfterMessage(m);
}

// --- Radio buttons ----------------------------------------------------------------------

const TBitmap& TSkinRadioButton::Strip() const { return Skin().Button->RadioBitmap; }
int TSkinRadioButton::StripFrames() const { return Skin().Button->RadioButtonFrame; }

int TSkinRadioButton::FrameNumber() const {
    RadioButtonFacts f;
    // Only an exact BST_CHECKED counts; the indeterminate value does not.
    f.checked = SendMessageW(Control(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    f.disabled = !EnabledLook();
    f.checkedProperty = CheckedProperty();
    f.frameCount = StripFrames();
    return RadioButtonFrame(f);
}

} // namespace qm
