/*
 * Implements the helpers the upgrader window tests share: string utilities, the run folders this
 * test program leaves under the temporary folder, a language scope, and the fake upgrader's
 * recording methods. Every run-folder function derives the same folder from the temp directory and
 * this executable's file name, so all three agree on what they see. The fake appends its word to
 * calls before running any hook, so tests can compare the exact order.
 */
#include "tests/win/upgrader/windows_test_support_win.h"

#include "base/files.h"
#include "base/folders.h"
#include "base/handles_win.h"
#include "base/strings.h"
#include "base/text_win.h"
#include "upgrader/helper_protocol.h"
#include "upgrader/texts.h"

namespace qm::test {

std::string BaseName(const std::string& path) {
    // Both separators count, so "a/b\\c.zip" gives "c.zip"; with no separator the whole path comes
    // back.
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Joined(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
    return s;
}

namespace {

std::string OwnRunsFolder() { return RunsFolder(GetTempDir(), ExtractFileName(ApplicationFileName())); }

} // namespace

std::vector<std::string> RunFolders() {
    std::vector<std::string> folders;
    const std::string runs = OwnRunsFolder();
    WIN32_FIND_DATAW found{};
    FindHandle find(FindFirstFileW(Widen(runs + "*").c_str(), &found));
    // When the search fails, as when the folder does not exist, the list stays empty.
    if (!find) return folders;
    do {
        const std::string name = Narrow(found.cFileName);
        // Plain files and the "." and ".." entries the search returns are skipped.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            folders.push_back(runs + name + "\\");
    } while (FindNextFileW(find.Get(), &found));
    return folders;
}

std::string TheRunFolder() {
    const std::vector<std::string> folders = RunFolders();
    return folders.size() == 1 ? folders[0] : std::string();
}

void RemoveRunFolders() { DeleteFolderTree(OwnRunsFolder()); }

// saved_ is read before the switch, so the destructor can put the earlier language back.
LanguageScope::LanguageScope(TauZuvuDirodeziLanguage language) : saved_(CurrentLanguageBase()) {
    SetLanguageBase(LanguageBase(language));
}

LanguageScope::~LanguageScope() { SetLanguageBase(saved_); }

void FakeUpgrader::SetLogin(const std::string& user, const std::string& pass) {
    calls.push_back("login");
    username = user;
    password = pass;
}

void FakeUpgrader::AbortUpgrade() {
    calls.push_back("abort");
    if (onAbort) onAbort();
}

void FakeUpgrader::WizardClosed() { calls.push_back("closed"); }

bool FakeUpgrader::ConfirmAbort() {
    calls.push_back("confirm");
    if (onConfirm) onConfirm();
    return abortAnswer;
}

} // namespace qm::test
