#pragma once
// The objects of a skinned window's non-client area that follow the mouse:
// the caption buttons here, the menu-bar items (TMenuBtn) in skin/menu/.
// Each tracks hover and press against its window's one current object, and
// asks its window to draw it in its state.
#include <windows.h>

namespace qm {

class TWinSkinForm;
class TDataSkinSysButton;

class TNCObject {
public:
    enum State { stNormal = 1, stHot = 2, stPressed = 3 };

    explicit TNCObject(TWinSkinForm& form) : form_(form) {}
    // A current object that goes away is forgotten by its window first.
    virtual ~TNCObject();
    TNCObject(const TNCObject&) = delete;
    TNCObject& operator=(const TNCObject&) = delete;

    // The mouse came over it: a different current object is left first.
    virtual void MouseEnter();
    virtual void MouseDown();
    // Pressed by the mouse or the keyboard: becomes the current object.
    virtual void Press();
    virtual void MouseLeave();
    virtual void Paint() {}

    TWinSkinForm& Form() const { return form_; }
    // In window coordinates.
    RECT Rect{};
    bool Visible = true;
    int StateValue = stNormal;

private:
    void BecomeCurrent(int state);
    TWinSkinForm& form_;
};

// One caption button of the skin.
class TWinSysButton : public TNCObject {
public:
    TWinSysButton(TWinSkinForm& form, const TDataSkinSysButton& data) : TNCObject(form), data_(&data) {}
    const TDataSkinSysButton& Data() const { return *data_; }
    // Set before each paint from the visibility rules.
    bool Enabled = true;
    void Paint() override;

private:
    const TDataSkinSysButton* data_;
};

} // namespace qm
