#pragma once
// One skinned popup-menu window (class "#32768"): its frame and background
// are painted from the skin's MenuBackground image, stretched in nine pieces
// to the window. The picture is also the background of the popup's
// owner-drawn items (menu_item_paint_win.h), so it is kept, and the menu that
// the window shows is bound to it when its first item is drawn.
#include <windows.h>

#include "framework/bitmap_win.h"
#include "framework/message_win.h"
#include "framework/window_subclass_win.h"
#include "skin/manager/skin_factories_win.h"

namespace qm {

class TSkinData;

class TWinSkinPopMenu : public PopupMenuSkin {
public:
    TWinSkinPopMenu() = default;
    ~TWinSkinPopMenu() override;
    TWinSkinPopMenu(const TWinSkinPopMenu&) = delete;
    TWinSkinPopMenu& operator=(const TWinSkinPopMenu&) = delete;

    // Puts our procedure in front of the window's. While the skin manager is
    // not enabled, every message still goes to the window's own procedure.
    void Attach(HWND window, TSkinData& data) override;
    // Gives the window its own procedure back and drops the picture.
    void Detach() override;
    bool Attached() const { return subclass_.Installed(); }

    HWND Window() const override { return window_; }
    TSkinData* SkinData() const { return data_; }
    bool Marked() const override { return marked_; }
    void SetMarked(bool marked) override { marked_ = marked; }
    HMENU Menu() const override { return menu_; }
    void SetMenu(HMENU menu) override { menu_ = menu; }
    // The window-sized background, built when missing or when the window's
    // size changed; null without a usable MenuBackground.
    const TBitmap* Picture() const override;

private:
    void Handle(TMessage& m);
    void OnSkinQuery(TMessage& m);
    void OnDestroy(TMessage& m);
    void OnEraseBackground(TMessage& m);
    void OnNcPaint(TMessage& m);
    void OnPrint(TMessage& m);
    void OnPaint(TMessage& m);
    void CopyFrameBands(HDC dc) const;
    bool CanPaint() const;
    bool BuildPicture() const;

    WindowSubclass subclass_;
    HWND window_ = nullptr;
    TSkinData* data_ = nullptr;
    bool marked_ = false;
    HMENU menu_ = nullptr;
    // A cache of the window's look: rebuilt whenever the size differs.
    mutable TBitmap picture_;
};

} // namespace qm
