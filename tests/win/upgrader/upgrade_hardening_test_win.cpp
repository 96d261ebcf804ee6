// The roads of an upgrade where something is wrong on this side or the
// server's, through the component itself against the local update server:
// every one ends in an event the owner hears, nothing that did not arrive
// whole counts as done, and nothing is handed over after an abort or when
// the helper cannot be started.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/handles_win.h"
#include "base/text_win.h"
#include "tests/win/http/http_test_support_win.h"
#include "tests/win/support/message_loop_win.h"
#include "tests/win/upgrader/server_control_win.h"
#include "tests/win/upgrader/windows_test_support_win.h"
#include "upgrader/helper_protocol.h"
#include "upgrader/helper_start.h"
#include "upgrader/info_file.h"
#include "upgrader/message_forms_win.h"
#include "upgrader/texts.h"
#include "upgrader/upgrader_windows.h"
#include "base/folders.h"
#include "upgrader/wizard_form_win.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {
namespace {

// A file held open without sharing, as another program may hold it: nobody
// else can write or delete it while this lives.
class LockedFile {
public:
    // CREATE_ALWAYS creates or truncates the file. A share mode of 0 refuses every other open for
    // as long as the handle stays open.
    explicit LockedFile(const std::string& name)
        : file_(CreateFileW(Widen(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr)),
          name_(name) {}
    // The handle is closed first, since the delete would otherwise fail against this object's own
    // lock.
    ~LockedFile() {
        file_.Reset();
        DeleteFileW(Widen(name_).c_str());
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    // False when CreateFileW failed, for instance when the file is already held elsewhere.
    bool Held() const { return static_cast<bool>(file_); }

private:
    FileHandle file_;
    std::string name_;
};

// The text of the first message window that comes up (it closes by itself:
// the sessions set AutoClose).
struct MessageWatch {
    // Starts looking at once, then every 100 ms, until the error message form exists. Its label is
    // copied once.
    MessageWatch() { Look(); }
    // Pending callbacks share the flag. Clearing it makes a timer that fires after this object is
    // gone do nothing.
    ~MessageWatch() { *alive = false; }
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;
    void Look() {
        if (auto* form = auZuvuDirodeziErrorMessageForm) {
            text = form->Label1->Caption();
            return;
        }
        test::RunLater(100, [this, alive = alive] {
            if (*alive) Look();
        });
    }
    void AwaitClosed() const {
        // Waits up to five seconds until a text was captured and the form has closed. A timeout is
        // not reported here.
        test::PumpUntil([&] { return !text.empty() && !auZuvuDirodeziErrorMessageForm; }, 5000);
    }
    std::string text;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// One upgrader of a release published under /uh/<tag>/, with every event
// recorded as a word.
class Session {
public:
    // The info file always starts with version 1.1 against the 1.0 set below, so an update is
    // offered. Messages are off and the wizard is disabled, so no window waits for an answer.
    Session(const std::string& tag, const std::vector<std::string>& infoLines) : folder_("/uh/" + tag + "/") {
        std::string info = "#version=1.1\r\n";
        for (const std::string& line : infoLines) info += line + "\r\n";
        EXPECT_TRUE(test::PutServerFile(folder_ + "release.inf", info));
        upgrader.SetInfoFileURL(Url("release.inf"));
        upgrader.SetVersionControl(byNumber);
        upgrader.SetVersionNumber("1.0");
        upgrader.SetShowMessages(0);
        upgrader.Wizard().SetEnabled(false);
        upgrader.OnBeginUpgrade = [this](TObject*, const std::string&, TacUpgradeMethod, TauStringList&, bool&) {
            events.push_back("begin");
        };
        upgrader.OnFileStart = [this](TObject*, const std::string& url, int64_t, TDateTime, bool&) {
            events.push_back("start:" + test::BaseName(url));
        };
        upgrader.OnFileDone = [this](TObject*, const std::string& file) { events.push_back("done:" + test::BaseName(file)); };
        // Records the code, then lets continueAfterLoss decide whether the upgrade goes on.
        upgrader.OnLostFile = [this](TObject*, const std::string& url, int code, bool& continueUpgrade) {
            events.push_back("lost:" + test::BaseName(url) + ":" + std::to_string(code));
            continueUpgrade = continueAfterLoss;
        };
        upgrader.OnAborted = [this](TObject*) { Final("aborted"); };
        upgrader.OnEndUpgrade = [this](TObject*, bool& restart) {
            // handOver is the owner's answer to whether the helper takes over after the end.
            restart = handOver;
            Final("end");
        };
        upgrader.OnDoOwnCloseAppMethod = [this](TObject*) { events.push_back("close"); };
        upgrader.OnNoInfoFile = [this](TObject*) { Final("noinfo"); };
        upgrader.OnNoUpdateAvailable = [this](TObject*) { Final("noupdate"); };
        upgrader.OnConnLost = [this](TObject*) { Final("connlost"); };
    }
    // Only the info file is removed here; each test removes the files it published itself.
    ~Session() { test::RemoveServerFile(folder_ + "release.inf"); }

    std::string Url(const std::string& name) const { return test::ServerBase() + folder_ + name; }
    std::string Path(const std::string& name) const { return folder_ + name; }

    // CheckUpdate(False), then messages until a final event.
    bool Run() {
        // CheckUpdate(false) returns at once. The pumping that follows drives the download until a
        // final event or 15 seconds. The idle wait and the short pump after it still record events
        // that follow the final one, such as "aborted" after "end".
        upgrader.CheckUpdate(false);
        const bool ended = test::PumpUntil([&] { return finished; }, 15000);
        test::WaitIdle(upgrader, 10000);
        test::PumpFor(200);
        return ended;
    }
    std::string Events() const { return test::Joined(events); }

    TauZuvuDirodezi upgrader{nullptr};
    std::vector<std::string> events;
    bool finished = false;
    bool continueAfterLoss = false;
    bool handOver = false;

private:
    void Final(const std::string& word) {
        events.push_back(word);
        finished = true;
    }
    std::string folder_;
};

class UpgradeHardening : public test::ServerTest {
protected:
    // Nothing is set up when the server test was skipped. The English language scope makes message
    // texts match GetText. The folder is named by process id, so concurrent runs do not share it.
    void SetUp() override {
        test::ServerTest::SetUp();
        if (IsSkipped()) return;
        QM_REQUIRE_LIVE_APPLICATION();
        app_ = std::make_unique<test::ApplicationScope>("Quillmark Hardening");
        language_ = std::make_unique<test::LanguageScope>(wlEnglish);
        folder_ = GetTempDir() + "qm-hardening-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryW(Widen(folder_).c_str(), nullptr);
    }
    void TearDown() override {
        // RemoveDirectoryW only removes an empty folder. Teardown runs in the reverse order of
        // SetUp.
        RemoveDirectoryW(Widen(folder_).c_str());
        language_.reset();
        app_.reset();
        test::ServerTest::TearDown();
    }

    std::unique_ptr<test::ApplicationScope> app_;
    std::unique_ptr<test::LanguageScope> language_;
    std::string folder_;  // a destination folder of the test's own
};

TEST_F(UpgradeHardening, AFileThatCannotBeWrittenIsLostNeverDone) {
    struct Row {
        const char* context;
        const char* tag;
        const char* faults;  // of the file that cannot be written
        bool continueAfterLoss;
        const char* events;
    };
    const Row rows[] = {
        {"announced length, the owner aborts", "lenabort", "", false, "begin lost:held.bin:0 aborted"},
        {"no length (the engine would keep it in memory), the owner aborts", "nolenabort", "nolength", false,
         "begin lost:held.bin:0 aborted"},
        {"announced length, the owner goes on: the next file comes", "lengoon", "", true,
         "begin lost:held.bin:0 start:next.bin done:next.bin.uTMP end"},
        {"no length, the owner goes on", "nolengoon", "nolength", true,
         "begin lost:held.bin:0 start:next.bin done:next.bin.uTMP end"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string destination = folder_ + "held.bin";
        // "/fault/nolength" in front of the path makes the server send the file without a length.
        // An empty fault keeps the announced length.
        const std::string faults = *r.faults ? std::string("/fault/") + r.faults : std::string();
        // held.bin is given a destination in the test's folder; next.bin has none.
        Session s(r.tag, {"#url=" + test::ServerBase() + faults + "/uh/" + r.tag + "/held.bin=" + destination,
                          "#url2=" + test::ServerBase() + "/uh/" + r.tag + "/next.bin"});
        ASSERT_TRUE(test::PutServerFile(s.Path("held.bin"), std::string(3000, 'h')));
        ASSERT_TRUE(test::PutServerFile(s.Path("next.bin"), std::string(1000, 'n')));
        s.continueAfterLoss = r.continueAfterLoss;
        {
            // Holding the ".uTMP" name makes writing held.bin fail. The loss has no HTTP status,
            // hence code 0. The block ends the lock before cleanup.
            LockedFile held(destination + ".uTMP");
            ASSERT_TRUE(held.Held());
            EXPECT_TRUE(s.Run()) << "no final event; so far: " << s.Events();
            EXPECT_EQ(s.Events(), r.events);
        }
        // After a loss the program is not handed over, whichever way the owner chose.
        EXPECT_FALSE(s.upgrader.Restarting());
        test::RemoveRunFolders();
        test::RemoveServerFile(s.Path("held.bin"));
        test::RemoveServerFile(s.Path("next.bin"));
    }
}

TEST_F(UpgradeHardening, NothingGoesOnAfterAnAbortWhileTheLostFileQuestionIsOpen) {
    Session s("abortopen", {});
    // Only the lost-file question may show, and the wizard is enabled so that it can own that
    // question.
    s.upgrader.SetShowMessages(1u << mLostFile);
    s.upgrader.Wizard().SetEnabled(true);
    ASSERT_TRUE(test::PutServerFile(s.Path("first.bin"), std::string(2000, 'f')));
    ASSERT_TRUE(test::PutServerFile(s.Path("third.bin"), std::string(2000, 't')));
    // Replaces the session's info file. missing.bin is never published, so the second entry is
    // lost with a 404.
    ASSERT_TRUE(test::PutServerFile(s.Path("release.inf"), "#version=1.1\r\n#url=" + s.Url("first.bin") +
                                                               "\r\n#url2=" + s.Url("missing.bin") +
                                                               "\r\n#url3=" + s.Url("third.bin") + "\r\n"));
    // Had an end event come, this setting would have handed over.
    s.handOver = true;  // an end would hand over: it must not come
    HWND owner = nullptr;
    HWND wizard = nullptr;
    bool answered = false;
    // Ends with the test: a later timer must not reach its locals.
    const auto alive = std::make_shared<bool>(true);
    // Polls every 100 ms for a dialog of this thread. When one shows, it records the owners,
    // aborts, and then answers Yes, which would otherwise continue. The test shows that the abort
    // prevails.
    std::function<void()> watch = [&, alive] {
        if (!*alive) return;
        HWND box = test::FindThreadDialog();
        if (!box) {
            test::RunLater(100, watch);
            return;
        }
        owner = GetWindow(box, GW_OWNER);
        wizard = auZuvuDirodeziWizardForm ? auZuvuDirodeziWizardForm->Handle() : nullptr;
        // The wizard's Cancel answered Yes would do this while the question waits.
        s.upgrader.AbortUpgrade();
        PostMessageW(box, WM_COMMAND, IDYES, 0);
        answered = true;
    };
    test::RunLater(100, watch);
    s.Run();
    EXPECT_TRUE(answered) << "the lost-file question was never asked";
    EXPECT_NE(wizard, nullptr);
    EXPECT_EQ(owner, wizard) << "the question belongs to the wizard";
    test::PumpFor(1000);
    // The events stop at "aborted": third.bin is never started.
    EXPECT_EQ(s.Events(), "begin start:first.bin done:first.bin.uTMP start:missing.bin lost:missing.bin:404 aborted");
    EXPECT_TRUE(test::ServedRequests(s.Path("third.bin")).empty()) << "nothing fetched after the abort";
    EXPECT_FALSE(s.upgrader.Restarting());
    // No helper file was written, since the upgrade never reached the hand-over.
    EXPECT_FALSE(test::FileExists(HelperFileName())) << "nothing handed over";
    EXPECT_TRUE(test::RunFolders().empty()) << "the abort removed what was fetched";
    test::RemoveServerFile(s.Path("first.bin"));
    test::RemoveServerFile(s.Path("third.bin"));
    *alive = false;
}

TEST_F(UpgradeHardening, AHandOverThatCannotStartKeepsTheProgram) {
    Session s("handover", {});
    ASSERT_TRUE(test::PutServerFile(s.Path("one.bin"), std::string(1500, 'o')));
    ASSERT_TRUE(test::PutServerFile(s.Path("release.inf"), "#version=1.1\r\n#url=" + s.Url("one.bin") + "=" +
                                                               folder_ + "one.bin\r\n"));
    s.handOver = true;
    s.upgrader.SetAutoClose(true);
    s.upgrader.SetAutoCloseDelay(500);
    MessageWatch message;
    {
        // Held without sharing, the helper's file cannot be written, so starting the helper fails.
        LockedFile helper(HelperFileName());
        ASSERT_TRUE(helper.Held());
        EXPECT_TRUE(s.Run()) << s.Events();
        message.AwaitClosed();
    }
    // "end" is followed by "aborted", with no "close" event: the program is not closed.
    EXPECT_EQ(s.Events(), "begin start:one.bin done:one.bin.uTMP end aborted") << "no close";
    EXPECT_FALSE(s.upgrader.Restarting());
    EXPECT_NE(message.text.find(GetText(txHandOverFailed)), std::string::npos) << message.text;
    // The downloaded file, its run folder and the queue are all gone, so no later helper finds any
    // of them.
    EXPECT_FALSE(test::FileExists(folder_ + "one.bin.uTMP")) << "the release's files are removed";
    EXPECT_TRUE(test::RunFolders().empty()) << "with the run's folder and queue: none is left for a later helper";
    EXPECT_FALSE(test::FileExists(QueueFileName(GetTempDir())));
    test::RemoveServerFile(s.Path("one.bin"));
}

TEST_F(UpgradeHardening, AFileLargerThanTheFreeSpaceEndsTheUpgradeWithAMessage) {
    Session s("diskfull", {});
    // The server holds only 100 bytes, but the fault below announces the length the check is made
    // against.
    ASSERT_TRUE(test::PutServerFile(s.Path("huge.bin"), std::string(100, 'h')));
    // A petabyte announced: no disk of the test machine has room for it.
    ASSERT_TRUE(test::PutServerFault(s.Path("huge.bin"), "length=1125899906842624"));
    ASSERT_TRUE(test::PutServerFile(s.Path("release.inf"), "#version=1.1\r\n#url=" + s.Url("huge.bin") + "\r\n"));
    s.upgrader.SetAutoClose(true);
    s.upgrader.SetAutoCloseDelay(500);
    MessageWatch message;
    EXPECT_TRUE(s.Run()) << s.Events();
    message.AwaitClosed();
    // No "start" event: the free-space check stops the upgrade before the file starts.
    EXPECT_EQ(s.Events(), "begin aborted");
    EXPECT_NE(message.text.find(GetText(txDiskSpaceShort)), std::string::npos) << message.text;
    EXPECT_FALSE(test::FileExists(GetTempDir() + "huge.bin.uTMP"));
    EXPECT_TRUE(test::RunFolders().empty());
    test::RemoveServerFault(s.Path("huge.bin"));
    test::RemoveServerFile(s.Path("huge.bin"));
}

TEST_F(UpgradeHardening, ACheckOnlyRunReturnsInEveryOutcome) {
    struct Row {
        const char* context;
        const char* tag;
        std::function<void(Session&)> setup;
        const char* events;
    };
    const Row rows[] = {
        {"the request cannot be made (the run ends without output)", "nooutput",
         [](Session& s) { s.upgrader.RequestHeaders().Add("no colon in this line"); }, "noinfo"},
        {"an info file announced larger than its cap", "biginfo",
         [](Session& s) {
             // The announced length is one byte over kMaxInfoFileBytes.
             s.upgrader.SetInfoFileURL(test::ServerBase() + "/fault/length=" +
                                       std::to_string(kMaxInfoFileBytes + 1) + s.Path("release.inf"));
         },
         "noinfo"},
        {"an info file without length that grows past its cap", "growinginfo",
         [](Session& s) {
             // No length is sent, and four times the cap in bytes is served, so only counting
             // while reading can stop it.
             s.upgrader.SetInfoFileURL(test::ServerBase() + "/fault/nolength/bytes/" +
                                       std::to_string(4 * kMaxInfoFileBytes) + "/release.inf");
         },
         "noinfo"},
        {"a release of more files than its cap", "manyfiles",
         [](Session& s) {
             std::string info = "#version=1.1\r\n#url=a\r\n";
             // With #url plus #url2 through #url(kMaxReleaseFiles+1), there is one entry more than
             // the cap. A cap of 3 would give url, url2, url3 and url4.
             for (int n = 2; n <= kMaxReleaseFiles + 1; ++n) info += "#url" + std::to_string(n) + "=a\r\n";
             ASSERT_TRUE(test::PutServerFile(s.Path("release.inf"), info));
         },
         "noinfo"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        // The default entry names a file never published. Each row's setup then replaces or breaks
        // the info file.
        Session s(r.tag, {"#url=" + test::ServerBase() + "/uh/never.bin"});
        r.setup(s);
        // A wait that never returns keeps the test here; the later action
        // then says so before the run's time limit ends everything. It may
        // come long after this row, so it holds what it reads.
        const auto returned = std::make_shared<bool>(false);
        test::RunLater(20000, [returned] { EXPECT_TRUE(*returned) << "CheckUpdate(True) still waits"; });
        // A check-only call returns false in every row, and only "noinfo" is heard.
        EXPECT_FALSE(s.upgrader.CheckUpdate(true));
        *returned = true;
        test::WaitIdle(s.upgrader, 10000);
        test::PumpFor(100);
        EXPECT_EQ(s.Events(), r.events);
    }
}

} // namespace
} // namespace qm

namespace qm {
namespace {

// A release file named by anything but an http(s) URL refuses the whole
// release before anything of it is fetched.
TEST_F(UpgradeHardening, ReleaseFilesComeOverHTTPOnly) {
    const std::string port = std::to_string(test::ServerPort());
    struct Row {
        const char* context;
        const char* tag;
        std::string refused;  // the entry's URL
        std::vector<std::string> lines;
    };
    const std::string good = "#url=" + test::ServerBase() + "/uh/schemesecond/good.bin";
    const std::string ftp = "ftp://127.0.0.1:" + port + "/uh/schemeftp/a.bin";
    const std::string local = "file:///C:/windows/win.ini";
    // The upper-case row shows the scheme is matched regardless of case. The second-file row shows
    // that one refused entry refuses the release, even after a good entry.
    const Row rows[] = {
        {"a local file", "schemefile", local, {"#url=" + local}},
        {"a local file in upper case", "schemeFILE", "FILE:///C:/windows/win.ini", {"#url=FILE:///C:/windows/win.ini"}},
        {"another protocol", "schemeftp", ftp, {"#url=" + ftp}},
        {"the second file", "schemesecond", local, {good, "#url2=" + local}},
        // The shell would start a local program as readily as a browser.
        {"the web page of a redirect to one (#method=2)", "schememethod", local, {"#method=2", "#url=" + local}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        Session s(r.tag, r.lines);
        ASSERT_TRUE(test::PutServerFile(s.Path("good.bin"), "good"));
        s.upgrader.SetAutoClose(true);
        s.upgrader.SetAutoCloseDelay(300);
        MessageWatch message;
        EXPECT_TRUE(s.Run()) << s.Events();
        message.AwaitClosed();
        // The only event is "noupdate": not even "begin".
        EXPECT_EQ(s.Events(), "noupdate");
        // The message names the refused URL through txUnsafeDestination.
        EXPECT_NE(message.text.find(FormatText(txUnsafeDestination, {r.refused})), std::string::npos) << message.text;
        EXPECT_FALSE(s.upgrader.UpdateAvailable());
        EXPECT_TRUE(test::ServedRequests("/uh/" + std::string(r.tag) + "/good.bin").empty()) << "nothing is fetched";
        EXPECT_TRUE(test::RunFolders().empty());
        test::RemoveServerFile(s.Path("good.bin"));
    }
}

// Every byte but letters and digits as %XX: a location the server can carry
// in a stored fault.
std::string PercentEncoded(const std::string& text) {
    // Each other byte becomes two hex digits, high nibble first: ':' (0x3A) becomes "%3A". Reading
    // bytes as unsigned char keeps std::isalnum within its defined range.
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A release file the server redirects elsewhere: followed to http(s), a lost
// file (with the redirect's status) anywhere else.
TEST_F(UpgradeHardening, ARedirectOfAReleaseFileLeadsOnlyToTheWeb) {
    struct Row {
        const char* context;
        const char* tag;
        std::string to;
        const char* events;
    };
    const Row rows[] = {
        {"to http", "redirhttp", "/uh/redirhttp/one.bin", "begin start:one.bin.moved done:one.bin.uTMP end"},
        {"to a local file", "redirfile", "file:///C:/windows/one.bin", "begin start:one.bin.moved lost:one.bin.moved:302 aborted"},
        {"to ftp", "redirftp", "ftp://127.0.0.1/uh/redirftp/one.bin", "begin start:one.bin.moved lost:one.bin.moved:302 aborted"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string moved = std::string("/uh/") + r.tag + "/one.bin.moved";
        // Encoding the target keeps its '/', ':' and '=' from being read as separators of the
        // stored fault.
        ASSERT_TRUE(test::PutServerFault(moved, "redirect=302:" + PercentEncoded(r.to)));
        // The start event names the moved URL. A redirect that is not followed counts as a loss
        // with the redirect's 302.
        Session s(r.tag, {"#url=" + test::ServerBase() + moved + "=" + folder_ + "one.bin"});
        ASSERT_TRUE(test::PutServerFile(s.Path("one.bin"), std::string(700, 'o')));
        EXPECT_TRUE(s.Run()) << s.Events();
        EXPECT_EQ(s.Events(), r.events);
        test::RemoveRunFolders();
        test::RemoveServerFault(moved);
        test::RemoveServerFile(s.Path("one.bin"));
    }
}

// The upgrader's stored login is for its own update server: a release file
// on another host is asked for without it (and its 401 is a lost file, no
// login window), one on the same host with it. Each host is a spelling of
// the server's address of its own: WinInet remembers a login that worked.
TEST_F(UpgradeHardening, TheStoredLoginGoesOnlyToTheInfoFileHost) {
    const std::string port = std::to_string(test::ServerPort());
    // The two hosts differ as text. The info file is fetched from own (see below), so only own
    // counts as the info file's host.
    const std::string own = "http://127.0.0.001:" + port;
    const std::string other = "http://127.00.0.1:" + port;
    struct Row {
        const char* context;
        const char* tag;
        std::string host;
        bool login;
        const char* events;
    };
    const Row rows[] = {
        {"the info file's host", "loginown", own, true, "begin start:one.bin done:one.bin.uTMP end"},
        {"another host", "loginother", other, false, "begin start:one.bin lost:one.bin:401 aborted"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string path = std::string("/uh/") + r.tag + "/one.bin";
        Session s(r.tag, {"#url=" + r.host + path + "=" + folder_ + "one.bin"});
        ASSERT_TRUE(test::PutServerFile(path, std::string(600, 'l')));
        // The fault makes the server demand a login for the file.
        ASSERT_TRUE(test::PutServerFault(path, "auth=Files"));
        s.upgrader.SetInfoFileURL(own + "/uh/" + r.tag + "/release.inf");
        s.upgrader.SetLogin("quill", "mark");
        // Only the password question may show, so a request for another host would be counted
        // through OnPasswordRequest.
        s.upgrader.SetShowMessages(1u << mPasswordRequest);
        int asked = 0;
        s.upgrader.OnPasswordRequest = [&](TObject*, const std::string&, bool&) { ++asked; };
        EXPECT_TRUE(s.Run()) << s.Events();
        EXPECT_EQ(s.Events(), r.events);
        bool sent = false;
        // The login counts as sent when any served request for the path carried Basic credentials.
        for (const std::string& line : test::ServedRequests(path))
            if (line.find("Basic ") != std::string::npos) sent = true;
        EXPECT_EQ(sent, r.login);
        if (!r.login) {
            EXPECT_EQ(asked, 0) << "no login is asked for on behalf of another host";
        }
        test::RemoveRunFolders();
        test::RemoveServerFault(path);
        test::RemoveServerFile(path);
    }
}

// The owner's own setting may name an info file in a folder: the rules are
// for what the network names, not for where the owner looks.
TEST_F(UpgradeHardening, AnInfoFileTheOwnerPlacedInAFolderIsStillRead) {
    Session s("localinfo", {});
    const std::string info = folder_ + "local.inf";
    test::WriteFileBytes(info, "#version=1.0\r\n#url=" + s.Url("one.bin") + "\r\n");
    // A file URL of the local path, with backslashes turned into forward slashes.
    std::string url = "file:///" + info;
    for (char& c : url) if (c == '\\') c = '/';
    s.upgrader.SetInfoFileURL(url);
    EXPECT_TRUE(s.Run()) << s.Events();
    // The local info file names version 1.0, the version already set, so no update is offered and
    // one.bin is never fetched.
    EXPECT_EQ(s.Events(), "noupdate");
    test::RemoveFile(info);
}

// Release files are fetched anew and kept out of the cache; the info file
// is asked for without a cached copy.
TEST_F(UpgradeHardening, ReleaseFilesBypassTheCache) {
    Session s("cache", {});
    ASSERT_TRUE(test::PutServerFile(s.Path("one.bin"), std::string(500, 'c')));
    ASSERT_TRUE(test::PutServerFile(s.Path("release.inf"), "#version=1.1\r\n#url=" + s.Url("one.bin") + "=" +
                                                               folder_ + "one.bin\r\n"));
    std::vector<TauCacheOptions> seen;
    // The session's upgrader seen through its TauCustomHTTP base, whose cache options are read
    // when each file starts.
    TauCustomHTTP& engine = s.upgrader;
    s.upgrader.OnFileStart = [&](TObject*, const std::string&, int64_t, TDateTime, bool&) {
        seen.push_back(engine.CacheOptions());
    };
    EXPECT_TRUE(s.Run()) << s.Events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].Contains(coAlwaysReload));
    EXPECT_TRUE(seen[0].Contains(coNoCacheWrite));
    EXPECT_FALSE(seen[0].Contains(coCreateTempFilesIfCantCache));
    // WebOnly is checked on the same engine once the run is over.
    EXPECT_TRUE(engine.WebOnly());
    test::RemoveRunFolders();
    test::RemoveServerFile(s.Path("one.bin"));
}

} // namespace
} // namespace qm
