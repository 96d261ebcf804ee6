/*
 * Builds the two stay-on-top message windows on one base. The constructors publish handlers and
 * read the stored form, DoCreate binds the named parts, SetMessageText sizes the window to its
 * text, and a 500 ms timer counts toward closing it. Each window clears its process-wide pointer
 * when it closes or is destroyed, so the pointer is null once that window is gone.
 */
#include "upgrader/message_forms_win.h"

#include <algorithm>

#include "framework/form_parts.h"
#include "framework/standard_classes_win.h"
#include "upgrader/upgrader_windows.h"

namespace qm {

TauZuvuDirodeziUpgradeMessageForm* auZuvuDirodeziUpgradeMessageForm = nullptr;
TauZuvuDirodeziErrorMessageForm* auZuvuDirodeziErrorMessageForm = nullptr;

namespace {
constexpr int kTimerStep = 500;     // the stored timer interval, ms
constexpr int kLabelRightGap = 11;  // between the text and the window's right edge
} // namespace

// Icon kinds map to shared system icons; any other kind tries the module's MAINICON resource, and
// falls back to the standard application icon when that resource is absent.
HICON IconOfKind(int iconKind) {
    const wchar_t* id = nullptr;
    switch (iconKind) {
    case ikError: id = IDI_HAND; break;
    case ikQuestion: id = IDI_QUESTION; break;
    case ikWarning: id = IDI_EXCLAMATION; break;
    case ikInformation: id = IDI_ASTERISK; break;
    default: break;
    }
    if (id) return LoadIconW(nullptr, id);
    HICON own = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    return own ? own : LoadIconW(nullptr, IDI_APPLICATION);
}

// Starts from the text plus the button row. Once the window exists, this is capped at the
// work-area height less the window frame, which is the outer height minus the client height. For
// example, a work area of 1040 with a frame of 40 allows at most 1000. A cap no taller than the
// button row is ignored.
int MessageClientHeight(const TForm& form, int labelTop, int textHeight, int panelHeight) {
    int height = labelTop + textHeight + panelHeight;
    if (!form.HandleAllocated()) return height;
    RECT outer, client, work;
    GetWindowRect(form.Handle(), &outer);
    GetClientRect(form.Handle(), &client);
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return height;
    const int frame = (outer.bottom - outer.top) - client.bottom;
    const int most = (work.bottom - work.top) - frame;
    return most > panelHeight ? std::min(height, most) : height;
}

// TauMessageFormBase

TauMessageFormBase::TauMessageFormBase(TComponent* owner) : TForm(owner) {
    RegisterStandardClasses();
    PublishMethod<TObject*>("FormShow", [this](TObject* s) { FormShow(s); });
    PublishMethod<TObject*>("OnTimer", [this](TObject* s) { OnTimer(s); });
}

void TauMessageFormBase::DoCreate() {
    Label1 = RequirePart<TLabel>(*this, "Label1");
    Icon = RequirePart<TImage>(*this, "Icon");
    BottomPanel = RequirePart<TPanel>(*this, "BottomPanel");
    Timer = RequirePart<TTimer>(*this, "Timer");
    TForm::DoCreate();
}

void TauMessageFormBase::CreateParamsFor(CreateParams& p) {
    TForm::CreateParamsFor(p);
    p.exStyle |= WS_EX_TOPMOST;
}

void TauMessageFormBase::SetMessageText(const std::string& text) {
    HandleNeeded();  // the outer width is known once the window exists
    // The width is set first, then the caption, then the height, so the height read afterwards is
    // that of the text laid out at this width.
    Label1->SetWidth(Width() - Label1->Left() - kLabelRightGap);
    Label1->SetCaption(text);
    SetClientHeight(MessageClientHeight(*this, Label1->Top(), Label1->Height(), BottomPanel->Height()));
}

void TauMessageFormBase::StartAutoClose(int delayMs) {
    // Restarts the count, so a repeated call measures its full delay again.
    closeDelay_ = delayMs;
    elapsed_ = 0;
    Timer->SetEnabled(true);
}

void TauMessageFormBase::FormShow(TObject*) {
    // Asserts the topmost place again on showing, without moving, sizing or activating the window.
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TauMessageFormBase::OnTimer(TObject*) {
    // Each tick adds the 500 ms step, so a 5000 ms delay closes on the tenth tick; the timer stops
    // before TimedOut, so it runs once.
    elapsed_ += kTimerStep;
    if (elapsed_ < closeDelay_) return;
    Timer->SetEnabled(false);
    TimedOut();
}

void TauMessageFormBase::TimedOut() { Close(); }

// TauZuvuDirodeziUpgradeMessageForm

const ClassInfo& TauZuvuDirodeziUpgradeMessageForm::StaticClassInfo() {
    static const ClassInfo info("TauZuvuDirodeziUpgradeMessageForm", &TForm::StaticClassInfo());
    return info;
}

TauZuvuDirodeziUpgradeMessageForm::TauZuvuDirodeziUpgradeMessageForm(TComponent* owner)
    : TauMessageFormBase(owner) {
    PublishMethod<TObject*, TCloseAction&>("FormClose", [this](TObject* s, TCloseAction& a) { FormClose(s, a); });
    ReadFromResource();
    Icon->SetIcon(IconOfKind(ikQuestion));
}

TauZuvuDirodeziUpgradeMessageForm::~TauZuvuDirodeziUpgradeMessageForm() {
    if (auZuvuDirodeziUpgradeMessageForm == this) auZuvuDirodeziUpgradeMessageForm = nullptr;
}

void TauZuvuDirodeziUpgradeMessageForm::DoCreate() {
    YesBtn = RequirePart<TButton>(*this, "YesBtn");
    LaterBtn = RequirePart<TButton>(*this, "LaterBtn");
    TauMessageFormBase::DoCreate();
}

void TauZuvuDirodeziUpgradeMessageForm::FormClose(TObject*, TCloseAction& action) {
    // caFree makes the closed window free itself, so the pointer is cleared here, before that
    // happens.
    action = caFree;
    if (auZuvuDirodeziUpgradeMessageForm == this) auZuvuDirodeziUpgradeMessageForm = nullptr;
}

void TauZuvuDirodeziUpgradeMessageForm::TimedOut() {
    // mrNo is set before Close so that a modal caller reads the unanswered question as Later.
    SetModalResult(mrNo);
    Close();
}

// TauZuvuDirodeziErrorMessageForm

const ClassInfo& TauZuvuDirodeziErrorMessageForm::StaticClassInfo() {
    static const ClassInfo info("TauZuvuDirodeziErrorMessageForm", &TForm::StaticClassInfo());
    return info;
}

TauZuvuDirodeziErrorMessageForm::TauZuvuDirodeziErrorMessageForm(TComponent* owner) : TauMessageFormBase(owner) {
    PublishMethod<TObject*, TCloseAction&>("FormClose", [this](TObject* s, TCloseAction& a) { FormClose(s, a); });
    PublishMethod<TObject*>("CloseBtnOnClick", [this](TObject* s) { CloseBtnOnClick(s); });
    ReadFromResource();
    Icon->SetIcon(IconOfKind(ikInformation));
}

TauZuvuDirodeziErrorMessageForm::~TauZuvuDirodeziErrorMessageForm() {
    if (auZuvuDirodeziErrorMessageForm == this) auZuvuDirodeziErrorMessageForm = nullptr;
}

void TauZuvuDirodeziErrorMessageForm::DoCreate() {
    CloseBtn = RequirePart<TButton>(*this, "CloseBtn");
    TauMessageFormBase::DoCreate();
}

void TauZuvuDirodeziErrorMessageForm::FormClose(TObject*, TCloseAction& action) {
    action = caFree;
    if (auZuvuDirodeziErrorMessageForm == this) auZuvuDirodeziErrorMessageForm = nullptr;
}

// Only stops the timer, so a pending auto-close cannot fire after the click.
void TauZuvuDirodeziErrorMessageForm::CloseBtnOnClick(TObject*) { Timer->SetEnabled(false); }

} // namespace qm
