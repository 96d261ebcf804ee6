// The waits and modes of the check for updates: a check-only call returns
// whatever happens meanwhile, a check keeps the mode it was started with
// whoever else calls in, and the automatic check runs with the delay stored
// with the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/description_io.h"
#include "tests/win/http/http_test_support_win.h"
#include "tests/win/support/message_loop_win.h"
#include "tests/win/upgrader/server_control_win.h"
#include "tests/win/support/registry_guard_win.h"
#include "tests/win/upgrader/windows_test_support_win.h"
#include "upgrader/message_forms_win.h"
#include "base/folders.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {
namespace {

const wchar_t* const kRemoteAccess = L"System\\CurrentControlSet\\Services\\RemoteAccess";

class CheckModes : public test::ServerTest {
protected:
    void SetUp() override {
        test::ServerTest::SetUp();
        if (IsSkipped()) return;
        QM_REQUIRE_LIVE_APPLICATION();
        app_ = std::make_unique<test::ApplicationScope>("Quillmark Modes");
        language_ = std::make_unique<test::LanguageScope>(wlEnglish);
    }
    void TearDown() override {
        language_.reset();
        app_.reset();
        test::ServerTest::TearDown();
    }
    // A newer release of one file at /modes/<tag>/.
    std::string Publish(const std::string& tag) {
        const std::string folder = "/modes/" + tag + "/";
        EXPECT_TRUE(test::PutServerFile(folder + "one.bin", std::string(3000, 'o')));
        EXPECT_TRUE(test::PutServerFile(folder + "release.inf",
                                        "#version=1.1\r\n#url=" + test::ServerBase() + folder + "one.bin\r\n"));
        return test::ServerBase() + folder + "release.inf";
    }
    static void Prepare(TauZuvuDirodezi& upgrader, const std::string& url) {
        upgrader.SetInfoFileURL(url);
        upgrader.SetVersionControl(byNumber);
        upgrader.SetVersionNumber("1.0");
        upgrader.Wizard().SetEnabled(false);
        // An ask window that closes by itself counts as Later: a question
        // asked by mistake shows in the events instead of stopping the test.
        upgrader.SetShowMessages(1u << mAskUpgrade);
        upgrader.SetAutoClose(true);
        upgrader.SetAutoCloseDelay(300);
    }

    std::unique_ptr<test::ApplicationScope> app_;
    std::unique_ptr<test::LanguageScope> language_;
};

TEST_F(CheckModes, ACheckOnlyRunKeepsItsModeWhenAnotherCallComesIn) {
    TauZuvuDirodezi upgrader(nullptr);
    Prepare(upgrader, test::ServerBase() + "/fault/stall=800" + Publish("nested").substr(test::ServerBase().size()));
    std::vector<std::string> events;
    upgrader.OnLaterUpgrade = [&](TObject*) { events.push_back("later"); };
    upgrader.OnFileStart = [&](TObject*, const std::string&, int64_t, TDateTime, bool&) { events.push_back("file"); };
    bool innerReturned = false;
    test::RunLater(200, [&] {
        upgrader.CheckUpdate(false);  // starts nothing: the check-only run goes on as it began
        innerReturned = true;
    });
    EXPECT_TRUE(upgrader.CheckUpdate(true)) << "the newer release is reported";
    EXPECT_TRUE(innerReturned);
    test::WaitIdle(upgrader, 10000);
    test::PumpFor(500);
    EXPECT_TRUE(events.empty()) << "a check-only run neither asks nor downloads: " << events.size();
}

TEST_F(CheckModes, ACheckOnlyCallReturnsWhileADownloadRunsAndEnds) {
    TauZuvuDirodezi upgrader(nullptr);
    Prepare(upgrader, Publish("during"));
    upgrader.SetShowMessages(0);
    bool ended = false;
    int innerCalls = 0;
    bool innerResult = false;
    upgrader.OnEndUpgrade = [&](TObject*, bool& restart) {
        restart = false;
        ended = true;
    };
    upgrader.OnFileStart = [&](TObject*, const std::string&, int64_t, TDateTime, bool&) {
        // A download is no check: there is nothing to wait for.
        ++innerCalls;
        innerResult = upgrader.CheckUpdate(true);
    };
    upgrader.CheckUpdate(false);
    EXPECT_TRUE(test::PumpUntil([&] { return ended; }, 15000)) << "the download did not end";
    EXPECT_EQ(innerCalls, 1);
    EXPECT_TRUE(innerResult);
    test::WaitIdle(upgrader, 10000);
    test::RemoveRunFolders();
}

TEST_F(CheckModes, NoInfoFileKeepsTheEarlierAnswer) {
    TauZuvuDirodezi upgrader(nullptr);
    Prepare(upgrader, Publish("keep"));
    upgrader.SetShowMessages(0);
    EXPECT_TRUE(upgrader.CheckUpdate(true));
    upgrader.SetInfoFileURL(test::ServerBase() + "/modes/keep/missing.inf");
    int noInfo = 0;
    upgrader.OnNoInfoFile = [&](TObject*) { ++noInfo; };
    EXPECT_TRUE(upgrader.CheckUpdate(true)) << "UpdateAvailable is only ever cleared by OnBeginUpgrade";
    EXPECT_EQ(noInfo, 1);
    test::WaitIdle(upgrader, 10000);
}

TEST_F(CheckModes, ACheckRightAfterAnotherStartsWhileTheFirstWorkerEnds) {
    TauZuvuDirodezi upgrader(nullptr);
    const std::string present = Publish("again");
    const std::string missing = test::ServerBase() + "/modes/again/missing.inf";
    Prepare(upgrader, present);
    upgrader.SetShowMessages(0);
    int newer = 0;
    int noInfo = 0;
    upgrader.OnBeginUpgrade = [&](TObject*, const std::string&, TacUpgradeMethod, TauStringList&, bool&) { ++newer; };
    upgrader.OnNoInfoFile = [&](TObject*) { ++noInfo; };
    struct Row {
        const char* context;
        bool infoFileThere;
    };
    // Each call comes as soon as the one before returned, while that run's
    // worker is still on its way out.
    const Row rows[] = {
        {"a first check", true},          {"a missing info file next", false}, {"the info file again", true},
        {"missing twice in a row", false}, {"missing twice in a row", false},   {"and there again", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const int newerBefore = newer;
        const int noInfoBefore = noInfo;
        upgrader.SetInfoFileURL(r.infoFileThere ? present : missing);
        EXPECT_TRUE(upgrader.CheckUpdate(true));
        EXPECT_EQ(newer - newerBefore, r.infoFileThere ? 1 : 0);
        EXPECT_EQ(noInfo - noInfoBefore, r.infoFileThere ? 0 : 1);
    }
    test::WaitIdle(upgrader, 10000);
}

TEST_F(CheckModes, TheTimerDoesNotTakeOverAUsersCheck) {
    test::RegistryValueGuard guard(HKEY_LOCAL_MACHINE, kRemoteAccess, L"Remote Connection");
    ASSERT_TRUE(test::WriteDword(HKEY_LOCAL_MACHINE, kRemoteAccess, L"Remote Connection", 1));
    const std::string folder = "/modes/timer/";
    ASSERT_TRUE(test::PutServerFile(folder + "release.inf", "#version=1.0\r\n"));
    TauZuvuDirodezi upgrader(nullptr);
    Prepare(upgrader, test::ServerBase() + "/fault/stall=1000" + folder + "release.inf");
    upgrader.SetShowMessages(1u << mNoUpdateAvailable);
    bool noUpdate = false;
    bool messageShown = false;
    upgrader.OnNoUpdateAvailable = [&](TObject*) { noUpdate = true; };
    // Ends with the test: a later timer must not reach its locals.
    const auto alive = std::make_shared<bool>(true);
    std::function<void()> watch = [&, alive] {
        if (!*alive) return;
        if (auZuvuDirodeziErrorMessageForm) {
            messageShown = true;
            return;
        }
        if (!noUpdate || auZuvuDirodeziErrorMessageForm) test::RunLater(50, watch);
    };
    upgrader.CheckUpdate(false);
    // The timer fires while the user's check waits for its answer.
    TMessage timer{upgrader.TimerWindow(), WM_TIMER, 1, 0, 0};
    upgrader.SetAutoCheck(true);
    upgrader.TimerWndProc(timer);
    test::RunLater(50, watch);
    EXPECT_TRUE(test::PumpUntil([&] { return noUpdate; }, 10000));
    test::PumpUntil([&] { return messageShown; }, 3000);
    EXPECT_TRUE(messageShown) << "the user's check shows its answer";
    test::PumpUntil([] { return !auZuvuDirodeziErrorMessageForm; }, 3000);
    upgrader.SetAutoCheck(false);
    test::WaitIdle(upgrader, 10000);
    *alive = false;
}

TEST_F(CheckModes, TheStoredDelayOfTheAutomaticCheckIsTheOneUsed) {
    test::RegistryValueGuard guard(HKEY_LOCAL_MACHINE, kRemoteAccess, L"Remote Connection");
    ASSERT_TRUE(test::WriteDword(HKEY_LOCAL_MACHINE, kRemoteAccess, L"Remote Connection", 1));
    struct Row {
        const char* context;
        int delay;
        bool checks;  // within 2 s
    };
    const Row rows[] = {
        {"a stored 0 stops the timer", 0, false},
        {"a stored 500 checks after half a second, not after the default 10 s", 500, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string path = "/modes/delay" + std::to_string(r.delay) + ".inf";
        ASSERT_TRUE(test::PutServerFile(path, "#version=1.0\r\n"));
        std::string stored;
        {
            TauZuvuDirodezi original(nullptr);
            original.SetName("ZuvuDirodezi");
            original.SetInfoFileURL(test::ServerBase() + path);
            original.SetShowMessages(0);
            original.SetAutoCheckDelay(r.delay);
            // Its own timer message is never handled: it goes before any.
            original.SetAutoCheck(true);
            stored = WriteComponent(original);
        }
        // AutoCheck is stored before AutoCheckDelay: on reading, the timer
        // must not start with the default delay in between.
        ASSERT_LT(stored.find("AutoCheck "), stored.find("AutoCheckDelay")) << stored;
        TauZuvuDirodezi copy(nullptr);
        ReadComponent(copy, stored);
        EXPECT_TRUE(copy.AutoCheck());
        EXPECT_EQ(copy.AutoCheckDelay(), r.delay);
        test::PumpFor(2000);
        EXPECT_EQ(!test::ServedRequests(path).empty(), r.checks);
        copy.SetAutoCheck(false);
        test::WaitIdle(copy, 10000);
    }
}

} // namespace
} // namespace qm
