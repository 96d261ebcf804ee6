/*
 * Registers a factory that makes a TWinSkinPopMenu for each skinned popup, then registers the
 * frame menu parts.
 */
#include "skin/menu/menu_skinning_win.h"

#include <memory>

#include "skin/manager/skin_factories_win.h"
#include "skin/menu/frame_menu_strip_win.h"
#include "skin/menu/win_skin_pop_menu_win.h"

namespace qm {

void InstallMenuSkinning() {
    RegisterPopupMenuSkinFactory([] { return std::make_unique<TWinSkinPopMenu>(); });
    RegisterFrameMenuParts();
}

} // namespace qm
