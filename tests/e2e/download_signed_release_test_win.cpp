// Signed releases through the real program, stored with the demo public keys
// (current and next) and a product name as a publisher ships it: a release
// signed by either key installs; one that is unsigned, signed by another
// key, changed after signing, meant for another product or older than one
// accepted before is refused with a message, and so is a release that names
// an unsafe destination. A refused release downloads and installs nothing.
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

constexpr char kProduct[] = "Quillmark Signed Test";
constexpr wchar_t kProductKey[] = L"Software\\Quillmark Signed Test";
constexpr char kNotVerified[] =
    "The update could not be verified as a release of this program's publisher.\n\nNo update is offered; the "
    "program stays as it was.";

std::string UnsafeDestination(const std::string& destination) {
    return "The update names an unsafe place for one of its files (" + destination +
           ").\n\nNo update is offered; the program stays as it was.";
}

// The demo public keys (tests/server/keys/demo.hex, demo-next.hex) as the
// program's setting takes them: current, then next.
constexpr char kDemoKeys[] =
    "be756597f417f9bf1975fb6a7946ce970c98660213a2fc997962c2256bfcc08c"
    "4fc58f978423f82e622918a79a1e592e6f1bfe80d383cf8d5b962cec789edef8 "
    "2d7f46de9a9ea2a2d631ddce578dd7b15c2c6064163e42d0720745af617f32983"
    "fadccc7504823910c12f4c196d1edb631637abe16a4d9315e03a79d2b103a80";

class SignedRelease : public UpgradeFixture {
protected:
    void TearDown() override {
        UpgradeFixture::TearDown();
        // The newest accepted version is the user's: it goes with the test.
        RegDeleteTreeW(HKEY_CURRENT_USER, kProductKey);
        RegDeleteKeyW(HKEY_CURRENT_USER, kProductKey);
    }

    // A fresh copy that trusts the demo keys, and the info file on the server
    // (the release's own, after the extra lines), signed as `how` says
    // (empty: not signed).
    void Publish(const std::wstring& name, const std::string& extraLines, const std::string& how) {
        StartOver(name);
        if (HasFatalFailure()) return;
        RegDeleteTreeW(HKEY_CURRENT_USER, kProductKey);
        std::string error;
        ASSERT_TRUE(AddStoredSettings(install_->ProgramPath(),
                                      {{"ZuvuDirodezi: TauZuvuDirodezi {", std::string("PublicKeys = \"") + kDemoKeys + "\""},
                                       {"ZuvuDirodezi: TauZuvuDirodezi {", std::string("ProductName = \"") + kProduct + "\""}},
                                      &error))
            << error;
        ASSERT_TRUE(server_->PutFile(kInfoPath, extraLines + ReleaseInfoFile(release_), &error)) << error;
        if (how.empty()) {
            ASSERT_TRUE(server_->LeaveUnsigned(kInfoPath, &error)) << error;
        } else {
            ASSERT_TRUE(server_->Sign(kInfoPath, how, &error)) << error;
        }
    }

    // The message window with text, closed; nothing of the release fetched
    // or left, the program idle.
    void ExpectRefused(const std::string& text) {
        StartAndPressDownload();
        if (HasFatalFailure()) return;
        HWND message = WaitFor(UpgraderWindow::Message);
        ASSERT_NE(message, nullptr) << RequestTargets(*server_);
        EXPECT_EQ(LabelTexts(message), std::vector<std::string>{tx::Framed(text)});
        ASSERT_TRUE(Click(FindButton(message, tx::kClose)));
        EXPECT_TRUE(WaitGone(message));
        for (const std::string* path : {&release_.exePath, &release_.extraPath, &release_.notesPath})
            EXPECT_TRUE(server_->RequestsFor(*path).empty()) << *path << " was fetched";
        EXPECT_FALSE(FileExists(App(L"sub\\extra.dat")));
        ExpectNoLeftovers();
        ExpectIdleAndCleanExit();
    }
};

std::string Product(const std::string& name) { return "#product=" + name + "\r\n"; }

TEST_F(SignedRelease, ASignedReleaseInstalls) {
    struct Row {
        const char* context;
        const char* key;
    };
    const Row rows[] = {
        {"current key", "demo"},
        {"next key", "demo-next"},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        Publish(L"signed" + std::to_wstring(++number), Product(kProduct), row.key);
        if (HasFatalFailure()) return;
        HWND wizard = AcceptUpgrade();
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(server_->RequestsFor(std::string(kInfoPath) + ".sig").size(), 1u);
        ExpectCompleted(wizard);
        if (HasFatalFailure()) return;
        FinishAndExpectRestart(wizard);
        if (HasFatalFailure()) return;
        EXPECT_EQ(ReadWholeFile(App(L"sub\\extra.dat")), release_.extra);
        // Compared whole, not printed: the program is megabytes long.
        EXPECT_TRUE(ReadWholeFile(install_->ProgramPath()) == release_.exe) << "the program was not replaced";
    }
}

TEST_F(SignedRelease, AReleaseThatIsNotThePublishersIsRefused) {
    struct Row {
        const char* context;
        std::string extraLines, how;
        bool acceptedNewer;  // this user accepted 1.2 before
    };
    const Row rows[] = {
        {"no signature", Product(kProduct), "", false},
        {"another key", Product(kProduct), "demo-other", false},
        {"one byte changed after signing", Product(kProduct), "demo tamper", false},
        {"another product", Product("Other Product"), "demo", false},
        {"no product", "", "demo", false},
        {"an older release replayed", Product(kProduct), "demo", true},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        Publish(L"refused" + std::to_wstring(++number), row.extraLines, row.how);
        if (HasFatalFailure()) return;
        if (row.acceptedNewer) {
            HKEY key = nullptr;
            ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(kProductKey) + L"\\Upgrader").c_str(), 0,
                                      nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                      ERROR_SUCCESS);
            const wchar_t version[] = L"1.2";
            RegSetValueExW(key, L"NewestAcceptedVersion", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                           sizeof version);
            RegCloseKey(key);
        }
        ExpectRefused(kNotVerified);
        if (HasFatalFailure()) return;
    }
}

// A release file that differs from what was signed is lost: it is not kept,
// and with No to the lost-file question the program stays as it was.
TEST_F(SignedRelease, AReleaseFileThatDiffersFromTheSignedOneIsLost) {
    enum class Change { OneByte, Longer, None };
    struct Row {
        const char* context;
        Change change;
        const char* faults;  // how the server sends it
    };
    const Row rows[] = {
        {"one byte changed", Change::OneByte, ""},
        {"longer than signed", Change::Longer, ""},
        // Cut off at the signed size as it streams in.
        {"longer than signed, sent without a length", Change::Longer, "nolength"},
        // Without a length a cut connection looks like a whole body: only
        // the signed size and hash tell.
        {"sent without a length and cut", Change::None, "nolength/cut=20000"},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        Publish(L"differs" + std::to_wstring(++number), Product(kProduct), "demo");
        if (HasFatalFailure()) return;
        std::string changed = release_.extra;
        if (row.change == Change::Longer) changed += "one more line\r\n";
        if (row.change == Change::OneByte) changed[changed.size() / 2] ^= 1;
        std::string error;
        ASSERT_TRUE(server_->PutFile(release_.extraPath, changed, &error)) << error;
        if (*row.faults) {
            ASSERT_TRUE(server_->PutFault(release_.extraPath, row.faults, &error)) << error;
        }
        // The copy as shipped, with its stored keys.
        const std::optional<std::string> program = ReadWholeFile(install_->ProgramPath());
        ASSERT_TRUE(program.has_value());
        HWND wizard = AcceptUpgrade();
        ASSERT_NE(wizard, nullptr);
        HWND box = WaitFor(UpgraderWindow::SystemBox);
        ASSERT_NE(box, nullptr) << RequestTargets(*server_);
        AnswerSystemBox(box, std::string(tx::kError) + " #0", tx::LostFile("extra.dat"), IDNO);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(WaitGone(wizard)) << "the wizard stays after the abort";
        Sleep(1000); // the wizard goes first, the run's files right after it
        EXPECT_FALSE(FileExists(App(L"sub\\extra.dat.uTMP")));
        EXPECT_FALSE(FileExists(App(L"sub\\extra.dat")));
        ExpectNoLeftovers();
        EXPECT_TRUE(ReadWholeFile(install_->ProgramPath()) == program) << "the program was replaced";
        ExpectIdleAndCleanExit();
        if (HasFatalFailure()) return;
    }
}

TEST_F(SignedRelease, AnUnsafeDestinationIsRefused) {
    struct Row {
        const char* context;
        std::string destination;
    };
    const Row rows[] = {
        {"escapes its folder", "%current%..\\evil.txt"},
        {"alternate data stream", "%current%notes.txt:hidden"},
        {"device name", "%current%CON"},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        const std::string line = "#url4=" + UpdateUrl(release_.notesPath) + "=" + row.destination + "\r\n";
        Publish(L"unsafe" + std::to_wstring(++number), Product(kProduct) + line, "demo");
        if (HasFatalFailure()) return;
        ExpectRefused(UnsafeDestination(row.destination));
        if (HasFatalFailure()) return;
    }
}

// A release file named by a local file or another protocol: whoever answers
// the info-file request must not make the program fetch (or run) anything
// but a web resource.
TEST_F(SignedRelease, AReleaseFileNotOnTheWebIsRefused) {
    struct Row {
        const char* context;
        std::string url;
    };
    const Row rows[] = {
        {"a local file", "file:///C:/windows/win.ini"},
        {"another protocol", "ftp://updates.quillmark.example/evil.exe"},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        Publish(L"notweb" + std::to_wstring(++number), Product(kProduct) + "#url4=" + row.url + "\r\n", "demo");
        if (HasFatalFailure()) return;
        ExpectRefused(UnsafeDestination(row.url));
        if (HasFatalFailure()) return;
    }
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

// A program whose description holds no keys (a publisher who has not signed
// yet): its info files are taken unsigned, as before signing came.
class UnsignedRelease : public UpgradeFixture {
protected:
    void SetUp() override {
        UpgradeFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        ASSERT_TRUE(AddStoredSettings(install_->ProgramPath(),
                                      {{"ZuvuDirodezi: TauZuvuDirodezi {", "PublicKeys = \"\""}}, &error))
            << error;
        ASSERT_TRUE(server_->LeaveUnsigned(kInfoPath, &error)) << error;
    }
};

TEST_F(UnsignedRelease, AProgramWithoutKeysInstallsAnUnsignedRelease) {
    HWND wizard = AcceptUpgrade();
    ASSERT_NE(wizard, nullptr);
    ExpectCompleted(wizard);
    if (HasFatalFailure()) return;
    FinishAndExpectRestart(wizard);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(server_->RequestsFor(kInfoSignaturePath).empty()) << "a signature was asked for";
    EXPECT_EQ(ReadWholeFile(App(L"sub\\extra.dat")), release_.extra);
    EXPECT_TRUE(ReadWholeFile(install_->ProgramPath()) == release_.exe) << "the program was not replaced";
}

// Destinations are checked for every release, also by a program without keys.
TEST_F(UnsignedRelease, AnUnsafeDestinationIsRefusedWithoutKeysToo) {
    const std::string destination = "%current%sub\\..\\..\\evil.txt";
    std::string error;
    ASSERT_TRUE(server_->PutFile(kInfoPath,
                                 "#url4=" + UpdateUrl(release_.notesPath) + "=" + destination + "\r\n" +
                                     ReleaseInfoFile(release_),
                                 &error))
        << error;
    StartAndPressDownload();
    if (HasFatalFailure()) return;
    HWND message = WaitFor(UpgraderWindow::Message);
    ASSERT_NE(message, nullptr) << RequestTargets(*server_);
    EXPECT_EQ(LabelTexts(message), std::vector<std::string>{tx::Framed(UnsafeDestination(destination))});
    ASSERT_TRUE(Click(FindButton(message, tx::kClose)));
    EXPECT_TRUE(WaitGone(message));
    EXPECT_EQ(RequestedPaths(*server_), std::vector<std::string>{kInfoPath}) << "a release file was fetched";
    ExpectNoLeftovers();
    ExpectIdleAndCleanExit();
}

} // namespace
} // namespace e2e
