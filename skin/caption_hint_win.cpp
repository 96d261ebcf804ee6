/*
 * Shows and hides one hint window per skin data component for caption buttons. The window class is
 * registered and the window created on the first show, then kept in the component's skin objects
 * and reused. The text is stored as the window's title, measured to size the window, and painted
 * back from the title. HintShowing, also kept in the skin objects, turns any further show into a
 * no-op until HideCaptionHint clears it.
 */
#include "skin/caption_hint_win.h"

#include <algorithm>

#include "base/text_win.h"
#include "framework/window_class_win.h"
#include "skin/image_utils_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {
constexpr wchar_t kHintClass[] = L"QuillmarkSkinHint";
constexpr int kMaxHintWidth = 500;
constexpr int kPadding = 3;
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;

// The text lives in the window's own title; painting reads it from there.
LRESULT OnHintPaint(HWND window) {
    PaintDC dc(window);
    RECT r;
    GetClientRect(window, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
    const std::wstring text = WindowTextWide(window);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    ScopedSelectObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    // The text is drawn kPadding pixels inside the border on every side, matching the padding
    // added around the measured size.
    InflateRect(&r, -kPadding, -kPadding);
    DrawTextWide(dc, text, r, kTextFormat);
    return 0;
}

LRESULT CALLBACK HintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: return OnHintPaint(window);
    // Clicks do not activate the hint, so the window under it keeps the focus.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // The mouse goes through the hint to the window beneath it.
    case WM_NCHITTEST: return HTTRANSPARENT;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

SIZE TextSize(HWND window, const std::wstring& text) {
    ScopedGetDC dc(window);
    ScopedSelectObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    // Text is wrapped at 500 - 2 * 3 = 494 pixels; the zero height grows to fit under DT_CALCRECT.
    RECT r{0, 0, kMaxHintWidth - 2 * kPadding, 0};
    DrawTextWide(dc, text, r, kTextFormat | DT_CALCRECT);
    // A word longer than the line widens the measured rect: the hint stays
    // within its width and the word is cut.
    return {std::min<LONG>(r.right - r.left, kMaxHintWidth - 2 * kPadding), r.bottom - r.top};
}
} // namespace

void ShowCaptionHint(TSkinData& data, POINT origin, const std::string& text) {
    TSkinObjects& objects = SkinObjects(data);
    if (!(data.Options() & Bit(xoCaptionButtonHint)) || objects.HintShowing) return;
    if (!objects.Hint) {
        if (!RegisterOwnWindowClass(kHintClass, HintProc, CS_SAVEBITS)) return;
        // Created with zero size; SetWindowPos below sizes and shows it.
        objects.Hint.Reset(CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kHintClass, L"",
                                           WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr, nullptr,
                                           GetModuleHandleW(nullptr), nullptr));
        if (!objects.Hint) return;
    }
    HWND window = objects.Hint.Get();
    const std::wstring wide = Widen(text);
    SetWindowTextW(window, wide.c_str());
    const SIZE size = TextSize(window, wide);
    // A text measured 100 by 13 gives a client area of 106 by 19; AdjustWindowRectEx then adds the
    // border.
    RECT frame{0, 0, size.cx + 2 * kPadding, size.cy + 2 * kPadding};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
    SetWindowPos(window, HWND_TOPMOST, origin.x, origin.y, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Repaints even when the size is unchanged, since the text may differ.
    InvalidateRect(window, nullptr, TRUE);
    objects.HintShowing = true;
}

void HideCaptionHint(TSkinData& data) {
    TSkinObjects& objects = SkinObjects(data);
    if (!objects.HintShowing) return;
    if (objects.Hint) ShowWindow(objects.Hint.Get(), SW_HIDE);
    objects.HintShowing = false;
}

HWND CaptionHintWindow(const TSkinData& data) {
    // Only finds the objects and never creates them, so a component without any gives null.
    const TSkinObjects* objects = FindSkinObjects(data);
    return objects ? objects->Hint.Get() : nullptr;
}

} // namespace qm
