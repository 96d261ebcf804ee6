#pragma once
// Media players: the player's panel drawn by the skin alone, each shown
// button (by the player's "VisibleButtons") a [Buttons] face by its state
// ("EnabledButtons", the mouse), its glyph a picture of the program named
// "%s_%s" after the button and its look ("ColoredButtons"), or the player's
// own symbol where the program has no such picture.
#include <windows.h>

#include <map>
#include <string>

#include "framework/bitmap_win.h"
#include "skin/controls/skin_control_win.h"

namespace qm {

class TSkinMP : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

    // The [Buttons] frame a button shows now; 0 when it is not shown.
    int ButtonFrame(int button) const;
    int HotButton() const { return hot_; }
    int PressedButton() const { return pressed_; }

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

private:
    unsigned ButtonSet(const char* property) const;
    int ButtonAt(LPARAM point) const;
    RECT ButtonRect(int button) const;
    bool ButtonEnabled(int button) const;
    void DrawGlyph(HDC dc, const RECT& r, int button) const;
    // The program's picture of that name (RCDATA holding a BMP file); empty when none.
    const TBitmap& Picture(const std::string& name) const;
    void SetHot(int button);

    int hot_ = -1;
    int pressed_ = -1;
    TBitmap offscreen_;
    mutable std::map<std::string, TBitmap> pictures_;
};

} // namespace qm
