#pragma once
// Combo boxes: the button (and, by the ComboButton Style, the whole frame)
// drawn from the skin over the control after it has painted itself; the text
// area stays the control's own. The button follows the mouse (hot) and the
// left button (pressed), also through the edit child of a drop-down combo.
// The drop-down list gets a skinned scroll bar, and so does the list of a
// simple combo.
#include <windows.h>

#include "framework/window_subclass_win.h"
#include "skin/controls/combo_button_geometry.h"
#include "skin/controls/skin_control_win.h"

namespace qm {

class TDataSkinObject;

class TSkinComBox : public TSkinControlBase {
public:
    // extended: the combo box inside an extended combo box.
    TSkinComBox(HWND control, bool extended) : TSkinControlBase(control), extended_(extended) {}
    ~TSkinComBox() override;
    void Unskin() override;

    bool Extended() const { return extended_; }
    bool Holder() const { return holder_; }
    // The state frame the button shows now.
    int StateFrame() const;
    // The drop-down noted from the control's notifications (or asked of it).
    bool DroppedDown() const;
    // Whether the edit child of a drop-down combo is followed.
    bool FollowsEdit() const { return editSubclass_.Installed(); }

protected:
    void Attached() override;
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

private:
    struct Parts;
    bool ReadParts(Parts& parts) const;
    bool LeftButton() const;

    void DrawFlat(HDC dc, const RECT& rect, int frame);
    void DrawWhole(HDC dc, const RECT& rect, int frame);
    void DrawSunken(HDC dc, const RECT& rect, const Parts& parts, int frame);
    void DrawExtended(HDC dc, const RECT& rect, const Parts& parts, int frame);
    void DrawArrowGlyph(HDC dc, const RECT& column, int frame) const;

    void MouseMoved(const TMessage& m);
    void Command(const TMessage& m);
    void FollowEdit();
    void EditMessage(TMessage& m);
    void SkinLists();
    void SkinInnerCombo();

    bool extended_ = false;
    // An extended combo box's own window: the combo box inside gets a skin of its own.
    bool holder_ = false;
    bool dropped_ = false;
    WindowSubclass editSubclass_;
};

} // namespace qm
