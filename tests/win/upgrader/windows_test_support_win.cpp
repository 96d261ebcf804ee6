#include "tests/win/upgrader/windows_test_support_win.h"

#include "upgrader/texts.h"

namespace qm::test {

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Joined(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
    return s;
}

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
