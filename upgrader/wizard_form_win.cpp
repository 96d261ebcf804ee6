/*
 * The download wizard window. The constructor publishes its handlers by name and reads the stored
 * description; DoCreate then binds the named parts to fields, and Fill applies the upgrader's
 * settings and texts. The download feeds SetFile, SetFileSize and SetProgress, and ShowCompleted
 * ends the display. Progress figures are kept and shown through a FramePacer and a window timer,
 * and every other update flushes pending figures first. Closing through the title bar or Cancel
 * asks before aborting, and the form frees itself on close.
 */
#include "upgrader/wizard_form_win.h"

#include "framework/application_win.h"
#include "framework/form_parts.h"
#include "framework/standard_classes_win.h"
#include "upgrader/texts.h"
#include "upgrader/upgrader_windows.h"
#include "upgrader/window_texts.h"
#include "upgrader/zuvu_dirodezi_settings.h"

namespace qm {

// Cleared both in FormClose and in the destructor; WmSysCommand compares against it to learn
// whether this form still exists after a question.
TauZuvuDirodeziWizardForm* auZuvuDirodeziWizardForm = nullptr;

namespace {
// Ctrl+C arrives as this character; letting it through keeps the address
// copyable from the keyboard while every other key is discarded.
constexpr wchar_t kCopyKey = 0x03;
constexpr UINT_PTR kProgressTimerId = 0x5750;  // "WP"

void SetCaptionIfChanged(TLabel* label, const std::string& text) {
    // Each new caption measures and repaints the label.
    if (label->Caption() != text) label->SetCaption(text);
}

// Like the labels, an unchanged position is not set again.
void SetPositionIfChanged(TProgressBar* bar, int position) {
    if (bar->Position() != position) bar->SetPosition(position);
}
} // namespace

const ClassInfo& TauZuvuDirodeziWizardForm::StaticClassInfo() {
    static const ClassInfo info("TauZuvuDirodeziWizardForm", &TForm::StaticClassInfo());
    return info;
}

// Classes are registered and handlers published before ReadFromResource, which reads the
// description that names them.
TauZuvuDirodeziWizardForm::TauZuvuDirodeziWizardForm(TComponent* owner) : TForm(owner) {
    RegisterStandardClasses();
    PublishMethod<TObject*>("CancelBtnClick", [this](TObject* s) { CancelBtnClick(s); });
    PublishMethod<TObject*>("FinishBtnClick", [this](TObject* s) { FinishBtnClick(s); });
    PublishMethod<TObject*, TCloseAction&>("FormClose", [this](TObject* s, TCloseAction& a) { FormClose(s, a); });
    PublishMethod<TObject*, wchar_t&>("FileURLKeyPress", [this](TObject* s, wchar_t& k) { FileURLKeyPress(s, k); });
    ReadFromResource();
}

TauZuvuDirodeziWizardForm::~TauZuvuDirodeziWizardForm() {
    // Freed by any road: the process-wide variable must not outlive it.
    if (auZuvuDirodeziWizardForm == this) auZuvuDirodeziWizardForm = nullptr;
}

// Each part is looked up by name and must exist; the fields are set before the base DoCreate runs,
// so whatever it triggers finds them.
void TauZuvuDirodeziWizardForm::DoCreate() {
    Bevel1 = RequirePart<TBevel>(*this, "Bevel1");
    WizardTitle = RequirePart<TLabel>(*this, "WizardTitle");
    AboutShadow = RequirePart<TLabel>(*this, "AboutShadow");
    AboutLabel = RequirePart<TLabel>(*this, "AboutLabel");
    AfterNote = RequirePart<TLabel>(*this, "AfterNote");
    Panel1 = RequirePart<TPanel>(*this, "Panel1");
    Image1 = RequirePart<TImage>(*this, "Image1");
    LCurrentFile = RequirePart<TGroupBox>(*this, "LCurrentFile");
    LDownloadingFileFrom = RequirePart<TLabel>(*this, "LDownloadingFileFrom");
    FileURL = RequirePart<TEdit>(*this, "FileURL");
    LFileSize = RequirePart<TLabel>(*this, "LFileSize");
    LTransferRate = RequirePart<TLabel>(*this, "LTransferRate");
    LEstimatedTime = RequirePart<TLabel>(*this, "LEstimatedTime");
    ProgressCurrentFile = RequirePart<TProgressBar>(*this, "ProgressCurrentFile");
    LAllFiles = RequirePart<TGroupBox>(*this, "LAllFiles");
    AllDownloading = RequirePart<TLabel>(*this, "AllDownloading");
    ProgressAllFiles = RequirePart<TProgressBar>(*this, "ProgressAllFiles");
    FinishBtn = RequirePart<TButton>(*this, "FinishBtn");
    CancelBtn = RequirePart<TButton>(*this, "CancelBtn");
    TForm::DoCreate();
}

void TauZuvuDirodeziWizardForm::Fill() {
    // SetWindowPos below needs a real window handle. Without an upgrader, only the texts are set.
    HandleNeeded();
    if (upgrader_) {
        const TauZuvuDirodeziWizard& settings = upgrader_->Wizard();
        // With NOMOVE, NOSIZE and NOACTIVATE, only the window's z-order changes.
        if (settings.StayOnTop())
            SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (settings.HideFileLocation()) HideFileLocation();
        if (!settings.Pic118x218().Empty()) {
            Image1->Picture().Assign(&settings.Pic118x218());
            Image1->PictureChanged();
        }
        SetCaption(upgrader_->WizardCaption());
    }
    LEstimatedTime->SetCaption(GetText(txPreparing));
    WizardTitle->SetCaption(GetText(txDownloadingFiles));
    LCurrentFile->SetCaption(" " + GetText(txCurrentFile) + " ");
    LAllFiles->SetCaption(" " + GetText(txAllFiles) + " ");
    LDownloadingFileFrom->SetCaption(GetText(txDownloadingFileFrom));
    FinishBtn->SetCaption(GetText(txNext));
    CancelBtn->SetCaption(GetText(txCancel));
}

void TauZuvuDirodeziWizardForm::HideFileLocation() {
    // Showing the same wizard again must not move its labels a second time.
    if (fileLocationHidden_) return;
    fileLocationHidden_ = true;
    FileURL->SetVisible(false);
    LDownloadingFileFrom->SetVisible(false);
    // The rows move up into the hidden address row. If LDownloadingFileFrom's top is 20, the size
    // goes to 20, the rate to 36, the time to 52 and the bar to 72; the group box moves down 10
    // and loses 30 in height.
    LFileSize->SetTop(LDownloadingFileFrom->Top());
    LTransferRate->SetTop(LFileSize->Top() + 16);
    LEstimatedTime->SetTop(LTransferRate->Top() + 16);
    ProgressCurrentFile->SetTop(LEstimatedTime->Top() + 20);
    LCurrentFile->SetBounds(LCurrentFile->Left(), LCurrentFile->Top() + 10, LCurrentFile->Width(),
                            LCurrentFile->Height() - 30);
}

void TauZuvuDirodeziWizardForm::SetFile(const std::string& url, int fileNumber, int fileCount) {
    // Pending figures of the previous file are shown before the new file's name.
    FlushProgress();
    FileURL->SetText(url);
    AllDownloading->SetCaption(
        FormatText(txDownloadingOf, {static_cast<long long>(fileNumber), static_cast<long long>(fileCount)}));
}

void TauZuvuDirodeziWizardForm::SetFileSize(int64_t bytes) {
    FlushProgress();
    LFileSize->SetCaption(FormatText(txFileSize, {Kilobytes(bytes)}));
}

void TauZuvuDirodeziWizardForm::SetProgress(int percent, int totalPercent, double transferRate,
                                            long long secondsLeft) {
    // Only the latest figures are kept; earlier ones not yet shown are dropped.
    figures_ = {percent, totalPercent, transferRate, secondsLeft};
    const PaceStep step = pacer_.Arrived(GetTickCount());
    // The pacer says to show now, to start a timer for delayMs, or neither, in which case the
    // figures wait. A timer that cannot be set, because there is no handle or Set fails, falls
    // back to showing at once.
    if (step.showNow)
        ShowProgress();
    else if (step.startTimer && !(HandleAllocated() && progressTimer_.Set(Handle(), kProgressTimerId, step.delayMs)))
        ShowProgress();  // no timer to be had: shown now rather than never
}

void TauZuvuDirodeziWizardForm::ShowProgress() {
    // Killing the timer keeps a queued tick from showing the same figures twice; the pacer records
    // when they were shown.
    progressTimer_.Kill();
    pacer_.Shown(GetTickCount());
    SetPositionIfChanged(ProgressCurrentFile, ClampPercent(figures_.percent));
    SetPositionIfChanged(ProgressAllFiles, ClampPercent(figures_.totalPercent));
    SetCaptionIfChanged(LTransferRate, FormatText(txTransferRate, {figures_.transferRate}));
    // A negative estimate gives 0:0:0; 3725 gives 1, 2 and 5.
    const TimeLeft left = SplitTimeLeft(figures_.secondsLeft);
    SetCaptionIfChanged(LEstimatedTime,
                        FormatText(txTimeLeft, {left.hours, static_cast<long long>(left.minutes),
                                                static_cast<long long>(left.seconds)}));
}

void TauZuvuDirodeziWizardForm::FlushProgress() {
    if (pacer_.Pending()) ShowProgress();
}

void TauZuvuDirodeziWizardForm::ShowCompleted() {
    FlushProgress();
    WizardTitle->SetCaption(GetText(txUpgradeCompleted));
    // With no application, the note gets an empty title.
    AfterNote->SetCaption(FormatText(txCompletedNote, {ApplicationExists() ? Application().Title() : std::string()}));
    AfterNote->SetAutoSize(true);
    LCurrentFile->SetVisible(false);
    LAllFiles->SetVisible(false);
    CancelBtn->SetEnabled(false);
    FinishBtn->SetCaption(GetText(txOK));
    FinishBtn->SetEnabled(true);
    // Focus moves to OK only once its window handle exists.
    if (FinishBtn->HandleAllocated()) SetFocus(FinishBtn->Handle());
}

void TauZuvuDirodeziWizardForm::CancelBtnClick(TObject*) {
    // The same road as the title bar's close box: the question comes first.
    if (HandleAllocated()) PostMessageW(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Close does not go through WM_SYSCOMMAND, so no abort question is asked.
void TauZuvuDirodeziWizardForm::FinishBtnClick(TObject*) { Close(); }

void TauZuvuDirodeziWizardForm::FormClose(TObject*, TCloseAction& action) {
    // caFree has the framework free the form after closing. The global is cleared now, not only in
    // the destructor, so WmSysCommand's check sees this form as gone.
    action = caFree;
    if (auZuvuDirodeziWizardForm == this) auZuvuDirodeziWizardForm = nullptr;
    if (upgrader_) upgrader_->WizardClosed();
}

void TauZuvuDirodeziWizardForm::FileURLKeyPress(TObject*, wchar_t& key) {
    // Setting key to 0 discards it, so nothing can be typed into the address.
    if (key != kCopyKey) key = 0;
}

bool TauZuvuDirodeziWizardForm::Dispatch(TMessage& m) {
    static const MessageEntry<TauZuvuDirodeziWizardForm> table[] = {
        {WM_SYSCOMMAND, &TauZuvuDirodeziWizardForm::WmSysCommand},
        {WM_TIMER, &TauZuvuDirodeziWizardForm::WmTimer},
    };
    // The table is tried first; messages it does not take go to TForm.
    return DispatchIn(this, table, m) || TForm::Dispatch(m);
}

void TauZuvuDirodeziWizardForm::WmTimer(TMessage& m) {
    // Only the progress timer is handled here; other timers get the default handling.
    if (m.wParam != kProgressTimerId) {
        DefaultHandler(m);
        return;
    }
    FlushProgress();
    m.result = 0;
}

void TauZuvuDirodeziWizardForm::WmSysCommand(TMessage& m) {
    // Win32 reserves the low four bits of the command, so they are masked off before the
    // comparison.
    if ((m.wParam & 0xFFF0) != SC_CLOSE) {
        DefaultHandler(m);
        return;
    }
    // Copied before the question, because members cannot be read once the form may have been
    // freed.
    UpgraderLink* upgrader = upgrader_;
    const TauZuvuDirodeziWizardForm* self = this;
    // Without an upgrader, the question is asked directly.
    const bool abort = upgrader ? upgrader->ConfirmAbort() : AskAbortUpgrade();
    // The question runs the message loop: a failed transfer may have freed
    // this wizard meanwhile, and then there is nothing left to close.
    if (auZuvuDirodeziWizardForm != self) {
        m.result = 0;
        return;
    }
    // A No leaves the window open: result 0 and no default handling.
    if (!abort) {
        m.result = 0;
        return;
    }
    DefaultHandler(m);  // closes: FormClose runs, the wizard frees itself later
    // The local copy is used, since the close has begun and this form is freed afterwards.
    if (upgrader) upgrader->AbortUpgrade();
}

} // namespace qm
