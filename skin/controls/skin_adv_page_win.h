#pragma once
// Page controls that paint their tabs from two pictures of their own
// ("TabBackGround", "TabBackGroundActive"): the skin hands them its Tabs
// face, frame 1 for the tabs and frame 2 for the selected one, at the size
// of a tab, and skins the up-down scroller the control shows when its tabs
// do not fit. Unskinning gives the control its own pictures back.
#include <windows.h>

#include <vector>

#include "skin/controls/skin_control_win.h"

namespace qm {

class TSkinAdvPage : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;
    ~TSkinAdvPage() override { RestorePictures(); }
    void Unskin() override;
    void SkinChanged() override;

protected:
    void Attached() override;
    void AfterMessage(TMessage& m) override;
    // The control draws its tabs itself, from the pictures the skin gave it.
    void Draw(HDC, const RECT&) override {}

private:
    void AssignPictures();
    void RestorePictures();
    void SkinScroller();

    bool saved_ = false;
    std::vector<uint8_t> savedBackground_;
    std::vector<uint8_t> savedActive_;
};

} // namespace qm
