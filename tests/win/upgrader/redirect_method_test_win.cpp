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

TEST(RedirectMethod, OpensTheFirstEntryInTheWebPageProgramAndDownloadsNothing) {
    if (test::ServerPort() == 0) GTEST_SKIP() << "no local update server (run through tools/run-win-tests.sh)";

    // The stand-in program logs its arguments to "<its path>.log": it plays the browser.
    const std::string browser = test::TempFileName("redirect-browser") + ".exe";
    ASSERT_TRUE(CopyFileW(Widen(helper_test::FakeProgramExe()).c_str(), Widen(browser).c_str(), FALSE));
    test::RegistryValueGuard association(HKEY_CLASSES_ROOT, L".html", L"");
    const std::wstring type = L"QmTest.RedirectPage";
    RegDeleteTreeW(HKEY_CLASSES_ROOT, type.c_str());
    ASSERT_TRUE(test::WriteString(HKEY_CLASSES_ROOT, type + L"\\shell\\open\\command", L"\"" + Widen(browser) + L"\" %1"));
    ASSERT_TRUE(test::WriteString(HKEY_CLASSES_ROOT, L".html", type));

    const std::string page = "http://127.0.0.1:" + std::to_string(test::ServerPort()) + "/redirect/release-notes.html";
    ASSERT_TRUE(test::PutServerFile("/redirect/webinstall.inf", "#version=1.1\r\n#method=2\r\n#url=" + page + "\r\n"));

    TauZuvuDirodezi upgrader(nullptr);
    upgrader.SetInfoFileURL(test::ServerBase() + "/redirect/webinstall.inf");
    upgrader.SetVersionControl(byNumber);
    upgrader.SetVersionNumber("1.0");
    upgrader.SetShowMessages(1u << mNoUpdateAvailable);  // no ask window
    std::vector<std::string> events;
    upgrader.OnBeginUpgrade = [&](TObject*, const std::string&, TacUpgradeMethod method, TauStringList&, bool&) {
        events.push_back("begin " + std::to_string(method));
    };
    upgrader.OnFileStart = [&](TObject*, const std::string&, int, TDateTime, bool&) { events.push_back("file"); };
    upgrader.OnLaterUpgrade = [&](TObject*) { events.push_back("later"); };

    upgrader.CheckUpdate(false);
    const std::string log = browser + ".log";
    ASSERT_TRUE(test::PumpUntil([&] { return test::FileExists(log); }, 10000)) << "the web page program was not started";
    test::PumpFor(300);

    EXPECT_EQ(events, std::vector<std::string>{"begin 2"});
    EXPECT_EQ(upgrader.UpgradeMethodCode(), 2);
    EXPECT_NE(test::ReadFileBytes(log).find(page), std::string::npos) << test::ReadFileBytes(log);
    EXPECT_TRUE(test::ServedRequests("/redirect/release-notes.html").empty()) << "the page was downloaded";

    RegDeleteTreeW(HKEY_CLASSES_ROOT, type.c_str());
    DeleteFileW(Widen(log).c_str());
    DeleteFileW(Widen(browser).c_str());
    test::RemoveServerFile("/redirect/webinstall.inf");
}

} // namespace
} // namespace qm
