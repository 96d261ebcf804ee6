#include "tests/win/upgrader/windows_test_support_win.h"

#include "upgrader/texts.h"

namespace qm::test {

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
