/*
 * Runs and observes the program under test. ScratchInstall copies the built program into its own
 * folder under %TEMP%\qm-e2e with app and temp subfolders, and removes that folder when it goes
 * unless kept. StartProgram starts the copy with TMP and TEMP pointing to its temp folder and
 * waits for its dialog. The window helpers tell the upgrader's windows apart by class, caption and
 * the controls they hold, read their texts, and describe every window for failure messages.
 * upgrader_text holds the texts the program is expected to show.
 */
#include "tests/e2e/upgrader_session_win.h"

#include <algorithm>

#include "base/handles_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"

namespace e2e {

namespace upgrader_text {

std::string DownloadingOf(int number, int count) {
    return "Downloading " + std::to_string(number) + " of " + std::to_string(count);
}
std::string CompletedNote(const std::string& title) {
    return "The update of " + title + " has been successfully completed.\n\nPress the OK button to restart program.";
}
std::string AskUpgrade(const std::string& title, const std::string& message) {
    return "A newer version of " + title + " was released.\n" + Framed(message) +
           "\nDo you want to update your version with the latest one?";
}
std::string HostUnreachable(const std::string& host) {
    return "Host " + host +
           " unreachable.\n\nPlease check your Internet connection and\ntry to upgrade this software again later.";
}
std::string LostFile(const std::string& fileName) {
    return "File " + fileName + " not found or inaccessible.\n\nTry to skip this file and continue upgrade?";
}
std::string PasswordProtected(const std::string& fileName) {
    return "Access to remote file \"" + fileName +
           "\" is password protected.\n\nPlease enter your username and password (received after registration) to "
           "continue software upgrade.";
}
// An empty message adds nothing, so AskUpgrade("T", "") reads "...released.\n\nDo you...", while
// message "M" gives "...released.\n\nM\n\nDo you...".
std::string Framed(const std::string& text) { return text.empty() ? text : "\n" + text + "\n"; }

} // namespace upgrader_text

namespace {

using qm::FileHandle;
using qm::FindHandle;

// Restores an environment variable of this process when it goes.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
        // With a null buffer the call returns the size needed, and 0 when the variable is unset;
        // then the destructor passes nullptr, which deletes the variable again.
        DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
        if (n > 0) previous_ = EnvironmentValue(name);
        SetEnvironmentVariableW(name, value.c_str());
    }
    ~ScopedVariable() { SetEnvironmentVariableW(name_, previous_ ? previous_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const wchar_t* name_;
    std::optional<std::wstring> previous_;
};

// folder must end in a backslash. Attributes are cleared so read-only files can be deleted. The
// find handle is closed at the end of the block, before the subfolders and the folder itself are
// removed; every failure is ignored.
void RemoveTree(const std::wstring& folder) {
    std::vector<std::wstring> subfolders;
    {
        WIN32_FIND_DATAW found{};
        FindHandle find(FindFirstFileW((folder + L"*").c_str(), &found));
        if (find.Valid()) {
            do {
                std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") continue;
                std::wstring path = folder + name;
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    subfolders.push_back(path + L"\\");
                } else {
                    DeleteFileW(path.c_str());
                }
            } while (FindNextFileW(find.Get(), &found));
        }
    }
    for (const std::wstring& sub : subfolders) RemoveTree(sub);
    RemoveDirectoryW(folder.c_str());
}

bool IsClass(HWND window, const wchar_t* name) { return lstrcmpiW(ClassName(window).c_str(), name) == 0; }

// EnumChildWindows visits every descendant, not only direct children, so each window is collected.
BOOL CALLBACK CollectDescendant(HWND child, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}

std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> all;
    EnumChildWindows(window, CollectDescendant, reinterpret_cast<LPARAM>(&all));
    return all;
}

bool Is(HWND window, UpgraderWindow kind) {
    // #32770 is the dialog class of standard message boxes. It identifies them, and it excludes
    // them from every other kind, as does the program's main dialog caption.
    if (kind == UpgraderWindow::SystemBox) return IsClass(window, L"#32770");
    if (IsClass(window, L"#32770")) return false;
    if (CaptionOf(window) == Narrow(kDialogCaption)) return false;
    int buttonsClose = 0, buttonsYes = 0, buttonsLater = 0, edits = 0, passwordEdits = 0, bars = 0;
    for (HWND child : Descendants(window)) {
        if (IsClass(child, L"msctls_progress32")) ++bars;
        if (IsClass(child, L"Edit")) {
            ++edits;
            if (Style(child) & ES_PASSWORD) ++passwordEdits;
        }
        if (IsClass(child, L"Button")) {
            std::string text = Narrow(Text(child).value_or(L""));
            buttonsClose += text == upgrader_text::kClose;
            buttonsYes += text == upgrader_text::kYes;
            buttonsLater += text == upgrader_text::kLater;
        }
    }
    // Each kind is told by the controls it holds: exactly one Close button and no bar or edit; one
    // Yes and one Later; two edits, one of them a password field; exactly two progress bars.
    switch (kind) {
    case UpgraderWindow::Message: return buttonsClose == 1 && bars == 0 && edits == 0;
    case UpgraderWindow::Ask: return buttonsYes == 1 && buttonsLater == 1;
    case UpgraderWindow::Password: return edits == 2 && passwordEdits == 1;
    case UpgraderWindow::Wizard: return bars == 2;
    case UpgraderWindow::SystemBox: break;
    }
    return false;
}

} // namespace

std::wstring BuiltProgramPath() {
    std::wstring path = EnvironmentValue(L"QM_E2E_APP");
    if (!path.empty()) return path;
    // QM_E2E_APP wins; otherwise the program is looked for from the test's own folder with
    // FindUpwards, limited to 3.
    return FindUpwards(ExeFolder(), L"app\\QuillmarkWebInstall.exe", 3);
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
    // Other handles may read, write or delete the file meanwhile, so a file the program still
    // holds open can be read.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.Valid()) return std::nullopt;
    LARGE_INTEGER size{};
    // Files above 256 << 20 bytes (256 MiB) are refused. An empty file gives an empty string
    // without any read, and a short read counts as failure.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > (256 << 20)) return std::nullopt;
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() && (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                           read != bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
    // CREATE_ALWAYS makes the file or truncates it; with no bytes the result is an empty file and
    // true.
    FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    DWORD written = 0;
    return bytes.empty() || (WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                             written == bytes.size());
}

std::vector<std::wstring> FileNames(const std::wstring& folder, const std::wstring& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    FindHandle find(FindFirstFileW((folder + pattern).c_str(), &found));
    if (!find.Valid()) return names;
    do {
        // Only files are kept, sorted by name; a pattern without matches gives an empty list.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
    } while (FindNextFileW(find.Get(), &found));
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::wstring> SubFolders(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    FindHandle find(FindFirstFileW((folder + L"*").c_str(), &found));
    if (!find.Valid()) return names;
    do {
        const std::wstring name = found.cFileName;
        // Names only, without a trailing backslash, and "." and ".." left out.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find.Get(), &found));
    std::sort(names.begin(), names.end());
    return names;
}

// A missing file gives INVALID_FILE_ATTRIBUTES.
DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

std::optional<ScratchInstall> ScratchInstall::Make(const std::wstring& name, std::string* error) {
    std::wstring built = BuiltProgramPath();
    if (built.empty()) {
        if (error) *error = "the program was not found (build it, or set QM_E2E_APP)";
        return std::nullopt;
    }
    wchar_t temp[MAX_PATH + 1] = {};
    if (!GetTempPathW(MAX_PATH + 1, temp)) {
        if (error) *error = "no temporary folder";
        return std::nullopt;
    }
    ScratchInstall install;
    std::wstring base = std::wstring(temp) + L"qm-e2e\\";
    CreateDirectoryW(base.c_str(), nullptr);
    install.root_ = base + name + L"-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    RemoveTree(install.root_);
    install.app_ = install.root_ + L"app\\";
    install.temp_ = install.root_ + L"temp\\";
    if (!CreateDirectoryW(install.root_.c_str(), nullptr) || !CreateDirectoryW(install.app_.c_str(), nullptr) ||
        !CreateDirectoryW(install.temp_.c_str(), nullptr)) {
        if (error) *error = "the scratch folders could not be made under " + Narrow(install.root_);
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadWholeFile(built);
    if (!bytes || !WriteWholeFile(install.ProgramPath(), *bytes)) {
        if (error) *error = "the program could not be copied from " + Narrow(built);
        return std::nullopt;
    }
    // The copied bytes are kept for building a release from the same program.
    install.programBytes_ = std::move(*bytes);
    return install;
}

ScratchInstall::ScratchInstall(ScratchInstall&& other) noexcept
    : root_(std::move(other.root_)),
      app_(std::move(other.app_)),
      temp_(std::move(other.temp_)),
      programBytes_(std::move(other.programBytes_)),
      keep_(other.keep_) {
    // A cleared root_ makes the moved-from object's destructor leave the folder alone.
    other.root_.clear();
}

ScratchInstall& ScratchInstall::operator=(ScratchInstall&& other) noexcept {
    if (this != &other) {
        // A folder made anew under the same name belongs to the other one now.
        if (!root_.empty() && !keep_ && root_ != other.root_) RemoveTree(root_);
        root_ = std::move(other.root_);
        app_ = std::move(other.app_);
        temp_ = std::move(other.temp_);
        programBytes_ = std::move(other.programBytes_);
        keep_ = other.keep_;
        other.root_.clear();
    }
    return *this;
}

ScratchInstall::~ScratchInstall() {
    if (root_.empty() || keep_) return;
    RemoveTree(root_);
    // The folder of all scratch copies goes with the last one (it stays while
    // another holds it, or a kept one).
    const std::wstring base = root_.substr(0, root_.find_last_of(L'\\', root_.size() - 2) + 1);
    RemoveDirectoryW(base.c_str());
}

std::wstring ScratchInstall::RunFolder() const {
    const std::vector<std::wstring> runs = SubFolders(RunsFolder());
    // Only a single run folder counts; none or several give an empty path.
    return runs.size() == 1 ? RunsFolder() + runs[0] + L"\\" : std::wstring();
}

std::wstring ScratchInstall::Staged(const std::wstring& name) const {
    const std::wstring run = RunFolder();
    if (run.empty()) return {};
    // The run folder itself is searched first, then each queued subfolder in sorted order; the
    // first file found wins.
    if (FileExists(run + name)) return run + name;
    for (const std::wstring& folder : SubFolders(run + L"queued\\")) {
        const std::wstring path = run + L"queued\\" + folder + L"\\" + name;
        if (FileExists(path)) return path;
    }
    return {};
}

RunningProgram StartProgram(const ScratchInstall& install) {
    RunningProgram started;
    std::wstring error;
    {
        // TMP and TEMP of this process are changed only around Process::Start and restored at the
        // end of the block.
        ScopedVariable tmp(L"TMP", install.TempFolder());
        ScopedVariable temp(L"TEMP", install.TempFolder());
        started.process = Process::Start(install.ProgramPath(), {}, &error);
    }
    if (!started.process) {
        started.problem = Narrow(error);
        return started;
    }
    // On failure, problem says why and the process is kept in started for the caller.
    started.dialog = WaitForTopLevelWindow(started.process->Id(), kDialogCaption, 30000ms);
    if (!started.dialog) {
        started.problem = "the dialog did not appear; " + DescribeWindows(started.process->Id());
        return started;
    }
    started.process->WaitForInputIdle(30000ms);
    return started;
}

const char* Name(UpgraderWindow kind) {
    switch (kind) {
    case UpgraderWindow::Message: return "message window";
    case UpgraderWindow::Ask: return "ask window";
    case UpgraderWindow::Password: return "password window";
    case UpgraderWindow::Wizard: return "wizard";
    case UpgraderWindow::SystemBox: return "standard message box";
    }
    return "?";
}

HWND FindUpgraderWindow(DWORD processId, UpgraderWindow kind) {
    for (HWND window : TopLevelWindows(processId, true)) {
        if (Is(window, kind)) return window;
    }
    return nullptr;
}

HWND WaitForUpgraderWindow(DWORD processId, UpgraderWindow kind, std::chrono::milliseconds timeout) {
    HWND found = nullptr;
    // The result of WaitUntil is not used: found holds the last probe, so a timeout gives nullptr.
    WaitUntil([&] { return (found = FindUpgraderWindow(processId, kind)) != nullptr; }, timeout);
    return found;
}

std::string DescribeWindows(DWORD processId) {
    std::string shown;
    for (HWND window : TopLevelWindows(processId, true)) {
        shown += "\n  \"" + CaptionOf(window) + "\" of class " + Narrow(ClassName(window));
        for (HWND child : Descendants(window)) {
            if (!IsWindowVisible(child)) continue;
            // Only visible children are listed; a control whose text cannot be read shows "(no
            // answer)".
            std::string text = Narrow(Text(child).value_or(L"(no answer)"));
            shown += "\n    " + Narrow(ClassName(child)) + (IsWindowEnabled(child) ? "" : " (disabled)") + ": \"" +
                     text + "\"";
        }
    }
    return "visible windows of the program:" + (shown.empty() ? std::string(" none") : shown);
}

std::string CaptionOf(HWND window) {
    wchar_t text[1024] = {};
    // InternalGetWindowText reads the stored text without sending a message to the window, so a
    // window that is not responding still answers; a failure gives an empty caption.
    int n = InternalGetWindowText(window, text, 1024);
    return Narrow(std::wstring(text, n > 0 ? n : 0));
}

std::vector<std::string> LabelTexts(HWND window) {
    std::vector<std::string> texts;
    for (HWND child : Descendants(window)) {
        // Only visible Static controls with non-empty text count, in enumeration order.
        if (!IsClass(child, L"Static") || !IsWindowVisible(child)) continue;
        std::string text = Narrow(Text(child).value_or(L""));
        if (!text.empty()) texts.push_back(text);
    }
    return texts;
}

HWND FindButton(HWND window, const std::string& text) { return FindChild(window, {Widen(text), L"Button"}); }

HWND FindLabel(HWND window, bool (*test)(const std::string&)) {
    for (HWND child : Descendants(window)) {
        // Unlike LabelTexts, hidden labels are tested too; the first match is returned.
        if (IsClass(child, L"Static") && test(Narrow(Text(child).value_or(L"")))) return child;
    }
    return nullptr;
}

std::string CoveredBy(HWND control) {
    RECT r = WindowRect(control);
    // The window at the control's centre is compared by its root: for a control at
    // (100,50)-(200,80) that point is (150,65), and an empty answer means its own top-level window
    // is on top there.
    POINT centre{r.left + Width(r) / 2, r.top + Height(r) / 2};
    HWND top = GetAncestor(WindowFromPoint(centre), GA_ROOT);
    if (top == GetAncestor(control, GA_ROOT)) return {};
    return "\"" + CaptionOf(top) + "\" of class " + Narrow(ClassName(top)) +
           ((ExStyle(top) & WS_EX_TOPMOST) ? " (topmost)" : "");
}

std::vector<HWND> ProgressBars(HWND window) {
    std::vector<HWND> bars;
    for (HWND child : Descendants(window)) {
        if (IsClass(child, L"msctls_progress32") && IsWindowVisible(child)) bars.push_back(child);
    }
    // Visible bars only, sorted from top to bottom by their screen position.
    std::sort(bars.begin(), bars.end(), [](HWND a, HWND b) { return WindowRect(a).top < WindowRect(b).top; });
    return bars;
}

} // namespace e2e
