// The whole upgrade through the real program: Download finds release 1.1,
// the ask window is answered, the wizard downloads three files, and after
// OK the helper program replaces the program (keeping a backup), puts the
// other files in place and starts the program again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/download_fixture_win.h"
#include "tests/e2e/driver/controls_win.h"
#include "tests/e2e/driver/process_query_win.h"
#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/e2e_support_win.h"
#include "tests/e2e/upgrade_release_win.h"
#include "tests/e2e/wizard_view_win.h"

namespace e2e {
namespace {

namespace tx = upgrader_text;

constexpr char kWizardCaption[] = "Quillmark Web Install Updater";
constexpr auto kDownloadTimeout = 60000ms;
constexpr auto kHelperTimeout = 30000ms;

// Keeps a file open so that nobody may open it for writing: the helper waits
// for exactly that before it installs, so the test can look at the moment
// between the program's end and the installation.
class WriteBlocker {
 public:
  explicit WriteBlocker(const std::wstring& path)
      : file_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~WriteBlocker() { Release(); }
  WriteBlocker(const WriteBlocker&) = delete;
  WriteBlocker& operator=(const WriteBlocker&) = delete;
  bool ok() const { return file_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE file_;
};

std::string KbText(const char* prefix, double value, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%.1f %s", prefix, value, unit);
  return text;
}

bool IsTimeLeft(const std::string& text) {
  // "Estimated time left: %d:%.2d:%.2d"
  int h = -1, m = -1, s = -1;
  char tail = 0;
  return std::sscanf(text.c_str(), "Estimated time left: %d:%2d:%2d%c", &h, &m, &s, &tail) == 3 && h >= 0 &&
         m >= 0 && m < 60 && s >= 0 && s < 60 && text.size() >= 27;
}

bool IsTransferRate(const std::string& text) {
  double rate = -1;
  char unit[8] = {};
  return std::sscanf(text.c_str(), "Transfer rate: %lf %7s", &rate, unit) == 2 && rate >= 0 &&
         std::string(unit) == "Kb/s";
}

// What the wizard showed while it downloaded, sampled until it completed.
struct WizardRecord {
  std::vector<std::string> downloading;       // each "Downloading n of m" in the order shown
  std::vector<std::vector<int>> currentBars;  // per file shown: the current-file bar positions
  std::vector<int> allBars;                   // the all-files bar positions
  std::string firstFileSize;                  // the file-size label during the first file
  std::vector<std::string> rates, timesLeft;
  std::vector<std::string> problems;
  bool completed = false;
  std::string picture;  // the picture taken while downloading
};

WizardRecord WatchDownload(HWND wizard, const std::wstring& pictureName) {
  WizardRecord record;
  auto deadline = std::chrono::steady_clock::now() + kDownloadTimeout;
  while (std::chrono::steady_clock::now() < deadline && IsWindow(wizard)) {
    WizardView view = ReadWizard(wizard);
    if (view.title == tx::kUpgradeCompleted) {
      record.completed = true;
      break;
    }
    // The parts are read one after the other while the program goes on; a
    // sample counts only when the file and the state did not change under it.
    WizardView after = ReadWizard(wizard);
    if (after.title != view.title || after.downloading != view.downloading ||
        after.finishEnabled != view.finishEnabled) {
      continue;
    }
    if (!view.downloading.empty() && (record.downloading.empty() || record.downloading.back() != view.downloading)) {
      record.downloading.push_back(view.downloading);
      record.currentBars.emplace_back();
    }
    if (!record.currentBars.empty() && view.currentBar) {
      std::vector<int>& bars = record.currentBars.back();
      if (bars.empty() || bars.back() != *view.currentBar) bars.push_back(*view.currentBar);
    }
    if (view.allBar && (record.allBars.empty() || record.allBars.back() != *view.allBar)) {
      record.allBars.push_back(*view.allBar);
    }
    if (record.downloading.size() == 1 && !view.fileSize.empty()) record.firstFileSize = view.fileSize;
    if (!view.transferRate.empty()) record.rates.push_back(view.transferRate);
    if (!view.timeLeft.empty() && view.timeLeft != "Preparing. . .") record.timesLeft.push_back(view.timeLeft);
    if (view.cancelText != tx::kCancel || !view.cancelEnabled) {
      record.problems.push_back("Cancel shows \"" + view.cancelText + "\"" +
                                (view.cancelEnabled ? "" : " disabled") + " during the download");
    }
    if (view.finishText != tx::kNext || view.finishEnabled) {
      record.problems.push_back("the second button shows \"" + view.finishText + "\"" +
                                (view.finishEnabled ? " enabled" : "") + " during the download");
    }
    if (!pictureName.empty() && record.picture.empty() && record.downloading.size() == 1 && view.currentBar && *view.currentBar >= 30) {
      std::wstring error;
      std::wstring path = SaveWindowPicture(wizard, pictureName, &error);
      record.picture = path.empty() ? "(failed: " + Narrow(error) + ")" : Narrow(path);
    }
    Sleep(15);
  }
  return record;
}

std::string Numbers(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) text += " " + std::to_string(n);
  return text;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

std::string RequestTargets(UpdateServerControl& server) {
  std::string text;
  for (const std::string& line : server.Requests().value_or(std::vector<std::string>{})) {
    text += "\n  " + line.substr(0, line.find('\t'));
  }
  return text;
}

// The release's paths as the program asked for them, in order.
std::vector<std::string> RequestedPaths(UpdateServerControl& server) {
  std::vector<std::string> paths;
  const std::string host = std::string("http://") + kUpdateHost;
  for (const std::string& line : server.Requests().value_or(std::vector<std::string>{})) {
    std::string target = line.substr(line.find(' ') + 1);
    target = target.substr(0, target.find('\t'));
    if (target.rfind(host, 0) == 0) target = target.substr(host.size());
    if (target.rfind(":80/", 0) == 0) target = target.substr(3);
    paths.push_back(target);
  }
  return paths;
}

class DownloadUpgrade : public DownloadFixture {
 protected:
  void SetUp() override {
    DownloadFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    release_ = MakeRelease(install_->ProgramBytes());
    std::string error;
    ASSERT_TRUE(PublishRelease(*server_, release_, &error)) << error;
  }

  // Download, then the ask window: checked and answered (Yes, or Later;
  // closed by its close box when `closeBox`).
  void AnswerAskWindow(bool yes, const std::wstring& pictureName = {}, bool closeBox = false) {
    StartAndPressDownload();
    if (HasFatalFailure()) return;
    HWND ask = WaitFor(UpgraderWindow::Ask);
    ASSERT_NE(ask, nullptr) << RequestLog(kInfoPath);
    EXPECT_EQ(CaptionOf(ask), kApplicationTitle);
    EXPECT_EQ(LabelTexts(ask), std::vector<std::string>{tx::AskUpgrade(kApplicationTitle, kReleaseMessage)});
    if (!pictureName.empty()) {
      Sync(ask);
      Sleep(300);  // skinned frames paint in more than one pass
      std::wstring error;
      EXPECT_FALSE(SaveWindowPicture(ask, pictureName, &error).empty()) << Narrow(error);
    }
    HWND button = FindButton(ask, yes ? tx::kYes : tx::kLater);
    ASSERT_NE(button, nullptr) << DescribeWindows(pid());
    if (closeBox) {
      ASSERT_TRUE(PostSystemCommand(ask, SC_CLOSE));
    } else {
      ASSERT_TRUE(Click(button));
    }
    EXPECT_TRUE(WaitGone(ask)) << "the ask window stays";
  }

  // Download, Yes, the wizard to its end, OK, and the helper's work, with
  // the release published and a fresh scratch copy in place.
  void WholeUpgrade(bool pictures);

  std::wstring App(const std::wstring& name) const { return install_->AppFolder() + name; }
  std::wstring Temp(const std::wstring& name) const { return install_->TempFolder() + name; }

  Release release_;
};

struct WholeRow {
  const char* context;
  const wchar_t* folder;  // of the scratch copy (and its temporary folder)
  bool pictures;
};

TEST_F(DownloadUpgrade, TheWholeUpgradeReplacesTheProgramAndStartsItAgain) {
  const WholeRow rows[] = {
      {"a folder without blanks", L"upgrade", true},
      // Programs live under "Program Files", temporary folders under user
      // names with blanks: every path on the helper's command line has them.
      {"a folder with blanks", L"Quill Mark upgrade", false},
  };
  for (const WholeRow& row : rows) {
    SCOPED_TRACE(row.context);
    std::string error;
    ASSERT_TRUE(server_->Reset(&error)) << error;
    ASSERT_TRUE(PublishRelease(*server_, release_, &error)) << error;
    install_ = ScratchInstall::Make(row.folder, &error);
    ASSERT_TRUE(install_.has_value()) << error;
    WholeUpgrade(row.pictures);
    if (HasFatalFailure()) return;
  }
}

void DownloadUpgrade::WholeUpgrade(bool pictures) {
  // Slow enough to watch: the program in about three seconds, the others
  // in about one each.
  std::string error;
  ASSERT_TRUE(server_->PutFault(release_.exePath, "trickle=65536:60", &error)) << error;
  ASSERT_TRUE(server_->PutFault(release_.extraPath, "trickle=4096:100", &error)) << error;
  ASSERT_TRUE(server_->PutFault(release_.notesPath, "trickle=8:150", &error)) << error;
  auto begin = std::chrono::steady_clock::now();

  AnswerAskWindow(true, pictures ? L"upgrade-ask-window.bmp" : L"");
  if (HasFatalFailure()) return;

  // The wizard while it downloads.
  HWND wizard = WaitFor(UpgraderWindow::Wizard);
  ASSERT_NE(wizard, nullptr);
  WizardView first = ReadWizard(wizard);
  EXPECT_EQ(first.caption, kWizardCaption);
  EXPECT_EQ(first.title, tx::kDownloadingFiles);
  EXPECT_TRUE(first.currentGroupVisible);
  EXPECT_TRUE(first.allGroupVisible);
  WizardRecord record = WatchDownload(wizard, pictures ? L"upgrade-wizard-downloading.bmp" : L"");
  ASSERT_TRUE(record.completed) << "the wizard did not complete; " << DescribeWindows(pid())
                                << "\nrequests:" << RequestTargets(*server_);
  const std::vector<std::string> numbers = {tx::DownloadingOf(1, 3), tx::DownloadingOf(2, 3),
                                            tx::DownloadingOf(3, 3)};
  EXPECT_EQ(record.downloading, numbers);
  EXPECT_TRUE(record.problems.empty()) << Joined(record.problems);
  EXPECT_EQ(record.firstFileSize, KbText("File size: ", release_.exe.size() / 1024.0, "Kb"));
  ASSERT_FALSE(record.currentBars.empty());
  // The first file's bar climbs step by step; the all-files bar never goes back.
  const std::vector<int>& firstBars = record.currentBars.front();
  EXPECT_GE(firstBars.size(), 4u) << "the current-file bar hardly moved during the first file";
  EXPECT_TRUE(std::is_sorted(firstBars.begin(), firstBars.end())) << Numbers(firstBars);
  EXPECT_GE(record.allBars.size(), 4u);
  EXPECT_TRUE(std::is_sorted(record.allBars.begin(), record.allBars.end())) << Numbers(record.allBars);
  if (!record.allBars.empty()) {
    EXPECT_LE(record.allBars.back(), 100);
  }
  for (const std::string& rate : record.rates) EXPECT_TRUE(IsTransferRate(rate)) << rate;
  EXPECT_FALSE(record.timesLeft.empty()) << "the time left never showed";
  for (const std::string& left : record.timesLeft) EXPECT_TRUE(IsTimeLeft(left)) << left;
  if (pictures) {
    EXPECT_FALSE(record.picture.empty()) << "no moment to take the picture";
    EXPECT_NE(record.picture.rfind("(failed", 0), 0u) << record.picture;
  }
  std::cout << "[          ] wizard states: " << record.allBars.size() << " all-files bar positions, "
            << firstBars.size() << " for the first file\n";

  // Completed.
  Sleep(300);
  WizardView done = ReadWizard(wizard);
  EXPECT_EQ(done.title, tx::kUpgradeCompleted);
  EXPECT_EQ(done.afterNote, tx::CompletedNote(kApplicationTitle));
  EXPECT_FALSE(done.currentGroupVisible);
  EXPECT_FALSE(done.allGroupVisible);
  EXPECT_EQ(done.finishText, tx::kOK);
  EXPECT_TRUE(done.finishEnabled);
  EXPECT_EQ(done.cancelText, tx::kCancel);
  EXPECT_FALSE(done.cancelEnabled);
  if (pictures) {
    std::wstring pictureError;
    EXPECT_FALSE(SaveWindowPicture(wizard, L"upgrade-wizard-completed.bmp", &pictureError).empty())
        << Narrow(pictureError);
  }

  // The downloads wait under their temporary names: the program beside the
  // others in the temporary folder, the data file beside its destination.
  EXPECT_EQ(ReadWholeFile(Temp(L"QuillmarkWebInstall.exe.ueTMP")), release_.exe);
  EXPECT_EQ(ReadWholeFile(App(L"sub\\extra.dat.uTMP")), release_.extra);
  EXPECT_EQ(ReadWholeFile(Temp(L"notes.txt.uTMP")), release_.notes);
  EXPECT_EQ(RequestedPaths(*server_),
            (std::vector<std::string>{kInfoPath, release_.exePath, release_.extraPath, release_.notesPath}))
      << RequestTargets(*server_);

  // OK: the program hands over and ends; the helper waits for the program
  // file, which this test holds for a moment.
  WriteBlocker hold(install_->ProgramPath());
  ASSERT_TRUE(hold.ok()) << "the program file cannot be held open";
  HWND ok = FindButton(wizard, tx::kOK);
  ASSERT_NE(ok, nullptr) << DescribeWindows(pid());
  ASSERT_TRUE(Click(ok));
  std::optional<DWORD> code = program_.process->WaitForExit(kExitTimeout);
  ASSERT_TRUE(code.has_value()) << "the program did not end after OK; " << DescribeWindows(pid());
  EXPECT_EQ(*code, 0u);

  const std::wstring helperPath = Temp(L"Update QuillmarkWebInstall.exe");
  std::vector<DWORD> helpers;
  ASSERT_TRUE(WaitUntil([&] { return !(helpers = ProcessesRunning(helperPath)).empty(); }, 10000ms))
      << "no helper runs as " << Narrow(helperPath);
  ASSERT_EQ(helpers.size(), 1u);
  std::optional<Process> helper = Process::Open(helpers.front());
  ASSERT_TRUE(helper.has_value());
  std::optional<std::wstring> helperLine = CommandLineOf(helpers.front());
  ASSERT_TRUE(helperLine.has_value());
  EXPECT_EQ(SplitCommandLine(*helperLine),
            (std::vector<std::wstring>{helperPath, install_->ProgramPath(), L"+/afterupgrade0"}))
      << Narrow(*helperLine);
  EXPECT_EQ(ReadWholeFile(Temp(L"UpgraderQueue.txt")), Narrow(App(L"sub\\extra.dat")) + "\r\n");
  Sleep(1000);
  EXPECT_TRUE(helper->Running()) << "the helper did not wait for the program file";
  EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), install_->ProgramBytes()) << "installed while held";

  hold.Release();
  std::optional<DWORD> helperCode = helper->WaitForExit(kHelperTimeout);
  ASSERT_TRUE(helperCode.has_value()) << "the helper still runs after the program file was free";
  EXPECT_EQ(*helperCode, 0u);

  // Installed: the new program, its backup, the data file; the queue gone.
  EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), release_.exe) << "the program was not replaced";
  EXPECT_EQ(ReadWholeFile(App(L"QuillmarkWebInstall Update Backup\\QuillmarkWebInstall.exe")),
            install_->ProgramBytes())
      << "no backup of the old program";
  EXPECT_EQ(ReadWholeFile(App(L"sub\\extra.dat")), release_.extra);
  EXPECT_FALSE(FileExists(App(L"sub\\extra.dat.uTMP")));
  const DWORD unwanted = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_READONLY;
  for (const std::wstring& file : {install_->ProgramPath(), App(L"sub\\extra.dat")}) {
    SCOPED_TRACE(Narrow(file));
    DWORD attributes = Attributes(file);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_ARCHIVE, 0u) << std::hex << attributes;
    EXPECT_EQ(attributes & unwanted, 0u) << std::hex << attributes;
  }
  EXPECT_FALSE(FileExists(Temp(L"UpgraderQueue.txt"))) << "the queue file is left";
  EXPECT_TRUE(FileNames(install_->TempFolder(), L"*.ueTMP").empty());
  // A file without destination has nowhere else to go: it stays in the
  // temporary folder under its temporary name.
  EXPECT_EQ(ReadWholeFile(Temp(L"notes.txt.uTMP")), release_.notes);

  // The program runs again: a new process of the same file, with the
  // restart parameter, showing its dialog.
  std::vector<DWORD> restarted;
  ASSERT_TRUE(WaitUntil([&] { return !(restarted = ProcessesRunning(install_->ProgramPath())).empty(); },
                        kWindowTimeout))
      << "the program was not started again";
  ASSERT_EQ(restarted.size(), 1u);
  EXPECT_NE(restarted.front(), program_.process->Id());
  std::optional<Process> again = Process::Open(restarted.front());
  ASSERT_TRUE(again.has_value());
  std::optional<std::wstring> line = CommandLineOf(restarted.front());
  ASSERT_TRUE(line.has_value());
  std::vector<std::wstring> arguments = SplitCommandLine(*line);
  ASSERT_EQ(arguments.size(), 2u) << Narrow(*line);
  EXPECT_EQ(lstrcmpiW(arguments[0].c_str(), install_->ProgramPath().c_str()), 0) << Narrow(*line);
  EXPECT_EQ(arguments[1], L"/afterupgrade") << Narrow(*line);
  HWND dialog = WaitForTopLevelWindow(again->Id(), kDialogCaption, kWindowTimeout);
  ASSERT_NE(dialog, nullptr) << DescribeWindows(again->Id());
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
  std::cout << "[          ] from Download to the restarted dialog: " << took.count()
            << " ms (with about one second of holding the program file)\n";
  again->WaitForInputIdle(kWindowTimeout);
  ASSERT_TRUE(Close(dialog));
  std::optional<DWORD> againCode = again->WaitForExit(kExitTimeout);
  ASSERT_TRUE(againCode.has_value());
  EXPECT_EQ(*againCode, 0u);
}

// The ways an upgrade can end other than by OK.
enum class Variant {
  Later,        // the ask window answered Later
  AskClosed,    // the ask window closed by its close box
  LostFileYes,  // the second file is missing; skipping it is answered Yes
  LostFileNo,   // the same answered No
  CancelYes,    // Cancel during the first file; the abort question answered Yes
  CancelNo,     // the same answered No
};

struct VariantRow {
  const char* context;
  Variant variant;
};

// The question of a standard message box: its caption and text, answered
// with the button `answer` (IDYES, IDNO).
void AnswerSystemBox(HWND box, const std::string& caption, const std::string& text, int answer) {
  EXPECT_EQ(CaptionOf(box), caption);
  EXPECT_EQ(LabelTexts(box), std::vector<std::string>{text});
  ASSERT_NE(GetDlgItem(box, IDYES), nullptr);
  ASSERT_NE(GetDlgItem(box, IDNO), nullptr);
  ASSERT_TRUE(Click(GetDlgItem(box, answer)));
  EXPECT_TRUE(WaitGone(box)) << "the question stays";
}

class DownloadUpgradeVariants : public DownloadUpgrade {
 protected:
  // Waits for the wizard's completed state.
  void ExpectCompleted(HWND wizard) {
    bool completed = WaitUntil([&] { return ReadWizard(wizard).title == tx::kUpgradeCompleted; }, kDownloadTimeout);
    ASSERT_TRUE(completed) << DescribeWindows(pid()) << "\nrequests:" << RequestTargets(*server_);
  }

  // OK in the completed wizard: the program ends, its helper installs and
  // starts it again; the restarted program is closed.
  void FinishAndExpectRestart(HWND wizard) {
    HWND ok = FindButton(wizard, tx::kOK);
    ASSERT_NE(ok, nullptr) << DescribeWindows(pid());
    ASSERT_TRUE(Click(ok));
    std::optional<DWORD> code = program_.process->WaitForExit(kExitTimeout);
    ASSERT_TRUE(code.has_value()) << "the program did not end after OK; " << DescribeWindows(pid());
    EXPECT_EQ(*code, 0u);
    std::vector<DWORD> restarted;
    ASSERT_TRUE(WaitUntil([&] { return !(restarted = ProcessesRunning(install_->ProgramPath())).empty(); },
                          kHelperTimeout))
        << "the program was not started again";
    std::optional<Process> again = Process::Open(restarted.front());
    ASSERT_TRUE(again.has_value());
    HWND dialog = WaitForTopLevelWindow(again->Id(), kDialogCaption, kWindowTimeout);
    ASSERT_NE(dialog, nullptr) << DescribeWindows(again->Id());
    again->WaitForInputIdle(kWindowTimeout);
    ASSERT_TRUE(Close(dialog));
    EXPECT_TRUE(again->WaitForExit(kExitTimeout).has_value());
  }

  // Nothing of the release is left in the temporary folder.
  void ExpectNoLeftovers() {
    for (const wchar_t* pattern : {L"*.ueTMP", L"*.uTMP"}) {
      std::string found;
      for (const std::wstring& name : FileNames(install_->TempFolder(), pattern)) {
        std::optional<std::string> bytes = ReadWholeFile(Temp(name));
        found += "\n  " + Narrow(name) + ": " + (bytes ? std::to_string(bytes->size()) + " bytes" : "unreadable") +
                 ", attributes " + std::to_string(Attributes(Temp(name)));
      }
      EXPECT_TRUE(found.empty()) << "left in the temporary folder:" << found;
    }
    EXPECT_FALSE(FileExists(Temp(L"Update QuillmarkWebInstall.exe")));
    EXPECT_FALSE(FileExists(Temp(L"UpgraderQueue.txt")));
  }
};

TEST_F(DownloadUpgradeVariants, EachAnswerEndsTheUpgradeAsChosen) {
  const VariantRow rows[] = {
      {"Later", Variant::Later},
      {"the ask window closed", Variant::AskClosed},
      {"a lost file skipped", Variant::LostFileYes},
      {"a lost file not skipped", Variant::LostFileNo},
      {"Cancel, then Yes to the question", Variant::CancelYes},
      {"Cancel, then No to the question", Variant::CancelNo},
  };
  int number = 0;
  for (const VariantRow& row : rows) {
    SCOPED_TRACE(row.context);
    ++number;
    std::string error;
    ASSERT_TRUE(server_->Reset(&error)) << error;
    ASSERT_TRUE(PublishRelease(*server_, release_, &error)) << error;
    // Each row starts from the program as built, with an empty temporary folder.
    install_ = ScratchInstall::Make(L"variant" + std::to_wstring(number), &error);
    ASSERT_TRUE(install_.has_value()) << error;
    const bool lost = row.variant == Variant::LostFileYes || row.variant == Variant::LostFileNo;
    const bool cancel = row.variant == Variant::CancelYes || row.variant == Variant::CancelNo;
    if (lost) {
      ASSERT_TRUE(server_->PutFault(release_.extraPath, "status=404", &error)) << error;
    }
    if (cancel) {
      // About five seconds for the first file: time to press Cancel in it.
      ASSERT_TRUE(server_->PutFault(release_.exePath, "trickle=65536:100", &error)) << error;
    }

    const bool later = row.variant == Variant::Later || row.variant == Variant::AskClosed;
    AnswerAskWindow(!later, L"", row.variant == Variant::AskClosed);
    if (HasFatalFailure()) return;
    if (later) {
      Sleep(1500);
      EXPECT_EQ(FindUpgraderWindow(pid(), UpgraderWindow::Wizard), nullptr) << "a wizard opened after Later";
      EXPECT_EQ(RequestedPaths(*server_), std::vector<std::string>{kInfoPath}) << RequestTargets(*server_);
      ExpectNoLeftovers();
      ExpectIdleAndCleanExit();
      continue;
    }

    HWND wizard = WaitFor(UpgraderWindow::Wizard);
    ASSERT_NE(wizard, nullptr);
    if (lost) {
      HWND box = WaitFor(UpgraderWindow::SystemBox);
      ASSERT_NE(box, nullptr) << RequestTargets(*server_);
      AnswerSystemBox(box, std::string(tx::kError) + " #404", tx::LostFile("extra.dat"),
                      row.variant == Variant::LostFileYes ? IDYES : IDNO);
      if (HasFatalFailure()) return;
    }
    if (cancel) {
      ASSERT_TRUE(WaitUntil([&] { return ReadWizard(wizard).currentBar.value_or(0) >= 10; }, kDownloadTimeout))
          << "the first file never got going";
      HWND cancelButton = FindButton(wizard, tx::kCancel);
      ASSERT_NE(cancelButton, nullptr);
      ASSERT_TRUE(Click(cancelButton));
      HWND box = WaitFor(UpgraderWindow::SystemBox);
      ASSERT_NE(box, nullptr);
      AnswerSystemBox(box, kApplicationTitle, tx::kAbortQuestion, row.variant == Variant::CancelYes ? IDYES : IDNO);
      if (HasFatalFailure()) return;
    }

    switch (row.variant) {
      case Variant::LostFileYes:
        ExpectCompleted(wizard);
        if (HasFatalFailure()) return;
        EXPECT_EQ(RequestedPaths(*server_),
                  (std::vector<std::string>{kInfoPath, release_.exePath, release_.extraPath, release_.notesPath}))
            << RequestTargets(*server_);
        EXPECT_FALSE(FileExists(App(L"sub\\extra.dat.uTMP")));
        EXPECT_EQ(ReadWholeFile(Temp(L"notes.txt.uTMP")), release_.notes);
        FinishAndExpectRestart(wizard);
        if (HasFatalFailure()) return;
        // Installed without the lost file.
        EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), release_.exe);
        EXPECT_FALSE(FileExists(App(L"sub\\extra.dat")));
        break;
      case Variant::LostFileNo:
      case Variant::CancelYes: {
        EXPECT_TRUE(WaitGone(wizard)) << "the wizard stays after the abort";
        Sleep(1000);  // nothing more may be fetched
        std::vector<std::string> expected = {kInfoPath, release_.exePath};
        if (row.variant == Variant::LostFileNo) expected.push_back(release_.extraPath);
        EXPECT_EQ(RequestedPaths(*server_), expected) << RequestTargets(*server_);
        EXPECT_FALSE(FileExists(App(L"sub\\extra.dat.uTMP")));
        ExpectNoLeftovers();
        EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), install_->ProgramBytes());
        ExpectIdleAndCleanExit();
        break;
      }
      case Variant::CancelNo:
        // The download goes on as if nothing had been asked.
        ExpectCompleted(wizard);
        if (HasFatalFailure()) return;
        EXPECT_EQ(RequestedPaths(*server_),
                  (std::vector<std::string>{kInfoPath, release_.exePath, release_.extraPath, release_.notesPath}))
            << RequestTargets(*server_);
        EXPECT_EQ(ReadWholeFile(Temp(L"QuillmarkWebInstall.exe.ueTMP")), release_.exe);
        program_.process->Terminate();
        break;
      case Variant::Later:
      case Variant::AskClosed:
        break;
    }
  }
}

TEST_F(DownloadUpgradeVariants, ASecondDownloadDuringTheDownloadStartsNothing) {
  std::string error;
  ASSERT_TRUE(server_->PutFault(release_.exePath, "trickle=65536:60", &error)) << error;
  AnswerAskWindow(true);
  if (HasFatalFailure()) return;
  HWND wizard = WaitFor(UpgraderWindow::Wizard);
  ASSERT_NE(wizard, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return ReadWizard(wizard).currentBar.value_or(0) >= 10; }, kDownloadTimeout));
  // The wizard stands over the dialog's button; the click goes to the button itself.
  HWND download = FindButton(program_.dialog, "Download");
  ASSERT_NE(download, nullptr);
  ASSERT_TRUE(Click(download, ClickMethod::Message));
  ASSERT_TRUE(Sync(program_.dialog));
  ExpectCompleted(wizard);
  if (HasFatalFailure()) return;
  EXPECT_EQ(FindUpgraderWindow(pid(), UpgraderWindow::Ask), nullptr) << "a second question";
  EXPECT_EQ(RequestedPaths(*server_),
            (std::vector<std::string>{kInfoPath, release_.exePath, release_.extraPath, release_.notesPath}))
      << RequestTargets(*server_);
  program_.process->Terminate();
}

struct CloseRow {
  const char* context;
  bool completed;  // closed while the completed wizard waits for OK
  // The upgrader's wait for the completed wizard ends when the application
  // terminates, and a completed upgrade then counts: the helper installs
  // it and starts the program again, as after OK.
  bool handsOver;
};

TEST_F(DownloadUpgradeVariants, ClosingTheDialogDuringTheUpgradeEndsTheProcess) {
  const CloseRow rows[] = {
      {"while the first file downloads", false, false},
      {"while the completed wizard waits", true, true},
  };
  int number = 0;
  for (const CloseRow& row : rows) {
    SCOPED_TRACE(row.context);
    ++number;
    std::string error;
    ASSERT_TRUE(server_->Reset(&error)) << error;
    ASSERT_TRUE(PublishRelease(*server_, release_, &error)) << error;
    install_ = ScratchInstall::Make(L"close" + std::to_wstring(number), &error);
    ASSERT_TRUE(install_.has_value()) << error;
    if (!row.completed) {
      ASSERT_TRUE(server_->PutFault(release_.exePath, "trickle=65536:100", &error)) << error;
    }
    AnswerAskWindow(true);
    if (HasFatalFailure()) return;
    HWND wizard = WaitFor(UpgraderWindow::Wizard);
    ASSERT_NE(wizard, nullptr);
    if (row.completed) {
      ExpectCompleted(wizard);
    } else {
      ASSERT_TRUE(WaitUntil([&] { return ReadWizard(wizard).currentBar.value_or(0) >= 10; }, kDownloadTimeout));
    }
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Close(program_.dialog));
    auto start = std::chrono::steady_clock::now();
    std::optional<DWORD> code = program_.process->WaitForExit(kExitTimeout);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(code.has_value()) << "the process still runs after its dialog was closed; " << DescribeWindows(pid());
    EXPECT_EQ(*code, 0u) << std::hex << "exit code 0x" << *code;
    std::cout << "[          ] " << row.context << ": the process ended " << took.count()
              << " ms after the close\n";
    if (row.handsOver) {
      std::vector<DWORD> restarted;
      ASSERT_TRUE(WaitUntil([&] { return !(restarted = ProcessesRunning(install_->ProgramPath())).empty(); },
                            kHelperTimeout))
          << "the program was not started again";
      std::optional<Process> again = Process::Open(restarted.front());
      ASSERT_TRUE(again.has_value());
      std::vector<std::wstring> arguments = SplitCommandLine(CommandLineOf(again->Id()).value_or(L""));
      EXPECT_EQ(arguments.size() == 2 ? arguments[1] : L"", L"/afterupgrade");
      HWND dialog = WaitForTopLevelWindow(again->Id(), kDialogCaption, kWindowTimeout);
      ASSERT_NE(dialog, nullptr) << DescribeWindows(again->Id());
      EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), release_.exe) << "the program was not replaced";
      again->WaitForInputIdle(kWindowTimeout);
      ASSERT_TRUE(Close(dialog));
      EXPECT_TRUE(again->WaitForExit(kExitTimeout).has_value());
    } else {
      Sleep(2000);
      EXPECT_TRUE(ProcessesRunning(install_->ProgramPath()).empty()) << "the program runs again";
      EXPECT_TRUE(ProcessesRunning(Temp(L"Update QuillmarkWebInstall.exe")).empty()) << "a helper runs";
      EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), install_->ProgramBytes());
    }
  }
}

TEST_F(DownloadUpgradeVariants, ABrokenDownloadLeavesNothingForALaterUpgrade) {
  // The connection breaks in the middle of the program file.
  std::string error;
  ASSERT_TRUE(server_->PutFault(release_.exePath, "cut=100000", &error)) << error;
  AnswerAskWindow(true);
  if (HasFatalFailure()) return;
  HWND message = WaitFor(UpgraderWindow::Message);
  ASSERT_NE(message, nullptr) << RequestTargets(*server_);
  EXPECT_EQ(LabelTexts(message), std::vector<std::string>{tx::Framed(tx::kConnectionLost)});
  ASSERT_TRUE(Click(FindButton(message, tx::kClose)));
  ASSERT_TRUE(WaitGone(message));
  // The wizard goes after the message.
  EXPECT_TRUE(WaitUntil([&] { return FindUpgraderWindow(pid(), UpgraderWindow::Wizard) == nullptr; }, kGoneTimeout));
  // The broken part of the program may stay in the temporary folder for
  // now (the engine keeps an incomplete file); it must never be installed.
  EXPECT_EQ(RequestedPaths(*server_), (std::vector<std::string>{kInfoPath, release_.exePath}))
      << RequestTargets(*server_);

  // A later release of only a data file: the program stays as it is.
  const std::string dataPath = std::string(kReleaseFolder) + "data.bin";
  const std::string data = "data of release 1.1\r\n";
  ASSERT_TRUE(server_->Reset(&error)) << error;
  ASSERT_TRUE(server_->PutFile(dataPath, data, &error)) << error;
  ASSERT_TRUE(server_->PutFile(kInfoPath,
                               "#version=1.1\r\n#url=" + UpdateUrl(dataPath) + "=%current%data.bin\r\n#message={" +
                                   kReleaseMessage + "}\r\n",
                               &error))
      << error;
  ASSERT_TRUE(Click(FindButton(program_.dialog, "Download")));
  HWND ask = WaitFor(UpgraderWindow::Ask);
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(Click(FindButton(ask, tx::kYes)));
  HWND wizard = WaitFor(UpgraderWindow::Wizard);
  ASSERT_NE(wizard, nullptr);
  ExpectCompleted(wizard);
  if (HasFatalFailure()) return;
  FinishAndExpectRestart(wizard);
  EXPECT_EQ(ReadWholeFile(install_->ProgramPath()).value_or("").size(), install_->ProgramBytes().size());
  if (HasFatalFailure()) return;
  EXPECT_EQ(ReadWholeFile(App(L"data.bin")), data);
  EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), install_->ProgramBytes())
      << "the program file was replaced although the release had no program";
}

struct CloseBoxRow {
  const char* context;
  bool yes;  // the answer to the abort question
};

// The wizard's close box asks the abort question even when the upgrade is
// complete; Yes then aborts it like Cancel during the download.
TEST_F(DownloadUpgradeVariants, TheWizardsCloseBoxAsksAlsoAfterCompletion) {
  const CloseBoxRow rows[] = {
      {"answered Yes", true},
      {"answered No", false},
  };
  int number = 0;
  for (const CloseBoxRow& row : rows) {
    SCOPED_TRACE(row.context);
    ++number;
    std::string error;
    ASSERT_TRUE(server_->Reset(&error)) << error;
    ASSERT_TRUE(PublishRelease(*server_, release_, &error)) << error;
    install_ = ScratchInstall::Make(L"closebox" + std::to_wstring(number), &error);
    ASSERT_TRUE(install_.has_value()) << error;
    AnswerAskWindow(true);
    if (HasFatalFailure()) return;
    HWND wizard = WaitFor(UpgraderWindow::Wizard);
    ASSERT_NE(wizard, nullptr);
    ExpectCompleted(wizard);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PostSystemCommand(wizard, SC_CLOSE));
    HWND box = WaitFor(UpgraderWindow::SystemBox);
    ASSERT_NE(box, nullptr);
    AnswerSystemBox(box, kApplicationTitle, tx::kAbortQuestion, row.yes ? IDYES : IDNO);
    if (HasFatalFailure()) return;
    if (row.yes) {
      EXPECT_TRUE(WaitGone(wizard)) << "the wizard stays after Yes";
      Sleep(1000);  // no hand-over may follow
      ASSERT_TRUE(program_.process->Running()) << "the program ended: it handed over after the abort";
      EXPECT_TRUE(ProcessesRunning(Temp(L"Update QuillmarkWebInstall.exe")).empty()) << "a helper runs";
      EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), install_->ProgramBytes());
      ExpectNoLeftovers();
      ExpectIdleAndCleanExit();
    } else {
      Sleep(500);
      ASSERT_TRUE(IsWindow(wizard) && IsWindowVisible(wizard)) << "the wizard closed after No";
      EXPECT_EQ(ReadWizard(wizard).title, tx::kUpgradeCompleted);
      FinishAndExpectRestart(wizard);
      if (HasFatalFailure()) return;
      EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), release_.exe);
    }
  }
}

}  // namespace
}  // namespace e2e
