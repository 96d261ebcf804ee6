#pragma once
// The application object: title, message loop, termination and the handler
// of exceptions that reach a window procedure.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "framework/event.h"

namespace qm {

class TForm;

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // Creates the form; the first form created becomes the main form.
    template <class T, class... Args>
    T* CreateForm(Args&&... args) {
        auto* form = new T(nullptr, std::forward<Args>(args)...);
        Adopt(form);
        return form;
    }
    TForm* MainForm() const { return mainForm_; }
    // A form that frees itself (close action caFree) leaves the forms the
    // application frees at its end.
    void FormDestroyed(TForm* form);

    // Shows the main form and runs the message loop until Terminate.
    void Run();
    // Handles the messages that are waiting, then returns.
    void ProcessMessages();
    // Waits for the next message (of any input kind) and handles what waits.
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Reports an exception from a window procedure, timer or callback; never throws.
    void HandleException(const std::exception* e);
    Event<TObject*, const std::exception*> OnException;

private:
    void Adopt(TForm* form);
    bool ProcessMessage(MSG& msg);

    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool running_ = false;
};

// The one application object of the process (created by the program's entry).
TApplication& Application();
bool ApplicationExists();
void HandleWindowException(const std::exception* e);

} // namespace qm
