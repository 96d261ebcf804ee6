// The wizard: the download of a release and its end.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "framework/application_win.h"
#include "tests/win/support/message_loop_win.h"
#include "tests/win/upgrader/windows_test_support_win.h"
#include "upgrader/upgrader_windows.h"
#include "upgrader/wizard_form_win.h"

namespace qm {
namespace {

using test::ChildRect;
using test::ClientSize;
using test::WindowText;

// Fixture that gives each test an application scope and English texts, and owns the fake upgrader
// the wizard talks to.
class Wizard : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<test::ApplicationScope>("Quillmark Test");
        language_ = std::make_unique<test::LanguageScope>(wlEnglish);
    }
    void TearDown() override {
        // FreeWizard comes before Pump so the pump lets the window's destruction finish, after
        // which the global form pointer must be null and no wizard leaks into the next test.
        FreeWizard();
        test::Pump();
        EXPECT_EQ(auZuvuDirodeziWizardForm, nullptr);
    }

    // Shows the wizard for the fake upgrader and pumps, so layout and painting messages have run
    // before the test reads the controls.
    TauZuvuDirodeziWizardForm& Shown() {
        ShowWizard(upgrader_);
        EXPECT_NE(auZuvuDirodeziWizardForm, nullptr);
        test::Pump();
        return *auZuvuDirodeziWizardForm;
    }

    std::unique_ptr<test::ApplicationScope> app_;
    std::unique_ptr<test::LanguageScope> language_;
    test::FakeUpgrader upgrader_;
};

// One expected control position, looked up by the control's name on the form.
struct Place {
    const char* name;
    int left, top, width, height;  // width 0: sized by its text
};

// Checks each place against both the window's real rectangle and the control's own Left/Top, so a
// stored position that disagrees with the window fails; size is skipped for width 0 entries, and
// context names the layout state in failure messages.
void ExpectPlaces(TauZuvuDirodeziWizardForm& form, const std::vector<Place>& places, const char* context) {
    for (const Place& p : places) {
        const auto* control = form.Find<TControl>(p.name);
        // A fatal assertion here returns from ExpectPlaces only, not from the calling test.
        ASSERT_NE(control, nullptr) << p.name;
        const RECT r = ChildRect(*control);
        EXPECT_EQ(r.left, p.left) << context << ": " << p.name;
        EXPECT_EQ(r.top, p.top) << context << ": " << p.name;
        EXPECT_EQ(control->Left(), p.left) << context << ": " << p.name;
        EXPECT_EQ(control->Top(), p.top) << context << ": " << p.name;
        if (p.width) {
            EXPECT_EQ(r.right - r.left, p.width) << context << ": " << p.name;
            EXPECT_EQ(r.bottom - r.top, p.height) << context << ": " << p.name;
        }
    }
}

// The default download layout: client size, every control's place, parent nesting, z-order, button
// states, fonts and the stored picture.
TEST_F(Wizard, Geometry) {
    TauZuvuDirodeziWizardForm& form = Shown();
    const SIZE client = ClientSize(form.Handle());
    EXPECT_EQ(client.cx, 463);
    EXPECT_EQ(client.cy, 281);
    ExpectPlaces(form,
                 {
                     {"Bevel1", 10, 238, 447, 13},
                     {"WizardTitle", 136, 10, 0, 0},
                     {"AboutShadow", 31, 234, 0, 0},
                     {"AboutLabel", 30, 233, 0, 0},
                     {"AfterNote", 136, 44, 319, 13},
                     {"Panel1", 10, 10, 120, 220},
                     {"Image1", 1, 1, 118, 218},
                     {"LCurrentFile", 136, 34, 319, 125},
                     {"LDownloadingFileFrom", 6, 14, 0, 0},
                     {"FileURL", 10, 28, 301, 13},
                     {"LFileSize", 6, 44, 0, 0},
                     {"LTransferRate", 6, 60, 0, 0},
                     {"LEstimatedTime", 6, 76, 0, 0},
                     {"ProgressCurrentFile", 6, 96, 307, 22},
                     {"LAllFiles", 136, 162, 319, 67},
                     {"AllDownloading", 6, 16, 0, 0},
                     {"ProgressAllFiles", 6, 38, 307, 22},
                     {"FinishBtn", 296, 248, 75, 25},
                     {"CancelBtn", 380, 248, 75, 25},
                 },
                 "downloading");
    // Parents as the description nests them.
    EXPECT_EQ(GetParent(form.Image1->Handle()), form.Panel1->Handle());
    EXPECT_EQ(GetParent(form.FileURL->Handle()), form.LCurrentFile->Handle());
    EXPECT_EQ(GetParent(form.ProgressAllFiles->Handle()), form.LAllFiles->Handle());
    // The note lies under the group it shares its place with.
    for (HWND w = form.LCurrentFile->Handle(); w; w = GetWindow(w, GW_HWNDPREV))
        EXPECT_NE(w, form.AfterNote->Handle()) << "AfterNote above the current-file group";

    // Finish starts disabled, checked through both the control and the live window; Cancel is both
    // the default and the cancel button, so Enter and Escape reach it while downloading.
    EXPECT_FALSE(form.FinishBtn->Enabled());
    EXPECT_FALSE(IsWindowEnabled(form.FinishBtn->Handle()));
    EXPECT_TRUE(form.CancelBtn->Default());
    EXPECT_TRUE(form.CancelBtn->Cancel());
    // The address edit is skipped by Tab and drawn without a client edge.
    EXPECT_FALSE(GetWindowLongW(form.FileURL->Handle(), GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongW(form.FileURL->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << "edit without border";
    // A negative height is a character height without internal leading, as LOGFONT reads it.
    EXPECT_EQ(form.FileURL->Font().Height(), -12);
    EXPECT_EQ(form.WizardTitle->Font().Name(), "Times New Roman");
    EXPECT_EQ(form.WizardTitle->Font().Height(), -19);
    EXPECT_TRUE(form.WizardTitle->Font().HasStyle(fsBold) && form.WizardTitle->Font().HasStyle(fsItalic));
    EXPECT_EQ(form.Font().Name(), "MS Sans Serif");
    // The stored picture exactly fills Image1, which at 118 x 218 sits one pixel inside Panel1's
    // 120 x 220.
    EXPECT_EQ(form.Image1->Picture().Width(), 118);
    EXPECT_EQ(form.Image1->Picture().Height(), 218);
    EXPECT_EQ(form.Image1->Picture().BitCount(), 4) << "16 colours";
}

// With the file location hidden, the address row and its caption hide and the size, rate, time and
// progress rows each move up 30 pixels (LFileSize 44 to 14, progress 96 to 66), while the group
// moves down from 34 to 44 and shrinks from 125 to 95 high.
TEST_F(Wizard, HideFileLocation) {
    upgrader_.settings.SetHideFileLocation(true);
    TauZuvuDirodeziWizardForm& form = Shown();
    const std::vector<Place> moved = {
        {"LCurrentFile", 136, 44, 319, 95},
        {"LFileSize", 6, 14, 0, 0},
        {"LTransferRate", 6, 30, 0, 0},
        {"LEstimatedTime", 6, 46, 0, 0},
        {"ProgressCurrentFile", 6, 66, 307, 22},
    };
    ExpectPlaces(form, moved, "file location hidden");
    EXPECT_FALSE(IsWindowVisible(form.FileURL->Handle()));
    EXPECT_FALSE(IsWindowVisible(form.LDownloadingFileFrom->Handle()));
    // A second ShowWizard on the shown form must not apply the shift again, which would put
    // LFileSize at -16.
    ShowWizard(upgrader_);
    ExpectPlaces(form, moved, "shown a second time: nothing moves again");
}

// Each row shows and frees a wizard: stayOnTop must map to WS_EX_TOPMOST, and a loaded picture
// replaces the stored one.
TEST_F(Wizard, StayOnTopAndPicture) {
    struct Row {
        const char* context;
        bool stayOnTop;
        bool picture;
    };
    const Row rows[] = {
        {"topmost with its own picture", true, true},
        {"normal window with the stored picture", false, false},
    };
    for (const Row& row : rows) {
        upgrader_.settings.SetStayOnTop(row.stayOnTop);
        // A 2 x 2 picture, 24-bit: file header, info header (the rest of it
        // zero), two rows of 8 bytes.
        const uint8_t header[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40,
                                  0,   0,   0,  2, 0, 0, 0, 2, 0, 0, 0, 1,  0, 24, 0};
        Bytes bmp(70, 0x7F);
        std::fill(bmp.begin(), bmp.begin() + 54, 0);
        std::copy(std::begin(header), std::end(header), bmp.begin());
        // Clear leaves the setting empty, so the form keeps its stored picture, seen by its width
        // of 118 rather than 2.
        if (row.picture) upgrader_.settings.Pic118x218().LoadFromBytes(bmp);
        else upgrader_.settings.Pic118x218().Clear();
        TauZuvuDirodeziWizardForm& form = Shown();
        EXPECT_EQ((GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, row.stayOnTop) << row.context;
        EXPECT_EQ(form.Image1->Picture().Width(), row.picture ? 2 : 118) << row.context;
        // A nonzero STM_GETIMAGE means the static control really holds a bitmap handle, not only
        // the control's Picture object.
        EXPECT_NE(SendMessageW(form.Image1->Handle(), STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << row.context;
        // Freed and pumped so the next row starts from a new window rather than the one already
        // shown.
        FreeWizard();
        test::Pump();
    }
}

// The caption comes from the fake upgrader, so it stays the same in both languages while every
// other text follows the language scope.
TEST_F(Wizard, TextsInEnglishAndGerman) {
    struct Row {
        const char* context;
        TauZuvuDirodeziLanguage language;
        std::string title, current, all, from, time, finish, cancel;
    };
    const Row rows[] = {
        {"English", wlEnglish, "Downloading files...", " Current file ", " All files ", "Downloading file from",
         "Preparing. . .", "&Next >", "&Cancel"},
        {"German", wlGerman, "Dateien werden heruntergeladen...", " Aktuelle Datei ", " Alle Dateien ",
         "Datei wird heruntergeladen von", "Vorbereitung. . .", "&Weiter >", "&Abbrechen"},
    };
    for (const Row& row : rows) {
        // This scope switches the language for one row and restores English when it ends, after
        // that row's wizard is freed.
        test::LanguageScope language(row.language);
        TauZuvuDirodeziWizardForm& form = Shown();
        EXPECT_EQ(WindowText(form.Handle()), "Quillmark Updater") << row.context;
        EXPECT_EQ(WindowText(form.WizardTitle->Handle()), row.title) << row.context;
        EXPECT_EQ(WindowText(form.LCurrentFile->Handle()), row.current) << row.context;
        EXPECT_EQ(WindowText(form.LAllFiles->Handle()), row.all) << row.context;
        EXPECT_EQ(WindowText(form.LDownloadingFileFrom->Handle()), row.from) << row.context;
        EXPECT_EQ(WindowText(form.LEstimatedTime->Handle()), row.time) << row.context;
        EXPECT_EQ(WindowText(form.FinishBtn->Handle()), row.finish) << row.context;
        EXPECT_EQ(WindowText(form.CancelBtn->Handle()), row.cancel) << row.context;
        FreeWizard();
        test::Pump();
    }
}

// Each step calls one or more progress functions and then checks every shown figure; values a step
// does not touch carry over from the steps before it.
TEST_F(Wizard, ProgressSequence) {
    TauZuvuDirodeziWizardForm& form = Shown();
    struct Step {
        const char* context;
        std::function<void()> call;
        std::string url, allFiles, size, rate, time;
        int current, total;
    };
    // Sizes are divided by 1024 with one decimal (1536 gives 1.5 Kb, 10485760 gives 10240.0 Kb),
    // rates are shown as given with one decimal (12.34 gives 12.3), and seconds read as h:mm:ss
    // (3661 gives 1:01:01); the last step shows the clamping, where 250 becomes 100, -3 becomes 0
    // and -7 seconds reads 0:00:00.
    const Step steps[] = {
        {"first file starts", [] { WizardSetFile("http://updates.example/r/app.exe", 1, 2); },
         "http://updates.example/r/app.exe", "Downloading 1 of 2", "", "", "Preparing. . .", 0, 0},
        {"its size arrives", [] { WizardSetFileSize(1536); }, "http://updates.example/r/app.exe",
         "Downloading 1 of 2", "File size: 1.5 Kb", "", "Preparing. . .", 0, 0},
        {"a block", [] { WizardSetProgress(50, 25, 12.34, 3661); }, "http://updates.example/r/app.exe",
         "Downloading 1 of 2", "File size: 1.5 Kb", "Transfer rate: 12.3 Kb/s", "Estimated time left: 1:01:01", 50,
         25},
        {"second file", [] { WizardSetFile("http://updates.example/r/data.pak", 2, 2); },
         "http://updates.example/r/data.pak", "Downloading 2 of 2", "File size: 1.5 Kb", "Transfer rate: 12.3 Kb/s",
         "Estimated time left: 1:01:01", 50, 25},
        {"size and a block", [] { WizardSetFileSize(10485760); WizardSetProgress(100, 100, 2048, 0); },
         "http://updates.example/r/data.pak", "Downloading 2 of 2", "File size: 10240.0 Kb",
         "Transfer rate: 2048.0 Kb/s", "Estimated time left: 0:00:00", 100, 100},
        {"figures out of range", [] { WizardSetProgress(250, -3, 0.05, -7); }, "http://updates.example/r/data.pak",
         "Downloading 2 of 2", "File size: 10240.0 Kb", "Transfer rate: 0.1 Kb/s", "Estimated time left: 0:00:00",
         100, 0},
    };
    for (const Step& step : steps) {
        step.call();
        // Figures that come within a frame of the last showing are shown at
        // the frame's end.
        test::PumpUntil([&] {
            // The wait ends on the time label and both bars; the EXPECTs after it then name the
            // step if any figure is still wrong, including when the 2000 ms wait ran out.
            return WindowText(form.LEstimatedTime->Handle()) == step.time &&
                   SendMessageW(form.ProgressCurrentFile->Handle(), PBM_GETPOS, 0, 0) == step.current &&
                   SendMessageW(form.ProgressAllFiles->Handle(), PBM_GETPOS, 0, 0) == step.total;
        }, 2000);
        EXPECT_EQ(WindowText(form.FileURL->Handle()), step.url) << step.context;
        EXPECT_EQ(WindowText(form.AllDownloading->Handle()), step.allFiles) << step.context;
        // An empty expected size or rate means the step does not check that label; the first step
        // does this for both.
        if (!step.size.empty()) {
            EXPECT_EQ(WindowText(form.LFileSize->Handle()), step.size) << step.context;
        }
        if (!step.rate.empty()) {
            EXPECT_EQ(WindowText(form.LTransferRate->Handle()), step.rate) << step.context;
        }
        EXPECT_EQ(WindowText(form.LEstimatedTime->Handle()), step.time) << step.context;
        EXPECT_EQ(SendMessageW(form.ProgressCurrentFile->Handle(), PBM_GETPOS, 0, 0), step.current) << step.context;
        EXPECT_EQ(SendMessageW(form.ProgressAllFiles->Handle(), PBM_GETPOS, 0, 0), step.total) << step.context;
    }
    // The labels grow with their texts.
    RECT size = ChildRect(*form.LFileSize);
    // LFileSize is sized by its text, so after "10240.0 Kb" it must be wider than 60 pixels.
    EXPECT_GT(size.right - size.left, 60);
}

// Counts the texts a label is given.
LRESULT CALLBACK CountTexts(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR count) {
    // The counter's address arrives as the subclass reference data; every WM_SETTEXT bumps it,
    // whether or not the text changes, and the message then goes on to the label.
    if (msg == WM_SETTEXT) ++*reinterpret_cast<int*>(count);
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

TEST_F(Wizard, ABurstOfBlocksShowsAtDisplayRateAndEndsOnTheFinalFigures) {
    TauZuvuDirodeziWizardForm& form = Shown();
    WizardSetFile("http://updates.example/r/app.exe", 1, 1);
    int rateTexts = 0;
    // Subclass id 1 must match the one passed to RemoveWindowSubclass at the end.
    ASSERT_TRUE(SetWindowSubclass(form.LTransferRate->Handle(), CountTexts, 1, reinterpret_cast<DWORD_PTR>(&rateTexts)));
    // A thousand blocks as fast as they come, each with other figures.
    const DWORD start = GetTickCount();
    constexpr int kBlocks = 1000;
    // Every block has another rate, 1001 up to 2000, so each would change the label if shown at
    // once; the last block gives current 100, total 50 and time 0.
    for (int i = 1; i <= kBlocks; ++i) WizardSetProgress(i / 10, i / 20, 1000.0 + i, kBlocks - i);
    const DWORD took = GetTickCount() - start;
    // One showing per frame at most, and one more due at the frame's end.
    EXPECT_LE(rateTexts, static_cast<int>(took / FramePacer::kFrameMs) + 2) << took << " ms";
    // The pending figures must appear by pumping alone, with no further progress calls.
    ASSERT_TRUE(test::PumpUntil(
        [&] { return WindowText(form.LTransferRate->Handle()) == "Transfer rate: 2000.0 Kb/s"; }, 2000))
        << "the latest figures did not show";
    EXPECT_EQ(WindowText(form.LEstimatedTime->Handle()), "Estimated time left: 0:00:00");
    EXPECT_EQ(SendMessageW(form.ProgressCurrentFile->Handle(), PBM_GETPOS, 0, 0), 100);
    EXPECT_EQ(SendMessageW(form.ProgressAllFiles->Handle(), PBM_GETPOS, 0, 0), 50);
    // Completing shows what is pending first: the final figures.
    WizardSetProgress(100, 100, 3000.0, 0);
    WizardSetProgress(100, 100, 3001.0, 0);
    ShowWizardCompleted();
    EXPECT_EQ(WindowText(form.LTransferRate->Handle()), "Transfer rate: 3001.0 Kb/s");
    EXPECT_EQ(SendMessageW(form.ProgressAllFiles->Handle(), PBM_GETPOS, 0, 0), 100);
    // Removed before TearDown frees the window, since the counter it points to lives on this
    // test's stack.
    RemoveWindowSubclass(form.LTransferRate->Handle(), CountTexts, 1);
}

// German has its own phrasing and a KB unit: 2048 bytes reads 2.0 KB and 59 seconds 0:00:59,
// checked without pumping, so these first figures show at once.
TEST_F(Wizard, ProgressInGerman) {
    test::LanguageScope language(wlGerman);
    TauZuvuDirodeziWizardForm& form = Shown();
    WizardSetFile("http://updates.example/a.zip", 3, 7);
    WizardSetFileSize(2048);
    WizardSetProgress(10, 40, 1.25, 59);
    EXPECT_EQ(WindowText(form.AllDownloading->Handle()), "Datei 3 von 7 wird heruntergeladen");
    EXPECT_EQ(WindowText(form.LFileSize->Handle()), "Dateigröße: 2.0 KB");
    EXPECT_EQ(WindowText(form.LEstimatedTime->Handle()), "Geschätzte Restzeit: 0:00:59");
}

// Every wizard function must do nothing while no wizard exists, and FreeWizard on no wizard must
// leave the pointer null.
TEST_F(Wizard, CallsWithoutAWizardDoNothing) {
    ASSERT_EQ(auZuvuDirodeziWizardForm, nullptr);
    EXPECT_FALSE(WizardShown());
    WizardSetFile("http://x/y", 1, 1);
    WizardSetFileSize(5);
    WizardSetProgress(1, 2, 3, 4);
    ShowWizardCompleted();
    FreeWizard();
    EXPECT_EQ(auZuvuDirodeziWizardForm, nullptr);
}

// After completion the note takes the place at 136,44, grows taller than in the download layout
// and replaces both groups; only OK is enabled and it has the focus.
TEST_F(Wizard, CompletedState) {
    TauZuvuDirodeziWizardForm& form = Shown();
    const RECT noteBefore = ChildRect(*form.AfterNote);
    ShowWizardCompleted();
    test::Pump();
    EXPECT_EQ(WindowText(form.WizardTitle->Handle()), "Upgrade completed!");
    // The program name in the note comes from the fixture's application scope.
    EXPECT_EQ(WindowText(form.AfterNote->Handle()),
              "The update of Quillmark Test has been successfully completed.\n\nPress the OK button to restart "
              "program.");
    const RECT note = ChildRect(*form.AfterNote);
    EXPECT_EQ(note.left, 136);
    EXPECT_EQ(note.top, 44);
    EXPECT_GT(note.bottom - note.top, noteBefore.bottom - noteBefore.top) << "the note grows to its text";
    EXPECT_TRUE(IsWindowVisible(form.AfterNote->Handle()));
    EXPECT_FALSE(IsWindowVisible(form.LCurrentFile->Handle()));
    EXPECT_FALSE(IsWindowVisible(form.LAllFiles->Handle()));
    EXPECT_FALSE(IsWindowEnabled(form.CancelBtn->Handle()));
    EXPECT_TRUE(IsWindowEnabled(form.FinishBtn->Handle()));
    EXPECT_EQ(WindowText(form.FinishBtn->Handle()), "&OK");
    EXPECT_EQ(GetFocus(), form.FinishBtn->Handle());
    // Completing calls nothing on the upgrader.
    EXPECT_TRUE(upgrader_.calls.empty());
}

// Each row shows a wizard, optionally completes it, performs one close action, pumps, then
// compares the upgrader calls in order and whether the window destroyed itself.
TEST_F(Wizard, Closing) {
    struct Row {
        const char* context;
        bool completed;
        bool answer;  // to the close question
        std::function<void(TauZuvuDirodeziWizardForm&)> action;
        std::vector<std::string> calls;
        bool closes;
    };
    // After completion, OK and Enter close with only "closed" and no question; before it, Cancel,
    // Escape and the close box ask first, and a Yes gives "closed" before "abort"; the close box
    // asks even after completion, and SC_RESTORE reaches no upgrader method.
    const Row rows[] = {
        {"Finish after completion", true, false, [](TauZuvuDirodeziWizardForm& f) { f.FinishBtn->Click(); },
         {"closed"}, true},
        {"Enter after completion presses OK", true, false,
         [](TauZuvuDirodeziWizardForm& f) { test::PostKey(f.Handle(), VK_RETURN); }, {"closed"}, true},
        {"Cancel answered No: the download goes on", false, false,
         [](TauZuvuDirodeziWizardForm& f) { f.CancelBtn->Click(); }, {"confirm"}, false},
        {"Cancel answered Yes: closed, then aborted", false, true,
         [](TauZuvuDirodeziWizardForm& f) { f.CancelBtn->Click(); }, {"confirm", "closed", "abort"}, true},
        {"Escape asks as Cancel does", false, false,
         [](TauZuvuDirodeziWizardForm& f) { test::PostKey(f.Handle(), VK_ESCAPE); }, {"confirm"}, false},
        {"close box asks", false, true,
         [](TauZuvuDirodeziWizardForm& f) { PostMessageW(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); },
         {"confirm", "closed", "abort"}, true},
        {"close box asks after completion too", true, false,
         [](TauZuvuDirodeziWizardForm& f) { PostMessageW(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, {"confirm"},
         false},
        {"other system commands pass", false, false,
         [](TauZuvuDirodeziWizardForm& f) { PostMessageW(f.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0); }, {}, false},
    };
    for (const Row& row : rows) {
        upgrader_.calls.clear();
        upgrader_.abortAnswer = row.answer;
        TauZuvuDirodeziWizardForm& form = Shown();
        HWND window = form.Handle();
        if (row.completed) ShowWizardCompleted();
        test::Pump();
        row.action(form);
        // Posted keys and system commands reach the window only while pumping, so the pump comes
        // before the checks.
        test::Pump(300);
        EXPECT_EQ(upgrader_.calls, row.calls) << row.context;
        EXPECT_EQ(auZuvuDirodeziWizardForm == nullptr, row.closes) << row.context;
        EXPECT_EQ(!IsWindow(window), row.closes) << row.context << ": the window frees itself";
        // Frees a wizard that stayed open so the next row starts with a new one; it is harmless
        // when the window already closed itself.
        FreeWizard();
        test::Pump();
    }
}

// FreeWizard is the upgrader's own way out, so the window must be destroyed without WizardClosed
// being called.
TEST_F(Wizard, FreedWithoutItsCloseHandling) {
    TauZuvuDirodeziWizardForm& form = Shown();
    HWND window = form.Handle();
    FreeWizard();
    EXPECT_FALSE(WizardShown());
    test::Pump();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(upgrader_.calls.empty()) << "no WizardClosed: the upgrader freed it itself";
}

// The form is freed from inside its own click handling, yet all three calls must still run in
// order and the window must be gone.
TEST_F(Wizard, AbortThatFreesTheWizard) {
    // The upgrader's AbortUpgrade frees the wizard (stop the transfer), from
    // inside the wizard's own close handling.
    upgrader_.abortAnswer = true;
    upgrader_.onAbort = [] { FreeWizard(); };
    TauZuvuDirodeziWizardForm& form = Shown();
    HWND window = form.Handle();
    form.CancelBtn->Click();
    test::Pump(300);
    EXPECT_EQ(upgrader_.calls, (std::vector<std::string>{"confirm", "closed", "abort"}));
    EXPECT_FALSE(IsWindow(window));
}

// With onConfirm freeing the wizard, ConfirmAbort answers Yes but the form is already gone, so
// neither WizardClosed nor AbortUpgrade may follow.
TEST_F(Wizard, FreedWhileTheQuestionIsOpen) {
    // A failed transfer frees the wizard while the close question waits.
    upgrader_.abortAnswer = true;
    upgrader_.onConfirm = [] { FreeWizard(); };
    TauZuvuDirodeziWizardForm& form = Shown();
    HWND window = form.Handle();
    form.CancelBtn->Click();
    test::Pump(300);
    EXPECT_EQ(upgrader_.calls, (std::vector<std::string>{"confirm"})) << "nothing left to close or abort";
    EXPECT_FALSE(IsWindow(window));
}

// ForgetUpgrader compares against the upgrader the wizard was shown for: a different FakeUpgrader
// leaves it shown, the same one frees it.
TEST_F(Wizard, ForgetUpgraderFreesItsWizard) {
    Shown();
    test::FakeUpgrader other;
    ForgetUpgrader(other);
    EXPECT_TRUE(WizardShown()) << "another upgrader's wizard stays";
    ForgetUpgrader(upgrader_);
    EXPECT_FALSE(WizardShown());
}

// Typing, backspace, Enter, paste and cut as characters, then clear and paste as messages, must
// leave the address unchanged, while select-all still covers its 32 characters.
TEST_F(Wizard, AddressCanBeSelectedButNotChanged) {
    TauZuvuDirodeziWizardForm& form = Shown();
    WizardSetFile("http://updates.example/r/app.exe", 1, 1);
    HWND edit = form.FileURL->Handle();
    // lParam 1 gives each character a repeat count of one, as a single keypress has.
    for (wchar_t key : {L'x', L'\b', L'\r', wchar_t(0x16) /* Ctrl+V */, wchar_t(0x18) /* Ctrl+X */})
        SendMessageW(edit, WM_CHAR, key, 1);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CLEAR, 0, 0);
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(WindowText(edit), "http://updates.example/r/app.exe");
    DWORD from = 0, to = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(to - from, 32u) << "the whole address selected";
}

// Saves two screenshots, during the download and after completion, for inspection by eye; only the
// saving itself is checked.
TEST_F(Wizard, Pictures) {
    TauZuvuDirodeziWizardForm& form = Shown();
    WizardSetFile("http://updates.quillmark.example/downloads/QuillmarkSetup.exe", 1, 3);
    WizardSetFileSize(5 * 1024 * 1024);
    WizardSetProgress(42, 14, 312.5, 75);
    EXPECT_TRUE(test::SaveWindowPicture(form.Handle(), L"upgrader-wizard-downloading.bmp"));
    ShowWizardCompleted();
    EXPECT_TRUE(test::SaveWindowPicture(form.Handle(), L"upgrader-wizard-completed.bmp"));
}

} // namespace
} // namespace qm
