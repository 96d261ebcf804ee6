#include "app/program_classes.h"

#include "framework/standard_classes_win.h"
#include "skin/skin_data.h"
#include "skin/skin_engine_win.h"
#include "skin/skin_store.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {

void RegisterProgramClasses() {
    RegisterStandardClasses();
    InstallSkinEngine();
    RegisterComponentClass(TauZuvuDirodezi::StaticClassInfo());
    RegisterComponentClass(TSkinData::StaticClassInfo());
    RegisterComponentClass(TSkinStore::StaticClassInfo());
}

} // namespace qm
