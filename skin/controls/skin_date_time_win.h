#pragma once
// Date-time pickers: a button-shadow frame with a white one inside for
// pickers with a border, and a skinned arrow (TArrowButton) over the
// drop-down button. The arrow is a child window of the picker; a press on it
// is handed to the picker at the same point, so the picker opens its
// calendar as if its own button had been pressed.
#include <windows.h>

#include "base/handles_win.h"
#include "skin/controls/skin_control_win.h"

namespace qm {

class TSkinDateTime;

class TArrowButton {
public:
    explicit TArrowButton(TSkinDateTime& owner);
    ~TArrowButton();
    TArrowButton(const TArrowButton&) = delete;
    TArrowButton& operator=(const TArrowButton&) = delete;

    HWND Window() const { return window_.Get(); }
    bool MouseOver() const { return mouseOver_; }
    // Puts the arrow over the picker's drop-down button.
    void Place();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint();
    void PassPress(LPARAM lParam);

    TSkinDateTime& owner_;
    WindowHandle window_;
    bool mouseOver_ = false;
};

class TSkinDateTime : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;
    ~TSkinDateTime() override;
    void Unskin() override;
    TArrowButton* Arrow() const { return arrow_.get(); }

protected:
    void Attached() override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

private:
    friend class TArrowButton;
    HWND Picker() const { return Control(); }
    void DropArrow();

    std::unique_ptr<TArrowButton> arrow_;
    bool addedClipChildren_ = false;
};

} // namespace qm
