#pragma once
// The ask window (a newer release: Yes or Later) and the message window
// (errors and results: Close). Both show a word-wrapped text that decides the
// window's height, an icon, a bottom row of buttons, stay on top, and can
// close by themselves after a delay.
#include <string>

#include "framework/button_win.h"
#include "framework/form_win.h"
#include "framework/static_controls_win.h"
#include "framework/timer_win.h"

namespace qm {

class TauMessageFormBase : public TForm {
public:
    // Puts the text into Label1 at the width the window leaves it and makes
    // the window as tall as the wrapped text and the button row.
    void SetMessageText(const std::string& text);
    // Closes the window after delayMs, counted in the timer's 500 ms steps.
    void StartAutoClose(int delayMs);
    int Elapsed() const { return elapsed_; }
    int CloseDelay() const { return closeDelay_; }

    // Handlers the stored descriptions bind.
    void FormShow(TObject* sender);
    void OnTimer(TObject* sender);

    TLabel* Label1 = nullptr;
    TImage* Icon = nullptr;
    TPanel* BottomPanel = nullptr;
    TTimer* Timer = nullptr;

protected:
    explicit TauMessageFormBase(TComponent* owner);
    void CreateParamsFor(CreateParams& p) override;
    void DoCreate() override;
    // What an unanswered window does when its delay has run out.
    virtual void TimedOut();

private:
    int elapsed_ = 0;
    int closeDelay_ = 5000;
};

class TauZuvuDirodeziUpgradeMessageForm : public TauMessageFormBase {
    QM_CLASS_INFO
public:
    explicit TauZuvuDirodeziUpgradeMessageForm(TComponent* owner);
    ~TauZuvuDirodeziUpgradeMessageForm() override;

    void FormClose(TObject* sender, TCloseAction& action);

    TButton* YesBtn = nullptr;
    TButton* LaterBtn = nullptr;

protected:
    void DoCreate() override;
    // An unattended question counts as Later.
    void TimedOut() override;
};

class TauZuvuDirodeziErrorMessageForm : public TauMessageFormBase {
    QM_CLASS_INFO
public:
    explicit TauZuvuDirodeziErrorMessageForm(TComponent* owner);
    ~TauZuvuDirodeziErrorMessageForm() override;

    void FormClose(TObject* sender, TCloseAction& action);
    void CloseBtnOnClick(TObject* sender);

    TButton* CloseBtn = nullptr;

protected:
    void DoCreate() override;
};

// The process-wide windows; null while none exists.
extern TauZuvuDirodeziUpgradeMessageForm* auZuvuDirodeziUpgradeMessageForm;
extern TauZuvuDirodeziErrorMessageForm* auZuvuDirodeziErrorMessageForm;

// The system icon of a message-box icon kind (16, 32, 48, 64); any other
// kind gives the program's own icon. Shared icons: never destroyed.
HICON IconOfKind(int iconKind);

// The client height that shows text of textHeight above the button row
// without growing past the screen's work area (the buttons stay reachable).
int MessageClientHeight(const TForm& form, int labelTop, int textHeight, int panelHeight);

} // namespace qm
