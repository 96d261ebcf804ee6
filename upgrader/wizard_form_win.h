#pragma once
// The wizard window that shows the download of a release and its end.
#include <cstdint>
#include <string>

#include "framework/button_win.h"
#include "framework/edit_win.h"
#include "framework/form_win.h"
#include "framework/progress_bar_win.h"
#include "framework/static_controls_win.h"
#include "upgrader/frame_pacer.h"

namespace qm {

struct UpgraderLink;

class TauZuvuDirodeziWizardForm : public TForm {
    QM_CLASS_INFO
public:
    explicit TauZuvuDirodeziWizardForm(TComponent* owner);
    ~TauZuvuDirodeziWizardForm() override;

    UpgraderLink* Upgrader() const { return upgrader_; }
    void SetUpgrader(UpgraderLink* upgrader) { upgrader_ = upgrader; }

    // Applies the upgrader's wizard settings and the texts of the moment.
    void Fill();
    void SetFile(const std::string& url, int fileNumber, int fileCount);
    void SetFileSize(int64_t bytes);
    // Called once per block: the figures are kept, and the bars and labels
    // show the latest of them at most once per display frame (see
    // frame_pacer.h). Every other change shows what is pending first, so the
    // display ends on the final figures.
    void SetProgress(int percent, int totalPercent, double transferRate, long long secondsLeft);
    void ShowCompleted();

    // Handlers the stored description binds.
    void CancelBtnClick(TObject* sender);
    void FinishBtnClick(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void FileURLKeyPress(TObject* sender, wchar_t& key);

    TBevel* Bevel1 = nullptr;
    TLabel* WizardTitle = nullptr;
    TLabel* AboutShadow = nullptr;
    TLabel* AboutLabel = nullptr;
    TLabel* AfterNote = nullptr;
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TGroupBox* LCurrentFile = nullptr;
    TLabel* LDownloadingFileFrom = nullptr;
    TEdit* FileURL = nullptr;
    TLabel* LFileSize = nullptr;
    TLabel* LTransferRate = nullptr;
    TLabel* LEstimatedTime = nullptr;
    TProgressBar* ProgressCurrentFile = nullptr;
    TGroupBox* LAllFiles = nullptr;
    TLabel* AllDownloading = nullptr;
    TProgressBar* ProgressAllFiles = nullptr;
    TButton* FinishBtn = nullptr;
    TButton* CancelBtn = nullptr;

protected:
    void DoCreate() override;
    bool Dispatch(TMessage& m) override;
    void WmSysCommand(TMessage& m);
    void WmTimer(TMessage& m);

private:
    struct ProgressFigures {
        int percent = 0;
        int totalPercent = 0;
        double transferRate = 0;
        long long secondsLeft = 0;
    };

    void HideFileLocation();
    // Puts the kept figures into the bars and labels.
    void ShowProgress();
    void FlushProgress();

    UpgraderLink* upgrader_ = nullptr;
    bool fileLocationHidden_ = false;
    ProgressFigures figures_;
    FramePacer pacer_;
    TimerOwner progressTimer_;
};

// The process-wide wizard; null while none exists.
extern TauZuvuDirodeziWizardForm* auZuvuDirodeziWizardForm;

} // namespace qm
