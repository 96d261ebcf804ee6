// HTTPS through the real program as shipped (signed mode): its info file, the
// signature and the release files come from one of the local server's https
// ports. A certificate for 127.0.0.1 by the authority the prefix trusts
// installs; one by an authority nobody trusts, one for another host name or
// one out of date is refused as an unreachable host, and nothing is fetched
// or installed. The program relaxes no certificate check unless a published
// ignore option says so, and as shipped none does.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/stored_settings_win.h"
#include "tests/e2e/upgrade_fixture_win.h"

namespace e2e {
namespace {

namespace tx = upgrader_text;

constexpr char kUpgraderBlock[] = "ZuvuDirodezi: TauZuvuDirodezi {";

class HttpsRelease : public UpgradeFixture {
protected:
    void SetUp() override {
        UpgradeFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (SecureOrigin(kTrustedCertificate).empty())
            GTEST_SKIP() << "QM_E2E_TLS_PORTS is not set: run the tests through tools/run-e2e.sh";
    }

    // A fresh copy of the program whose info file is the one on the port
    // with that certificate (with the further settings given), and the
    // release announced there with its files on the port of `filesOn`.
    void PublishOver(const std::wstring& name, const char* certificate, const char* filesOn,
                     const std::vector<std::string>& settings = {}) {
        StartOver(name);
        if (HasFatalFailure()) return;
        ForgetAcceptedRelease();
        std::vector<StoredSetting> stored{
            {kUpgraderBlock, "InfoFileURL = \"" + SecureOrigin(certificate) + kInfoPath + "\""}};
        for (const std::string& line : settings) stored.push_back({kUpgraderBlock, line});
        std::string error;
        ASSERT_TRUE(AddStoredSettings(install_->ProgramPath(), stored, &error)) << error;
        shipped_ = ReadWholeFile(install_->ProgramPath());
        // The server signs it as the demo publisher when it is fetched.
        ASSERT_TRUE(server_->PutFile(kInfoPath, ReleaseInfoFile(release_, SecureOrigin(filesOn)), &error)) << error;
    }

    void ExpectNothingOfTheReleaseFetched() {
        for (const std::string* path : {&release_.exePath, &release_.extraPath, &release_.notesPath})
            EXPECT_TRUE(server_->RequestsFor(*path).empty()) << *path << " was fetched";
    }

    // The copy as shipped, with its stored settings.
    std::optional<std::string> shipped_;
};

TEST_F(HttpsRelease, AReleaseOverHttpsInstalls) {
    struct Row {
        const char* context;
        const char* certificate;
        std::vector<std::string> settings;
    };
    const Row rows[] = {
        {"a certificate for 127.0.0.1 by the trusted authority", kTrustedCertificate, {}},
        // The published option, off as shipped, lets a publisher accept a
        // certificate for another name.
        {"another host's certificate with ioIgnoreCertificateInvalid set", kOtherHostCertificate,
         {"InternetOptions = [ioIgnoreCertificateInvalid, ioKeepConnection]"}},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        PublishOver(L"https" + std::to_wstring(++number), row.certificate, row.certificate, row.settings);
        if (HasFatalFailure()) return;
        HWND wizard = AcceptUpgrade();
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(server_->RequestsFor(kInfoSignaturePath).size(), 1u);
        ExpectCompleted(wizard);
        if (HasFatalFailure()) return;
        FinishAndExpectRestart(wizard);
        if (HasFatalFailure()) return;
        for (const std::string* path : {&release_.exePath, &release_.extraPath, &release_.notesPath})
            EXPECT_EQ(server_->RequestsFor(*path).size(), 1u) << RequestLog(*path);
        EXPECT_EQ(ReadWholeFile(App(L"sub\\extra.dat")), release_.extra);
        // Compared whole, not printed: the program is megabytes long.
        EXPECT_TRUE(ReadWholeFile(install_->ProgramPath()) == release_.exe) << "the program was not replaced";
    }
}

TEST_F(HttpsRelease, ACertificateThatIsNotRightIsRefused) {
    struct Row {
        const char* context;
        const char* infoOn;   // the certificate of the info file's port
        const char* filesOn;  // and of the release files' port
    };
    const Row rows[] = {
        {"info file: an authority the prefix does not trust", kUnknownAuthorityCertificate, kTrustedCertificate},
        {"info file: a certificate for another host name", kOtherHostCertificate, kTrustedCertificate},
        {"info file: an expired certificate", kExpiredCertificate, kTrustedCertificate},
        {"release files: an authority the prefix does not trust", kTrustedCertificate, kUnknownAuthorityCertificate},
        {"release files: a certificate for another host name", kTrustedCertificate, kOtherHostCertificate},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        PublishOver(L"refused" + std::to_wstring(++number), row.infoOn, row.filesOn);
        if (HasFatalFailure()) return;
        const bool infoRefused = row.infoOn != kTrustedCertificate;
        HWND wizard = nullptr;
        if (infoRefused) {
            StartAndPressDownload();
        } else {
            wizard = AcceptUpgrade();
            ASSERT_NE(wizard, nullptr);
        }
        if (HasFatalFailure()) return;
        HWND message = WaitFor(UpgraderWindow::Message);
        ASSERT_NE(message, nullptr) << RequestTargets(*server_);
        EXPECT_EQ(LabelTexts(message), std::vector<std::string>{tx::Framed(tx::HostUnreachable("http://127.0.0.1"))});
        ASSERT_TRUE(Click(FindButton(message, tx::kClose)));
        EXPECT_TRUE(WaitGone(message));
        if (wizard) {
            EXPECT_TRUE(WaitGone(wizard)) << "the wizard stays";
        }
        // The connection ends before a request is sent on it.
        EXPECT_EQ(server_->RequestsFor(kInfoPath).size(), infoRefused ? 0u : 1u) << RequestLog(kInfoPath);
        ExpectNothingOfTheReleaseFetched();
        EXPECT_FALSE(FileExists(App(L"sub\\extra.dat")));
        EXPECT_TRUE(ReadWholeFile(install_->ProgramPath()) == shipped_) << "the program was replaced";
        // A release file whose host cannot be reached keeps its (empty)
        // staged file, as after any failed connection during the release.
        if (infoRefused) ExpectNoLeftovers();
        ExpectIdleAndCleanExit();
        if (HasFatalFailure()) return;
    }
}

} // namespace
} // namespace e2e
