// Start-up: the application object, its title, the main dialog, the loop.
#include <windows.h>

#include "app/main_form_win.h"
#include "app/program_classes.h"
#include "base/text_win.h"
#include "framework/application_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    qm::TApplication app;
    app.SetTitle("Quillmark");
    // The classes are registered before the form because the form's stored description names them.
    // A failure in either step is shown in a box titled with the application title, and the
    // program exits with 1.
    try {
        qm::RegisterProgramClasses();
        app.CreateForm<qm::TMainForm>();
    } catch (const std::exception& e) {
        MessageBoxW(nullptr, qm::Widen(e.what()).c_str(), qm::Widen(app.Title()).c_str(), MB_OK | MB_ICONERROR);
        return 1;
    }
    app.Run();
    return 0;
}
