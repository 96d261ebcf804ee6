// The skin gallery: SkinGallery.exe [stored skin file | unpacked skin folder]
#include <windows.h>
#include <shellapi.h>

#include "framework/application_win.h"
#include "framework/standard_classes_win.h"
#include "base/text_win.h"
#include "gallery/gallery_form_win.h"
#include "skin/controls/control_skinner_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/menu/menu_skinning_win.h"
#include "skin/skin_engine_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    qm::TApplication app;
    app.SetTitle("Skin Gallery");
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    // argv[0] is the program itself, so the skin path is the first real argument. A failed parse
    // or no argument gives an empty path, and the built-in skin is used.
    const std::string skinFile = argv && argc > 1 ? qm::Narrow(argv[1]) : std::string();
    LocalFree(argv);
    // The skinning parts are installed before the form is created, so the form is under the skin
    // from its first window. Any std::exception raised during setup is shown in a message box with
    // the application title, and the program exits with code 1.
    try {
        qm::RegisterStandardClasses();
        qm::InstallSkinEngine();
        qm::InstallMenuSkinning();
        qm::InstallFrameSkins();
        qm::InstallControlSkins();
        app.CreateForm<qm::TGalleryForm>(skinFile);
    } catch (const std::exception& e) {
        MessageBoxW(nullptr, qm::Widen(e.what()).c_str(), qm::Widen(app.Title()).c_str(), MB_OK | MB_ICONERROR);
        return 1;
    }
    app.Run();
    return 0;
}
