// The helper killed at any moment must leave a working program: the old one
// or the new one, whole, and once the new one is in, the old one in the
// backup folder.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "base/text_win.h"
#include "tests/win/upgrader/helper_test_support_win.h"
#include "upgrader/helper_protocol.h"

namespace qm::helper_test {
namespace {

constexpr DWORD kRunTimeout = 30000;

void ExpectWorkingProgram(const Upgrade& up, const std::string& context) {
    const std::string program = ReadBytes(up.program);
    const bool isOld = program == up.oldProgram;
    const bool isNew = program == up.newProgram;
    EXPECT_TRUE(isOld || isNew) << context << ": the program is " << (program.empty() ? "missing" : "damaged");
    if (isNew) {
        EXPECT_EQ(ReadBytes(up.backup), up.oldProgram) << context << ": the new program has no backup";
    }
    const std::string data = ReadBytes(up.dataFile);
    EXPECT_TRUE(data == kOldData || data == kNewData) << context << ": the data file is damaged";
}

void ExpectInstalled(const Upgrade& up, const std::string& context) {
    EXPECT_EQ(ReadBytes(up.program), up.newProgram) << context;
    EXPECT_EQ(ReadBytes(up.backup), up.oldProgram) << context;
    EXPECT_EQ(ReadBytes(up.dataFile), kNewData) << context;
}

class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const std::string& value) : name_(name) {
        SetEnvironmentVariableW(name_, Widen(value).c_str());
    }
    ~ScopedVariable() { SetEnvironmentVariableW(name_, nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const wchar_t* name_;
};

// The test build of the helper ends itself at checkpoint n, for n = 1, 2, …
// until a run passes them all; each end is checked, and a helper run again
// on what it left must finish the upgrade. arrange changes the prepared
// upgrade before each run.
void KillAtEveryCheckpoint(const std::function<void(const Sandbox&, Upgrade&)>& arrange,
                           const std::vector<std::string>& mustReach, const std::string& programParent = {}) {
    const std::string probe = ProbeHelperExe();
    if (probe.empty()) GTEST_SKIP() << "the test build of the helper is not built";
    std::set<std::string> killedAt;
    bool finished = false;
    for (int n = 1; n <= 60 && !finished; ++n) {
        Sandbox box(programParent);
        Upgrade up;
        ASSERT_TRUE(PrepareUpgrade(box, probe, up));
        arrange(box, up);
        const std::string probeLog = box.Root() + "checkpoints.log";
        DWORD code;
        {
            ScopedVariable log(L"QM_PROBE_LOG", probeLog);
            ScopedVariable dieAt(L"QM_PROBE_DIE_AT", std::to_string(n));
            code = WaitExit(Start(HelperCommand(up)), kRunTimeout);
        }
        const std::vector<std::string> passed = Lines(ReadBytes(probeLog));
        if (code == 0) {
            finished = true;
            EXPECT_EQ(passed.size(), static_cast<size_t>(n - 1));
            ExpectInstalled(up, "a run past every checkpoint");
            WaitForLines(up.log, 1, 10000);
            break;
        }
        ASSERT_EQ(code, 99u) << "checkpoint " << n;
        ASSERT_EQ(passed.size(), static_cast<size_t>(n));
        const std::string context = "killed at checkpoint " + std::to_string(n) + " (" + passed.back() + ")";
        killedAt.insert(passed.back());
        ExpectWorkingProgram(up, context);

        ASSERT_EQ(WaitExit(Start(HelperCommand(up)), kRunTimeout), 0u) << context << ", run again";
        ExpectInstalled(up, context + ", run again");
        WaitForLines(up.log, 1, 10000);
    }
    EXPECT_TRUE(finished);
    for (const std::string& step : mustReach) EXPECT_TRUE(killedAt.count(step)) << "never killed at " << step;
}

TEST(HelperKilled, AtEveryCheckpoint) {
    KillAtEveryCheckpoint([](const Sandbox&, Upgrade&) {},
                          {"program-ended", "queued-file-moved", "copy-written", "backup-written",
                           "attributes-cleared", "executable-replaced", "command-started", "queue-deleted"});
}

TEST(HelperKilled, AtEveryCheckpointOfAQueuedProgram) {
    // The program with a destination, in capitals: an ordinary queued file
    // that is the program all the same.
    KillAtEveryCheckpoint(
        [](const Sandbox& box, Upgrade& up) {
            DeleteFileW(Widen(box.Temp() + "fake.exe.ueTMP").c_str());
            const std::string capital = box.Prog() + "FAKE.EXE";
            WriteBytes(capital + ".uTMP", up.newProgram);
            WriteBytes(QueueFileName(box.Temp()), up.dataFile + "\r\n" + capital + "\r\n");
        },
        {"queued-file-moved", "copy-written", "backup-written", "attributes-cleared", "queued-executable-replaced"});
}

TEST(HelperKilled, AtEveryCheckpointAcrossVolumes) {
    // See HelperInstallAcrossVolumes: the new program is copied beside the
    // old one and renamed from there.
    wchar_t folder[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"QM_TEST_OTHER_VOLUME", folder, MAX_PATH))
        GTEST_SKIP() << "QM_TEST_OTHER_VOLUME names no folder on another volume";
    KillAtEveryCheckpoint([](const Sandbox&, Upgrade&) {},
                          {"copy-written", "backup-written", "moved-across-volumes", "executable-replaced"},
                          Narrow(folder));
}

// Waits for the given number of microseconds, finer than Sleep can.
void SpinMicroseconds(LONGLONG microseconds) {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    do {
        QueryPerformanceCounter(&now);
    } while ((now.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart < microseconds);
}

// The helper as shipped, killed from outside at moments spread over its work
// once the program has ended (its whole work takes a few milliseconds).
TEST(HelperKilled, FromOutsideAtAnyMoment) {
    const std::string helperExe = HelperExe();
    if (helperExe.empty()) GTEST_SKIP() << "the helper is not built";
    int endedOld = 0, endedNew = 0;
    for (LONGLONG delay = 0; delay <= 10000; delay += 400) {
        Sandbox box;
        Upgrade up;
        ASSERT_TRUE(PrepareUpgrade(box, helperExe, up));
        const std::string eventName =
            "qm-helper-kill-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(delay);
        EventHandle release(CreateEventW(nullptr, TRUE, FALSE, Widen(eventName).c_str()));
        ProcessHandle program = Start(QuoteArgument(up.program) + " --hold " + eventName);
        ASSERT_TRUE(program);
        ASSERT_EQ(WaitForLines(up.log, 1, 10000).size(), 1u);
        ProcessHandle helper = Start(HelperCommand(up));
        ASSERT_TRUE(helper);
        Sleep(200);
        SetEvent(release.Get());
        WaitExit(program, 10000);
        SpinMicroseconds(delay);
        TerminateProcess(helper.Get(), 77);
        WaitExit(helper, kRunTimeout);
        const std::string context = "killed " + std::to_string(delay) + " us after the program ended";
        ExpectWorkingProgram(up, context);
        (ReadBytes(up.program) == up.newProgram ? endedNew : endedOld) += 1;
        Sleep(100);  // a restarted program ends before its folder goes
    }
    RecordProperty("ended_with_old_program", endedOld);
    RecordProperty("ended_with_new_program", endedNew);
}

} // namespace
} // namespace qm::helper_test
