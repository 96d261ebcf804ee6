#pragma once
// What a skinned window holds of the control skins of its children: the form
// skin keeps them in a list, tells them when the skin changes, and unskins
// them when it lets its window go. The control skins themselves derive from
// this.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

namespace qm {

class TWinSkinForm;

class TSkinControl {
public:
    explicit TSkinControl(HWND control) : control_(control) {}
    virtual ~TSkinControl() = default;
    TSkinControl(const TSkinControl&) = delete;
    TSkinControl& operator=(const TSkinControl&) = delete;

    HWND Control() const { return control_; }
    // Gives the control its standard look back (not called while the window
    // is being destroyed).
    virtual void Unskin() = 0;
    // The skin data's skin was replaced: read it again and repaint.
    virtual void SkinChanged() = 0;
    // A scroll-bar skin that a list view needs rebuilt in its own variant.
    virtual bool ListViewVariant() const { return false; }

private:
    HWND control_;
};

// Makes the scroll-bar skin of a control anew (CM_SKINRESCROLL); set by the
// control skins at start-up.
using ScrollBarSkinMakerFn =
    std::function<std::unique_ptr<TSkinControl>(TWinSkinForm& form, HWND control, bool listView)>;
void RegisterScrollBarSkinMaker(ScrollBarSkinMakerFn maker);
const ScrollBarSkinMakerFn& ScrollBarSkinMaker();

// Gives the children of a started form skin's window their control skins;
// set by the control skins at start-up. Without it the children keep their
// own look. The second gives skins to the controls created inside the window
// after it started (created), taking each control's place among the others
// into account just as the first does.
using ControlSkinnerFn = std::function<void(TWinSkinForm& form)>;
using NewControlSkinnerFn = std::function<void(TWinSkinForm& form, const std::vector<HWND>& created)>;
void RegisterControlSkinner(ControlSkinnerFn skinner, NewControlSkinnerFn newControls = nullptr);
const ControlSkinnerFn& ControlSkinner();
const NewControlSkinnerFn& NewControlSkinner();

} // namespace qm
