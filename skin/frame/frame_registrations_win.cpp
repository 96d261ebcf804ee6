// The makers and painters that the menu skinning and the control skins hand
// to the frame skin at start-up.
#include "skin/frame/frame_menu_painters_win.h"
#include "skin/frame/menu_strip_win.h"
#include "skin/frame/win_skin_form_win.h"

namespace qm {

namespace {
// Each registry is a function-local static, built on first use whatever the start-up order of
// other files. Register calls replace the stored value, and the getters hand back a reference that
// stays default-constructed until then.
MenuStripMaker& StripMaker() {
    static MenuStripMaker maker;
    return maker;
}
FrameMenuPainters& Painters() {
    static FrameMenuPainters painters;
    return painters;
}
ScrollBarSkinMakerFn& ScrollMaker() {
    static ScrollBarSkinMakerFn maker;
    return maker;
}
ControlSkinnerFn& Skinner() {
    static ControlSkinnerFn skinner;
    return skinner;
}
NewControlSkinnerFn& NewSkinner() {
    static NewControlSkinnerFn skinner;
    return skinner;
}
} // namespace

// Every window handed to the factory gets a TWinSkinForm built from its handle, module and class
// name.
void InstallFrameSkins() {
    RegisterFormSkinFactory([](HWND window, HMODULE module, const std::string& className) {
        return std::make_unique<TWinSkinForm>(window, module, className);
    });
}

void RegisterMenuStripMaker(MenuStripMaker maker) { StripMaker() = std::move(maker); }
const MenuStripMaker& RegisteredMenuStripMaker() { return StripMaker(); }
void RegisterFrameMenuPainters(FrameMenuPainters painters) { Painters() = std::move(painters); }
const FrameMenuPainters& RegisteredFrameMenuPainters() { return Painters(); }
void RegisterScrollBarSkinMaker(ScrollBarSkinMakerFn maker) { ScrollMaker() = std::move(maker); }
const ScrollBarSkinMakerFn& ScrollBarSkinMaker() { return ScrollMaker(); }
// Both skinners are replaced together, even when only one is meant to change.
void RegisterControlSkinner(ControlSkinnerFn skinner, NewControlSkinnerFn newControls) {
    Skinner() = std::move(skinner);
    NewSkinner() = std::move(newControls);
}
const ControlSkinnerFn& ControlSkinner() { return Skinner(); }
const NewControlSkinnerFn& NewControlSkinner() { return NewSkinner(); }

} // namespace qm
