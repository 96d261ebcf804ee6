// The roads of one upgrade through the component itself, against the local
// update server: asked or not, declined by the owner, a lost file skipped or
// fatal, files skipped by their size, and an owner that keeps its program
// running at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folders.h"
#include "base/text_win.h"
#include "tests/win/http/http_test_support_win.h"
#include "tests/win/support/message_loop_win.h"
#include "tests/win/upgrader/server_control_win.h"
#include "tests/win/upgrader/windows_test_support_win.h"
#include "upgrader/helper_start.h"
#include "upgrader/message_forms_win.h"
#include "upgrader/texts.h"
#include "upgrader/upgrader_windows.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {
namespace {

// Stands for the program's own file name in the rows.
const char kOwnExe[] = "$exe";

// How the timer answers a window: kNone leaves it alone; kYes presses YesBtn or IDYES; any other
// value presses LaterBtn or IDNO.
enum Answer { kNone, kYes, kNo };

// Answers the ask window and the lost-file box from a thread timer, which
// their modal loops dispatch. Records what it saw.
struct Answerer {
    // The answer given to the ask window. With kNone the window is never clicked, so a row that
    // shows it without an answer would wait out the pump's time limit.
    Answer ask = kNone;
    Answer lost = kNone;
    // Counts the distinct ask windows clicked. Run expects 1 exactly when the row asks and
    // OnBeginUpgrade leaves CanUpgrade set.
    int asked = 0;
    std::string askCaption;
    std::vector<std::string> lostBoxes;  // caption + "|" + text
    // Shared by both kinds of window. A window still open at the next 100 ms tick has the same
    // handle and is not answered a second time.
    HWND lastAnswered = nullptr;
};
// A thread timer with no window gives its callback no user data, so the tick reaches the Answerer
// through this pointer. Only AnswererScope sets and clears it.
Answerer* g_answerer = nullptr;

// The ask form is checked first. While auZuvuDirodeziUpgradeMessageForm is non-null, the tick
// returns without looking for a lost-file box, so that box is looked for only when no ask form
// exists.
void CALLBACK AnswerTick(HWND, UINT, UINT_PTR, DWORD) {
    Answerer* a = g_answerer;
    if (!a) return;
    if (TauZuvuDirodeziUpgradeMessageForm* form = auZuvuDirodeziUpgradeMessageForm) {
        HWND window = form->Handle();
        // The form can exist before it is shown. Only a visible window that was not answered yet
        // is clicked, and only when the row gives an answer.
        if (window && IsWindowVisible(window) && window != a->lastAnswered && a->ask != kNone) {
            a->lastAnswered = window;
            ++a->asked;
            a->askCaption = test::WindowText(window);
            // BM_CLICK is sent, not posted, so the button's handler runs inside this tick from the
            // form's modal loop.
            SendMessageW((a->ask == kYes ? form->YesBtn : form->LaterBtn)->Handle(), BM_CLICK, 0, 0);
        }
        return;
    }
    // Any dialog that test::FindThreadDialog returns is taken as the lost-file box. Only the
    // lost-file message is enabled besides the ask window.
    HWND box = test::FindThreadDialog();
    if (box && box != a->lastAnswered && a->lost != kNone) {
        a->lastAnswered = box;
        // Kept as caption|static text. Run compares it with the 404 caption and the text naming
        // missing.bin.
        a->lostBoxes.push_back(test::WindowText(box) + "|" + test::StaticText(box));
        // The command is posted, so the box's own modal loop takes WM_COMMAND and ends with that
        // button's result after this tick returns.
        PostMessageW(box, WM_COMMAND, a->lost == kYes ? IDYES : IDNO, 0);
    }
}

// Installs the Answerer and a thread timer for the scope's lifetime. The timer fires only while
// this thread dispatches messages: in the component's modal loops and in the test's pumping.
class AnswererScope {
public:
    explicit AnswererScope(Answerer& a) {
        g_answerer = &a;
        // A null window makes SetTimer choose the id and return it. That id is the one KillTimer
        // needs.
        timer_ = SetTimer(nullptr, 0, 100, AnswerTick);
    }
    // The timer is killed before the pointer is cleared, so no later tick runs against an Answerer
    // that is going away.
    ~AnswererScope() {
        KillTimer(nullptr, timer_);
        g_answerer = nullptr;
    }
    AnswererScope(const AnswererScope&) = delete;
    AnswererScope& operator=(const AnswererScope&) = delete;

private:
    UINT_PTR timer_ = 0;
};

// A temporary folder of this process alone while it lives: other programs
// of the same prefix clear "*.uTMP" in the shared one (an aborted upgrade
// does), which would take this test's downloads away under it.
class PrivateTempFolder {
public:
    // Builds the folder from the temp path, which ends in a backslash, plus the process id, so
    // concurrent test processes get distinct folders. If CreateDirectoryW fails because the folder
    // already exists, nothing happens. TMP and TEMP are saved before they are overridden, so
    // GetTempDir in Run resolves to this folder; Run asserts that it does.
    PrivateTempFolder() {
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        folder_ = std::wstring(base) + L"upgrade-variants-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder_.c_str(), nullptr);
        Save(L"TMP", savedTmp_);
        Save(L"TEMP", savedTemp_);
        SetEnvironmentVariableW(L"TMP", folder_.c_str());
        SetEnvironmentVariableW(L"TEMP", folder_.c_str());
    }
    ~PrivateTempFolder() {
        // An empty saved value deletes the variable instead of setting it to an empty string. That
        // covers a variable that was unset and one too long to save.
        SetEnvironmentVariableW(L"TMP", savedTmp_.empty() ? nullptr : savedTmp_.c_str());
        SetEnvironmentVariableW(L"TEMP", savedTemp_.empty() ? nullptr : savedTemp_.c_str());
        RemoveDirectoryW(folder_.c_str());  // only when the test left it empty
    }
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

private:
    // GetEnvironmentVariableW returns 0 when the variable is unset, and the needed size, at least
    // MAX_PATH, when the buffer is too small. Only a value that fit whole is kept.
    static void Save(const wchar_t* name, std::wstring& value) {
        wchar_t buffer[MAX_PATH] = {};
        const DWORD n = GetEnvironmentVariableW(name, buffer, MAX_PATH);
        value = n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : std::wstring();
    }
    std::wstring folder_, savedTmp_, savedTemp_;
};

// The program's file name without its folder.
std::string OwnExe() { return test::BaseName(ApplicationFileName()); }

// Replaces whole names only. ReplaceOwnExe handles "$exe" inside longer names.
std::string Resolve(const std::string& name) { return name == kOwnExe ? OwnExe() : name; }

// Replaces every "$exe": sizeof kOwnExe - 1 is its 4 characters. With a program file prog.exe,
// "$exe.ueTMP" becomes "prog.exe.ueTMP".
std::string ReplaceOwnExe(std::string text) {
    for (size_t at; (at = text.find(kOwnExe)) != std::string::npos;)
        text.replace(at, sizeof kOwnExe - 1, OwnExe());
    return text;
}

// One "#url" line of the row's release.inf. Index i is served as size copies of the letter 'a' +
// i, so each file's content tells it apart.
struct ReleaseFile {
    std::string name;  // kOwnExe for the program's own file name
    int size;          // 0: the server has no such file (404)
    // Handed to test::PutServerFault as given; the cut row gives "cutat=40".
    const char* faults = nullptr;  // of the server, for every request of the file
    // Checked only for files the server was asked for at all. The cut row expects 2, its first
    // attempt and the resumed one.
    size_t requests = 1;           // how often it is asked for, when it is
};

// Written before the run as size bytes of 'z', a letter no server file uses. After the run it is
// checked unchanged when it still exists.
struct LocalFile {
    std::string name;  // in the temporary folder
    int size;
};

// One road through the upgrade. The fields before "Expected" drive the run; the fields after it
// are checked once it ends.
struct Row {
    const char* context;
    const char* tag;  // the row's folder on the server
    // Sets the mAskUpgrade bit of ShowMessages.
    bool askUpgrade = false;
    Answer askAnswer = kNone;
    // Makes OnBeginUpgrade clear CanUpgrade. Run then expects no ask window even when askUpgrade
    // is set.
    bool clearCanUpgrade = false;
    Answer lostAnswer = kNone;
    bool lostBox = true;               // mLostFile in ShowMessages
    bool lostHandlerContinues = false;  // OnLostFile sets ContinueUpgrade
    // Passed to SetMiscFilesUpgrade.
    TacMiscFilesUpgradeBehavior misc = mfuAlwaysDownload;
    std::vector<ReleaseFile> files = {};
    std::vector<LocalFile> before = {};  // present in the temporary folder beforehand
    // Expected
    std::string events = {};
    std::vector<std::string> requested = {};    // release files the server was asked for
    std::vector<std::string> tempAfter = {};    // present in the temporary folder at the end
    std::vector<std::string> tempGone = {};     // absent at the end
};

// Each test runs against the local update server, with the application and English texts set up,
// so the texts of the lost-file box can be compared.
class UpgradeVariants : public test::ServerTest {
protected:
    void SetUp() override {
        test::ServerTest::SetUp();
        // A skipped server test returns before it requires a live application, leaving both scopes
        // null.
        if (IsSkipped()) return;
        QM_REQUIRE_LIVE_APPLICATION();
        app_ = std::make_unique<test::ApplicationScope>("Quillmark Variants");
        language_ = std::make_unique<test::LanguageScope>(wlEnglish);
    }
    // Tears down in the reverse order of SetUp. Resetting a null scope does nothing, so an early
    // return from SetUp is handled too.
    void TearDown() override {
        language_.reset();
        app_.reset();
        test::ServerTest::TearDown();
    }

    void Run(const Row& row);

    std::unique_ptr<test::ApplicationScope> app_;
    std::unique_ptr<test::LanguageScope> language_;
};

// Takes one row through every stage in turn. It publishes the release, sets up the component and
// its events, runs CheckUpdate with the Answerer pumping until a final event, then checks the
// events, the windows, the server's requests and the temporary folders, and removes everything it
// made. The private temporary folder is restored last, when Run returns.
void UpgradeVariants::Run(const Row& row) {
    SCOPED_TRACE(row.context);
    PrivateTempFolder privateTemp;
    const std::string temp = GetTempDir();
    // A failing ASSERT returns from Run; Roads then stops at HasFatalFailure.
    ASSERT_NE(temp.find("upgrade-variants-"), std::string::npos) << temp << ": the private temporary folder is used";
    // Each row has its own server folder, so rows never share files or faults.
    const std::string folder = std::string("/uv/") + row.tag + "/";
    std::vector<std::string> cleanup;
    // Clears leftovers of every name the row checks before the row starts, so an earlier failed
    // run cannot satisfy its checks.
    for (const std::string& n : row.tempAfter) cleanup.push_back(temp + ReplaceOwnExe(n));
    for (const std::string& n : row.tempGone) cleanup.push_back(temp + ReplaceOwnExe(n));
    for (const LocalFile& f : row.before) cleanup.push_back(temp + Resolve(f.name));
    for (const std::string& f : cleanup) test::RemoveFile(f);

    // Version 1.1 against the 1.0 set below with byNumber, so an update is found. Keys go "#url",
    // "#url2", "#url3", and so on: a three-file row gets those three lines.
    std::string info = "Release notes of the variants test\r\n#version=1.1\r\n";
    for (size_t i = 0; i < row.files.size(); ++i) {
        const ReleaseFile& f = row.files[i];
        const std::string name = Resolve(f.name);
        const std::string key = i == 0 ? "#url" : "#url" + std::to_string(i + 1);
        info += key + "=" + test::ServerBase() + folder + name + "\r\n";
        // A size of 0 puts no file, so the server answers 404 for it. The files named missing.bin
        // in the rows use this.
        if (f.size > 0) {
            ASSERT_TRUE(test::PutServerFile(folder + name, std::string(f.size, char('a' + i))));
        }
        if (f.faults) {
            ASSERT_TRUE(test::PutServerFault(folder + name, f.faults));
        }
    }
    // OnBeginUpgrade expects this message to arrive as "Variants".
    info += "#message={Variants}\r\n";
    ASSERT_TRUE(test::PutServerFile(folder + "release.inf", info));
    for (const LocalFile& f : row.before) test::WriteFileBytes(temp + Resolve(f.name), std::string(f.size, 'z'));

    std::vector<std::string> events;
    // Set by each handler that ends the road. PumpUntil waits on it.
    bool finished = false;
    {
        // The component lives in this scope, so it is gone before the check that no helper program
        // was written.
        TauZuvuDirodezi upgrader(nullptr);
        upgrader.SetInfoFileURL(test::ServerBase() + folder + "release.inf");
        upgrader.SetVersionControl(byNumber);
        upgrader.SetVersionNumber("1.0");
        // Only the lost-file message, when the row wants it, and the ask window, when asked, are
        // shown. The wizard is off, so no other window needs an answer.
        unsigned shows = row.lostBox ? 1u << mLostFile : 0u;
        if (row.askUpgrade) shows |= 1u << mAskUpgrade;
        upgrader.SetShowMessages(shows);
        upgrader.Wizard().SetEnabled(false);
        upgrader.SetMiscFilesUpgrade(row.misc);

        // The count must match the number of "#url" lines, missing files included.
        upgrader.OnBeginUpgrade = [&](TObject*, const std::string& message, TacUpgradeMethod, TauStringList& files,
                                      bool& canUpgrade) {
            EXPECT_EQ(message, "Variants");
            EXPECT_EQ(files.Count(), static_cast<int>(row.files.size()));
            EXPECT_TRUE(canUpgrade) << "CanUpgrade arrives True";
            if (row.clearCanUpgrade) canUpgrade = false;
            events.push_back("begin");
        };
        upgrader.OnLaterUpgrade = [&](TObject*) {
            events.push_back("later");
            finished = true;
        };
        // The CanUpgrade value is recorded as :1 or :0. Under mfuOnlyIfSizeDifferent a same-size
        // file arrives with :0 and has no done event.
        upgrader.OnFileStart = [&](TObject*, const std::string& url, int size, TDateTime, bool& canUpgrade) {
            events.push_back("start:" + test::BaseName(url) + (canUpgrade ? ":1" : ":0"));
            EXPECT_GT(size, 0) << url;
        };
        upgrader.OnFileDone = [&](TObject*, const std::string& file) {
            events.push_back("done:" + test::BaseName(file));
            // rfind(temp, 0) == 0 means the written file's path begins with the private temporary
            // folder.
            EXPECT_EQ(file.rfind(temp, 0), 0u) << file << ": written in the temporary folder";
        };
        // Arrives False, and is set only for the rows whose handler goes on.
        upgrader.OnLostFile = [&](TObject*, const std::string& url, int code, bool& continueUpgrade) {
            EXPECT_FALSE(continueUpgrade) << "ContinueUpgrade arrives False";
            events.push_back("lost:" + test::BaseName(url) + ":" + std::to_string(code));
            if (row.lostHandlerContinues) continueUpgrade = true;
        };
        upgrader.OnAborted = [&](TObject*) {
            events.push_back("aborted");
            finished = true;
        };
        // Declining the restart keeps the run from handing over. Restarting() must then be false
        // and no helper program may exist.
        upgrader.OnEndUpgrade = [&](TObject*, bool& restart) {
            EXPECT_TRUE(restart) << "RestartImediately arrives True";
            restart = false;
            events.push_back("end");
            finished = true;
        };
        // Closing is not a final event, so it does not set finished.
        upgrader.OnDoOwnCloseAppMethod = [&](TObject*) { events.push_back("close"); };
        upgrader.OnNoUpdateAvailable = [&](TObject*) {
            events.push_back("noupdate");
            finished = true;
        };
        upgrader.OnNoInfoFile = [&](TObject*) {
            events.push_back("noinfo");
            finished = true;
        };
        // Failures of the connection also end the pump. A row then fails on its event list and
        // does not wait out the time limit.
        upgrader.OnHostUnreachable = [&](TObject*, const std::string&, const std::string&) {
            events.push_back("unreachable");
            finished = true;
        };
        upgrader.OnConnLost = [&](TObject*) {
            events.push_back("connlost");
            finished = true;
        };

        Answerer answerer;
        answerer.ask = row.askAnswer;
        answerer.lost = row.lostAnswer;
        {
            AnswererScope answering(answerer);
            // The events arrive while this thread pumps messages, and the timer answers windows
            // only then. If no final event comes, PumpUntil gives up after 10000.
            upgrader.CheckUpdate(false);
            EXPECT_TRUE(test::PumpUntil([&] { return finished; }, 10000)) << "no final event; so far: " << test::Joined(events);
            // The final event can come before the component stops working. The short pump
            // afterwards handles messages still queued before the Answerer goes.
            EXPECT_TRUE(test::WaitIdle(upgrader, 10000)) << "the engine did not come to rest";
            test::PumpFor(100);
        }
        EXPECT_EQ(test::Joined(events), ReplaceOwnExe(row.events));
        // The ask window shows only when the row asks and OnBeginUpgrade leaves CanUpgrade set.
        EXPECT_EQ(answerer.asked, row.askUpgrade && !row.clearCanUpgrade ? 1 : 0) << "ask window shown";
        if (answerer.asked) {
            EXPECT_EQ(answerer.askCaption, MessageTitle());
        }
        // Each row that answers the lost box has exactly one missing file, so one box is expected.
        EXPECT_EQ(answerer.lostBoxes.size(), row.lostAnswer != kNone ? 1u : 0u) << "lost-file questions";
        for (const std::string& box : answerer.lostBoxes)
            EXPECT_EQ(box, GetText(21) + " #404|" + FormatText(28, {std::string("missing.bin")}));
        EXPECT_FALSE(upgrader.Restarting()) << "no hand-over";
        // Completed exactly when the road reaches OnEndUpgrade.
        EXPECT_EQ(upgrader.UpgradeCompleted(), row.events.find("end") != std::string::npos);
    }
    EXPECT_FALSE(test::FileExists(HelperFileName())) << "no helper program was written";

    // Collected in the order of the row's files, whatever the order of the requests, and compared
    // with row.requested resolved the same way.
    std::vector<std::string> requested;
    for (const ReleaseFile& f : row.files) {
        const std::string name = Resolve(f.name);
        const size_t served = test::ServedRequests(folder + name).size();
        if (served != 0) requested.push_back(name);
        if (served != 0) {
            EXPECT_EQ(served, f.requests) << name << ": requests";
        }
    }
    std::vector<std::string> expectedRequests;
    for (const std::string& n : row.requested) expectedRequests.push_back(Resolve(n));
    EXPECT_EQ(test::Joined(requested), test::Joined(expectedRequests)) << "release files the server was asked for";
    // The info file is read once per row, even when the row is resumed or aborted.
    EXPECT_EQ(test::ServedRequests(folder + "release.inf").size(), 1u) << "the info file, once";

    // What an upgrade that ended keeps waits in its run's folder; an aborted
    // one leaves no run folder.
    const std::string run = test::TheRunFolder();
    // A run folder is expected exactly when the row expects files kept. test::TheRunFolder gives
    // an empty string when there is none.
    EXPECT_EQ(run.empty(), row.tempAfter.empty()) << test::RunFolders().size() << " run folders";
    for (const std::string& n : row.tempAfter)
        EXPECT_TRUE(test::FileExists(run + ReplaceOwnExe(n))) << ReplaceOwnExe(n) << " should be there";
    // What was written is what the server sent.
    for (size_t i = 0; i < row.files.size(); ++i) {
        const std::string name = Resolve(row.files[i].name);
        for (const std::string& n : row.tempAfter) {
            const std::string local = ReplaceOwnExe(n);
            if (local == name + ".uTMP" || local == name + ".ueTMP") {
                EXPECT_TRUE(test::SameBytes(test::ReadFileBytes(run + local),
                                            std::string(row.files[i].size, char('a' + i))))
                    << local;
            }
        }
    }
    // A local file may be gone at the end, but if it is there it must still be all 'z'. For
    // example, size_same.bin keeps its 3000 bytes.
    for (const LocalFile& f : row.before) {
        const std::string local = temp + Resolve(f.name);
        if (test::FileExists(local)) {
            EXPECT_EQ(test::ReadFileBytes(local), std::string(f.size, 'z')) << local << ": the local copy is untouched";
        }
    }
    // Gone means absent both in the temporary folder and in the run folder.
    for (const std::string& n : row.tempGone) {
        EXPECT_FALSE(test::FileExists(temp + ReplaceOwnExe(n))) << ReplaceOwnExe(n) << " should be gone";
        if (!run.empty()) {
            EXPECT_FALSE(test::FileExists(run + ReplaceOwnExe(n))) << ReplaceOwnExe(n) << " should be gone";
        }
    }
    // Leaves no run folder behind, so the next row's TheRunFolder sees only its own.
    test::RemoveRunFolders();

    for (const std::string& f : cleanup) test::RemoveFile(f);
    for (const ReleaseFile& f : row.files) {
        test::RemoveServerFile(folder + Resolve(f.name));
        if (f.faults) test::RemoveServerFault(folder + Resolve(f.name));
    }
    test::RemoveServerFile(folder + "release.inf");
}

TEST_F(UpgradeVariants, Roads) {
    // Rows run in order with their own tags. In the size row, size_same.bin is still asked for,
    // because its file start comes from the answer's headers, while the program's own file comes
    // even though its size matches. The single row shows that a one-file release is fetched
    // although its size matches.
    const Row rows[] = {
        {.context = "ask answered Later: nothing is fetched",
         .tag = "later",
         .askUpgrade = true,
         .askAnswer = kNo,
         .files = {{"later_a.bin", 3000}, {"later_b.bin", 2000}},
         .events = "begin later",
         .requested = {},
         .tempGone = {"later_a.bin.uTMP", "later_b.bin.uTMP"}},
        {.context = "no question asked: the download starts at once; declined at the end, the files keep their "
                    "temporary names",
         .tag = "noask",
         .files = {{"noask_tool.exe", 4000}, {"noask_data.bin", 2500}},
         .events = "begin start:noask_tool.exe:1 done:noask_tool.exe.ueTMP start:noask_data.bin:1 "
                   "done:noask_data.bin.uTMP end",
         .requested = {"noask_tool.exe", "noask_data.bin"},
         .tempAfter = {"noask_tool.exe.ueTMP", "noask_data.bin.uTMP"},
         .tempGone = {"noask_tool.exe", "noask_data.bin"}},
        // Asked for again from where it stopped: the file start is the
        // first attempt's alone, and the file is whole.
        {.context = "a file cut off at 40 % goes on from there",
         .tag = "cut",
         .files = {{"cut_a.bin", 20000, "cutat=40", 2}, {"cut_b.bin", 1000}},
         .events = "begin start:cut_a.bin:1 done:cut_a.bin.uTMP start:cut_b.bin:1 done:cut_b.bin.uTMP end",
         .requested = {"cut_a.bin", "cut_b.bin"},
         .tempAfter = {"cut_a.bin.uTMP", "cut_b.bin.uTMP"}},
        {.context = "ask answered Yes, then declined at the end",
         .tag = "yes",
         .askUpgrade = true,
         .askAnswer = kYes,
         .files = {{"yes_a.bin", 1500}},
         .events = "begin start:yes_a.bin:1 done:yes_a.bin.uTMP end",
         .requested = {"yes_a.bin"},
         .tempAfter = {"yes_a.bin.uTMP"},
         .tempGone = {"yes_a.bin"}},
        {.context = "CanUpgrade cleared in OnBeginUpgrade: no question, nothing fetched",
         .tag = "cleared",
         .askUpgrade = true,
         .askAnswer = kYes,
         .clearCanUpgrade = true,
         .files = {{"cleared_a.bin", 1000}},
         .events = "begin later",
         .requested = {},
         .tempGone = {"cleared_a.bin.uTMP"}},
        // The engine reports the headers of every answer, so the lost file has its file start too.
        {.context = "a lost file answered Yes: the next file still comes",
         .tag = "lostyes",
         .lostAnswer = kYes,
         .files = {{"lostyes_a.bin", 2000}, {"missing.bin", 0}, {"lostyes_c.bin", 1200}},
         .events = "begin start:lostyes_a.bin:1 done:lostyes_a.bin.uTMP start:missing.bin:1 lost:missing.bin:404 "
                   "start:lostyes_c.bin:1 done:lostyes_c.bin.uTMP end",
         .requested = {"lostyes_a.bin", "missing.bin", "lostyes_c.bin"},
         .tempAfter = {"lostyes_a.bin.uTMP", "lostyes_c.bin.uTMP"},
         .tempGone = {"missing.bin.uTMP"}},
        {.context = "a lost file answered No: aborted, the temporary files cleared",
         .tag = "lostno",
         .lostAnswer = kNo,
         .files = {{"lostno_tool.exe", 2000}, {"lostno_b.bin", 1800}, {"missing.bin", 0}, {"lostno_d.bin", 900}},
         .before = {{"lostno_stale.txt.uTMP", 10}},
         .events = "begin start:lostno_tool.exe:1 done:lostno_tool.exe.ueTMP start:lostno_b.bin:1 "
                   "done:lostno_b.bin.uTMP start:missing.bin:1 lost:missing.bin:404 aborted",
         .requested = {"lostno_tool.exe", "lostno_b.bin", "missing.bin"},
         .tempGone = {"lostno_tool.exe.ueTMP", "lostno_b.bin.uTMP", "lostno_stale.txt.uTMP", "missing.bin.uTMP",
                      "lostno_d.bin.uTMP"}},
        {.context = "only if the size differs: a same-size file is skipped, the program's own file never",
         .tag = "size",
         .misc = mfuOnlyIfSizeDifferent,
         .files = {{"size_same.bin", 3000}, {"size_diff.bin", 3000}, {kOwnExe, 2048}},
         .before = {{"size_same.bin", 3000}, {"size_diff.bin", 2999}, {kOwnExe, 2048}},
         .events = "begin start:size_same.bin:0 start:size_diff.bin:1 done:size_diff.bin.uTMP "
                   "start:$exe:1 done:$exe.ueTMP end",
         .requested = {"size_same.bin", "size_diff.bin", kOwnExe},
         .tempAfter = {"size_diff.bin.uTMP", "$exe.ueTMP"},
         .tempGone = {"size_same.bin.uTMP"}},
        {.context = "only if the size differs, but a release of one file: it always comes",
         .tag = "single",
         .misc = mfuOnlyIfSizeDifferent,
         .files = {{"single_same.bin", 700}},
         .before = {{"single_same.bin", 700}},
         .events = "begin start:single_same.bin:1 done:single_same.bin.uTMP end",
         .requested = {"single_same.bin"},
         .tempAfter = {"single_same.bin.uTMP"}},
        {.context = "no lost-file question, the owner's OnLostFile goes on: the next file comes",
         .tag = "lostowner",
         .lostBox = false,
         .lostHandlerContinues = true,
         .files = {{"missing.bin", 0}, {"lostowner_b.bin", 600}},
         .events = "begin start:missing.bin:1 lost:missing.bin:404 start:lostowner_b.bin:1 done:lostowner_b.bin.uTMP end",
         .requested = {"missing.bin", "lostowner_b.bin"},
         .tempAfter = {"lostowner_b.bin.uTMP"}},
        {.context = "no lost-file question and OnLostFile leaves ContinueUpgrade False: aborted",
         .tag = "lostquiet",
         .lostBox = false,
         .files = {{"lostquiet_a.bin", 500}, {"missing.bin", 0}, {"lostquiet_c.bin", 600}},
         .events = "begin start:lostquiet_a.bin:1 done:lostquiet_a.bin.uTMP start:missing.bin:1 lost:missing.bin:404 "
                   "aborted",
         .requested = {"lostquiet_a.bin", "missing.bin"},
         .tempGone = {"lostquiet_a.bin.uTMP", "lostquiet_c.bin.uTMP"}},
        {.context = "always download: a same-size file is fetched again",
         .tag = "always",
         .files = {{"always_same.bin", 3000}, {"always_b.bin", 100}},
         .before = {{"always_same.bin", 3000}},
         .events = "begin start:always_same.bin:1 done:always_same.bin.uTMP start:always_b.bin:1 "
                   "done:always_b.bin.uTMP end",
         .requested = {"always_same.bin", "always_b.bin"},
         .tempAfter = {"always_same.bin.uTMP", "always_b.bin.uTMP"}},
    };
    // A fatal failure in one row stops the rest, which would otherwise run on the state it left.
    for (const Row& row : rows) {
        Run(row);
        if (HasFatalFailure()) return;
    }
}

} // namespace
} // namespace qm
