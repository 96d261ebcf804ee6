// OnAfterRestart fires once, at load, in a program started again with the
// restart parameter as its first argument, and in no other start. The
// command line is the process's own, so each start is this test program
// started again: there the reporting test loads an upgrader from its stored
// settings and writes down how often the event came.
#include <gtest/gtest.h>

#include <string>

#include "base/folders.h"
#include "base/handles_win.h"
#include "base/text_win.h"
#include "framework/description_io.h"
#include "tests/win/upgrader/helper_test_support_win.h"
#include "upgrader/helper_protocol.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {
namespace {

// Set in the started copy only: the file its count goes to.
const wchar_t kReportVariable[] = L"QM_AFTER_RESTART_REPORT";

std::string OwnPath() {
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    return Narrow(std::wstring(path, n));
}

std::string ReportFileOfThisStart() {
    wchar_t value[MAX_PATH * 2] = {};
    const DWORD n = GetEnvironmentVariableW(kReportVariable, value, MAX_PATH * 2);
    return n && n < MAX_PATH * 2 ? Narrow(std::wstring(value, n)) : std::string();
}

// Sets the report variable for the processes started while it lives.
class ReportVariable {
public:
    explicit ReportVariable(const std::string& fileName) {
        SetEnvironmentVariableW(kReportVariable, Widen(fileName).c_str());
    }
    ~ReportVariable() { SetEnvironmentVariableW(kReportVariable, nullptr); }
    ReportVariable(const ReportVariable&) = delete;
    ReportVariable& operator=(const ReportVariable&) = delete;
};

TEST(AfterRestartStart, ReportsHowOftenTheEventCame) {
    const std::string report = ReportFileOfThisStart();
    if (report.empty()) GTEST_SKIP() << "runs in the copies that AfterRestart starts";
    std::string stored;
    {
        TauZuvuDirodezi original(nullptr);
        original.SetName("ZuvuDirodezi");
        stored = WriteComponent(original);
    }
    int fired = 0;
    {
        TauZuvuDirodezi upgrader(nullptr);
        upgrader.OnAfterRestart = [&](TObject*) { ++fired; };
        ReadComponent(upgrader, stored);
    }
    ASSERT_TRUE(helper_test::WriteBytes(report, std::to_string(fired)));
}

TEST(AfterRestart, FiresOnceWhenStartedWithTheRestartParameter) {
    struct Row {
        const char* context;
        const char* arguments;  // before the test's own
        const char* fired;
    };
    const Row rows[] = {
        {"restarted by the helper", "/afterupgrade", "1"},
        {"an ordinary start", "", "0"},
        {"the parameter with the method digit is not the parameter", "/afterupgrade0", "0"},
        {"compared with case", "/AfterUpgrade", "0"},
        {"only as the first argument", "/other /afterupgrade", "0"},
    };
    const std::string report = GetTempDir() + "after restart report.txt";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        DeleteFileW(Widen(report).c_str());
        {
            const ReportVariable variable(report);
            const ProcessHandle started = helper_test::Start(
                QuoteArgument(OwnPath()) + " " + r.arguments +
                " --gtest_filter=AfterRestartStart.* --gtest_brief=1");
            ASSERT_TRUE(started);
            ASSERT_EQ(helper_test::WaitExit(started, 60000), 0u);
        }
        EXPECT_EQ(helper_test::ReadBytes(report), r.fired);
    }
    DeleteFileW(Widen(report).c_str());
}

} // namespace
} // namespace qm
