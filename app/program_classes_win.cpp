/*
 * Registers every class the program's stored descriptions may name: the standard set, the skin
 * engine with its menu, frame and control skinning, and the three component classes the main form
 * binds.
 */
#include "app/program_classes.h"

#include "framework/standard_classes_win.h"
#include "skin/controls/control_skinner_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/skin_data.h"
#include "skin/menu/menu_skinning_win.h"
#include "skin/skin_engine_win.h"
#include "skin/skin_store.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {

void RegisterProgramClasses() {
    RegisterStandardClasses();
    InstallSkinEngine();
    InstallMenuSkinning();
    InstallFrameSkins();
    InstallControlSkins();
    RegisterComponentClass(TauZuvuDirodezi::StaticClassInfo());
    RegisterComponentClass(TSkinData::StaticClassInfo());
    RegisterComponentClass(TSkinStore::StaticClassInfo());
}

} // namespace qm
