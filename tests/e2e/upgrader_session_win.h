// What the Download tests share: the program run from a scratch copy with a
// temporary folder of its own, the upgrader's windows told apart by their
// make-up (their captions and texts are what the tests check), and the
// upgrader's English texts.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver/process_win.h"

namespace e2e {

// The upgrader's texts as the program shows them (English; "\n" breaks).
namespace upgrader_text {
constexpr char kDownloadingFiles[] = "Downloading files...";
constexpr char kUpgradeCompleted[] = "Upgrade completed!";
constexpr char kCurrentFile[] = " Current file ";
constexpr char kAllFiles[] = " All files ";
constexpr char kEnterPassword[] = "Enter password";
constexpr char kUserName[] = "User Name";
constexpr char kPassword[] = "Password";
constexpr char kYes[] = "&Yes";
constexpr char kOK[] = "&OK";
constexpr char kCancel[] = "&Cancel";
constexpr char kNext[] = "&Next >";
constexpr char kLater[] = "&Later";
constexpr char kClose[] = "Close";
constexpr char kNoUpdate[] = "Newer version not found. You actually are\nusing most recent version of this program.";
constexpr char kNoInfoFile[] = "File which contains upgrade information was not found on developer's site.";
constexpr char kConnectionLost[] =
    "Connection with remote server lost.\n\nPlease restore connection and try to\nupgrade this software again "
    "later.";
constexpr char kError[] = "Error";
constexpr char kAbortQuestion[] = "The update is not completed.\nWould you like to abort upgrading?";
// Text 9, 10, 23, 26, 28 and 29 filled in.
std::string DownloadingOf(int number, int count);
std::string CompletedNote(const std::string& title);
std::string AskUpgrade(const std::string& title, const std::string& message);
std::string HostUnreachable(const std::string& host);
std::string LostFile(const std::string& fileName);
std::string PasswordProtected(const std::string& fileName);
// A message as the ask and message windows frame it: a line feed before and
// after (nothing for an empty text).
std::string Framed(const std::string& text);
} // namespace upgrader_text

constexpr wchar_t kProgramName[] = L"QuillmarkWebInstall.exe";
constexpr wchar_t kDialogCaption[] = L"Quillmark Web Install";
constexpr char kApplicationTitle[] = "Quillmark";

// The program as built: QM_E2E_APP when set, else app\QuillmarkWebInstall.exe
// in the build tree that holds the test executable. Empty when not found.
std::wstring BuiltProgramPath();

// Whole files, read and written in one go.
std::optional<std::string> ReadWholeFile(const std::wstring& path);
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);
// Names (not paths) of the files in `folder` that match `pattern`.
std::vector<std::wstring> FileNames(const std::wstring& folder, const std::wstring& pattern);
// The names of the folders directly in folder (given with its trailing
// backslash), sorted.
std::vector<std::wstring> SubFolders(const std::wstring& folder);
DWORD Attributes(const std::wstring& path);

// A folder of the test's own inside the prefix: app\ with a copy of the
// built program, temp\ as the program's temporary folder. Removed when the
// owner goes, unless kept (a failed test keeps it to be looked at).
class ScratchInstall {
public:
    static std::optional<ScratchInstall> Make(const std::wstring& name, std::string* error);
    ~ScratchInstall();
    ScratchInstall(ScratchInstall&& other) noexcept;
    ScratchInstall& operator=(ScratchInstall&& other) noexcept;
    ScratchInstall(const ScratchInstall&) = delete;
    ScratchInstall& operator=(const ScratchInstall&) = delete;

    const std::wstring& Root() const { return root_; }
    const std::wstring& AppFolder() const { return app_; }   // ends in a backslash
    const std::wstring& TempFolder() const { return temp_; } // ends in a backslash
    std::wstring ProgramPath() const { return app_ + kProgramName; }
    // Where the program writes its helper when it hands a release over.
    std::wstring HelperPath() const { return temp_ + L"Update " + kProgramName; }
    // The folder the program's download runs stage their files in, one
    // folder per run (with its trailing backslash); the one run folder there,
    // empty when there is none or more than one.
    std::wstring RunsFolder() const { return HelperPath() + L" runs\\"; }
    std::wstring RunFolder() const;
    // Where the run staged a file of that name (with its temporary
    // extension): in the run folder itself, or in the folder of its
    // destination under "queued"; empty when it is in neither.
    std::wstring Staged(const std::wstring& name) const;
    // The bytes of the program copy as made.
    const std::string& ProgramBytes() const { return programBytes_; }
    void Keep() { keep_ = true; }

private:
    ScratchInstall() = default;
    std::wstring root_, app_, temp_;
    std::string programBytes_;
    bool keep_ = false;
};

// The program started from the scratch copy, its temporary folder set to the
// scratch temp\ (the helper and a restarted program inherit it).
struct RunningProgram {
    std::optional<Process> process;
    HWND dialog = nullptr;
    std::string problem; // why there is no dialog
};
RunningProgram StartProgram(const ScratchInstall& install);

// The kinds of windows the upgrader shows.
enum class UpgraderWindow {
    Message,   // one label, one button "Close"
    Ask,       // buttons "&Yes" and "&Later"
    Password,  // two edit fields, one of them for a password
    Wizard,    // two progress bars
    SystemBox, // the platform's standard message box
};
const char* Name(UpgraderWindow kind);

// The visible window of that kind of the process; null when none.
HWND FindUpgraderWindow(DWORD processId, UpgraderWindow kind);
HWND WaitForUpgraderWindow(DWORD processId, UpgraderWindow kind, std::chrono::milliseconds timeout);

// Every visible top-level window of the process with its children's classes
// and texts, for failure messages.
std::string DescribeWindows(DWORD processId);

// The caption of a window, UTF-8.
std::string CaptionOf(HWND window);
// Texts of the visible static children (labels) that have a text, in order.
std::vector<std::string> LabelTexts(HWND window);
// A button child with exactly this text (UTF-8).
HWND FindButton(HWND window, const std::string& text);
// A static child (label) whose text satisfies the test.
HWND FindLabel(HWND window, bool (*test)(const std::string&));
// Whether a person can see and reach the control: the point at its centre
// belongs to its own top-level window, not to one that lies over it. Empty
// when it can; else what covers it.
std::string CoveredBy(HWND control);
// The visible progress bars, top to bottom on the screen.
std::vector<HWND> ProgressBars(HWND window);

} // namespace e2e
