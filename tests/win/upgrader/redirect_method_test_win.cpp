// An info file with "#method=2" sends the user to a web page: the first
// entry of the release opens in the program registered for ".html", and
// nothing is downloaded.
#include <gtest/gtest.h>

#include "base/text_win.h"
#include "tests/win/http/http_test_support_win.h"
#include "tests/win/support/message_loop_win.h"
#include "tests/win/support/registry_guard_win.h"
#include "tests/win/upgrader/helper_test_support_win.h"
#include "tests/win/upgrader/server_control_win.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {
namespace {

// The stand-in program, registered for ".html" for the life of this object,
// logs its arguments to "<its path>.log": it plays the browser.
class StandInBrowser {
public:
    // Each step runs only if the one before it succeeded, and Ready() reports the result. The
    // comma expression throws away RegDeleteTreeW's result, so a type key left by an earlier run
    // is cleared but its absence is not a failure. The open command quotes the copy's path and
    // passes the page as %1. ".html" is pointed at the type last, once its command exists.
    StandInBrowser() : browser_(test::TempFileName("redirect-browser") + ".exe"), association_(HKEY_CLASSES_ROOT, L".html", L"") {
        ready_ = CopyFileW(Widen(helper_test::FakeProgramExe()).c_str(), Widen(browser_).c_str(), FALSE) &&
                 (RegDeleteTreeW(HKEY_CLASSES_ROOT, kType), true) &&
                 test::WriteString(HKEY_CLASSES_ROOT, std::wstring(kType) + L"\\shell\\open\\command",
                                   L"\"" + Widen(browser_) + L"\" %1") &&
                 test::WriteString(HKEY_CLASSES_ROOT, L".html", kType);
    }
    // Removes what the constructor made. The ".html" value itself is put back by association_,
    // whose destructor runs after this body.
    ~StandInBrowser() {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, kType);
        DeleteFileW(Widen(Log()).c_str());
        DeleteFileW(Widen(browser_).c_str());
    }
    StandInBrowser(const StandInBrowser&) = delete;
    StandInBrowser& operator=(const StandInBrowser&) = delete;
    bool Ready() const { return ready_; }
    std::string Log() const { return browser_ + ".log"; }

private:
    // The file type that ".html" is pointed to for the life of the object.
    static constexpr const wchar_t* kType = L"QmTest.RedirectPage";
    std::string browser_;
    // Declared after browser_, so it is constructed after the copy's name is known. It restores
    // the default value of ".html" as it was found.
    test::RegistryValueGuard association_;
    bool ready_ = false;
};

TEST(RedirectMethod, OpensTheFirstEntryInTheWebPageProgramAndDownloadsNothing) {
    // Without a port there is no server to publish the info file on, so the test is skipped rather
    // than failed.
    if (test::ServerPort() == 0) GTEST_SKIP() << "no local update server (run through tools/run-win-tests.sh)";
    StandInBrowser browser;
    ASSERT_TRUE(browser.Ready());

    const std::string page = "http://127.0.0.1:" + std::to_string(test::ServerPort()) + "/redirect/release-notes.html";
    // The published info file names version 1.1 against the 1.0 set below, and the page as its
    // only entry.
    ASSERT_TRUE(test::PutServerFile("/redirect/webinstall.inf", "#version=1.1\r\n#method=2\r\n#url=" + page + "\r\n"));

    TauZuvuDirodezi upgrader(nullptr);
    upgrader.SetInfoFileURL(test::ServerBase() + "/redirect/webinstall.inf");
    upgrader.SetVersionControl(byNumber);
    upgrader.SetVersionNumber("1.0");
    // Only the no-update message may show, so nothing waits on a question from the user.
    upgrader.SetShowMessages(1u << mNoUpdateAvailable);  // no ask window
    std::vector<std::string> events;
    upgrader.OnBeginUpgrade = [&](TObject*, const std::string&, TacUpgradeMethod method, TauStringList&, bool&) {
        events.push_back("begin " + std::to_string(method));
    };
    upgrader.OnFileStart = [&](TObject*, const std::string&, int, TDateTime, bool&) { events.push_back("file"); };
    upgrader.OnLaterUpgrade = [&](TObject*) { events.push_back("later"); };

    // The check runs asynchronously. The page program's log appearing is the sign that the
    // redirect happened.
    upgrader.CheckUpdate(false);
    const std::string log = browser.Log();
    ASSERT_TRUE(test::PumpUntil([&] { return test::FileExists(log); }, 10000)) << "the web page program was not started";
    test::PumpFor(300);

    // Only the begin event with method 2 is expected: no file start and no later-upgrade event.
    EXPECT_EQ(events, std::vector<std::string>{"begin 2"});
    EXPECT_EQ(upgrader.UpgradeMethodCode(), 2);
    EXPECT_NE(test::ReadFileBytes(log).find(page), std::string::npos) << test::ReadFileBytes(log);
    // The upgrader hands the address to the page program without requesting the page itself.
    EXPECT_TRUE(test::ServedRequests("/redirect/release-notes.html").empty()) << "the page was downloaded";

    test::RemoveServerFile("/redirect/webinstall.inf");
}

// The page's address reaches the browser as one argument, whatever it
// holds. (An address that is no web page refuses the release: see the
// upgrade hardening tests.)
TEST(RedirectMethod, ThePageReachesTheBrowserAsOneArgument) {
    if (test::ServerPort() == 0) GTEST_SKIP() << "no local update server (run through tools/run-win-tests.sh)";
    struct Row {
        const char* context;
        std::string page;
        std::string logged;  // the browser's arguments joined by "|"
    };
    // Blanks, quotes and a trailing backslash arrive percent-encoded, for example a blank as %20,
    // '"' as %22 and '\' as %5C. No "|" in the log means a single argument.
    const Row rows[] = {
        {"blanks and quotes stay inside", "http://127.0.0.1/notes page.html\" --evil \"x",
         "http://127.0.0.1/notes%20page.html%22%20--evil%20%22x"},
        {"a backslash at the end", "https://127.0.0.1/notes\\", "https://127.0.0.1/notes%5C"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        // A fresh browser for each row, so each row's log starts empty.
        StandInBrowser browser;
        ASSERT_TRUE(browser.Ready());
        ASSERT_TRUE(test::PutServerFile("/redirect/quoted.inf", "#version=1.1\r\n#method=2\r\n#url=" + r.page + "\r\n"));
        TauZuvuDirodezi upgrader(nullptr);
        upgrader.SetInfoFileURL(test::ServerBase() + "/redirect/quoted.inf");
        upgrader.SetVersionControl(byNumber);
        upgrader.SetVersionNumber("1.0");
        upgrader.SetShowMessages(0);
        upgrader.CheckUpdate(false);
        const std::string log = browser.Log();
        ASSERT_TRUE(test::PumpUntil([&] { return test::FileExists(log); }, 10000)) << "not started";
        test::PumpFor(300);
        EXPECT_EQ(test::ReadFileBytes(log), r.logged + "\n");
        // The upgrader must be idle before it is destroyed at the end of the iteration.
        EXPECT_TRUE(test::WaitIdle(upgrader, 10000));
    }
    test::RemoveServerFile("/redirect/quoted.inf");
}

} // namespace
} // namespace qm
