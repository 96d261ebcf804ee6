#include "framework/application_win.h"

#include <algorithm>
#include <vector>

#include "base/message_pump_win.h"
#include "base/text_win.h"
#include "framework/form_win.h"

namespace qm {
namespace {
TApplication* g_application = nullptr;
std::vector<TForm*> g_forms;  // created through CreateForm, freed by the application

// Tab, arrows and the default button work in the active form whoever pumps
// the messages: the application's loop or a wait that serves them.
// Menu shortcuts and the MDI keys come first: the dialog navigation would
// take the keys for itself.
bool HandleDialogKeys(MSG& msg) {
    if (TranslateFormKeys(msg)) return true;
    TForm* active = ActiveForm();
    return active && active->HandleAllocated() && IsDialogMessageW(active->Handle(), &msg);
}
} // namespace

TApplication& Application() { return *g_application; }
bool ApplicationExists() { return g_application != nullptr; }

void HandleWindowException(const std::exception* e) {
    if (g_application) g_application->HandleException(e);
}

TApplication::TApplication() {
    g_application = this;
    SetMessageFilter(HandleDialogKeys);
}

TApplication::~TApplication() {
    // Forms go in reverse order of creation.
    while (!g_forms.empty()) {
        TForm* f = g_forms.back();
        g_forms.pop_back();
        delete f;
    }
    SetMessageFilter(nullptr);
    g_application = nullptr;
}

void TApplication::Adopt(TForm* form) {
    g_forms.push_back(form);
    if (!mainForm_) mainForm_ = form;
}

void TApplication::FormDestroyed(TForm* form) {
    g_forms.erase(std::remove(g_forms.begin(), g_forms.end(), form), g_forms.end());
    if (mainForm_ == form) mainForm_ = nullptr;
}

bool TApplication::ProcessMessage(MSG& msg) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return true;
    }
    DispatchThreadMessage(msg);
    return true;
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (ProcessMessage(msg)) {
    }
}

void TApplication::HandleMessage() {
    MSG msg;
    if (!ProcessMessage(msg) && !terminated_) WaitMessage();
}

void TApplication::Run() {
    running_ = true;
    if (mainForm_) mainForm_->Show();
    while (!terminated_) HandleMessage();
}

void TApplication::Terminate() {
    if (terminated_) return;
    terminated_ = true;
    PostQuitMessage(0);
}

void TApplication::HandleException(const std::exception* e) {
    try {
        if (OnException) {
            OnException(nullptr, e);
            return;
        }
        const std::string text = e ? e->what() : "Unknown error";
        MessageBoxW(nullptr, Widen(text).c_str(), Widen(title_).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    } catch (...) {
        // Reporting must never raise again from inside a window procedure.
    }
}

} // namespace qm
