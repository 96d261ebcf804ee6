// Many runs in one process leave no kernel handles behind.
#include <cstdio>
#include <cstdlib>

#include "tests/win/http/http_test_support_win.h"
#include "tests/win/support/message_loop_win.h"

namespace qm::test {
namespace {

class HandleLeak : public ServerTest {};

// The allowance: WinInet keeps a few idle connections to the server (each a
// socket handle) and may start or end a helper thread in between.
constexpr long kAllowedDifference = 12;

// The process's open kernel handles. Wine answers GetProcessHandleCount with
// 0, so there the handle values are probed one by one (they are multiples
// of 4, handed out from the bottom).
long OpenHandleCount() {
    DWORD n = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &n) && n > 0) return static_cast<long>(n);
    long count = 0;
    for (uintptr_t v = 4; v < 0x20000; v += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(v), &flags)) ++count;
    }
    return count;
}

TEST_F(HandleLeak, TwoHundredTransfersWithMixedOutcomes) {
    const std::string file = TempFileName("leak.bin");
    const std::string source = TempFileName("leak-source.txt");
    WriteFileBytes(source, GeneratedBytes(0, 5000));
    std::string local = "file:///" + source;
    for (char& c : local)
        if (c == '\\') c = '/';
    const std::string dead = "http://127.0.0.1:" + std::to_string(DeadPort()) + "/x";

    TauCustomHTTP http(nullptr);
    int events = 0;
    http.OnDone = [&](TObject*, const std::string&, int64_t, TStream*) { ++events; };
    http.OnAnyError = [&](TObject*) { ++events; };
    http.OnCancelled = [&](TObject*) { ++events; };
    http.OnAborted = [&](TObject*) { ++events; };
    bool cancel = false;
    http.OnHeaderInfo = [&](TObject*, int, const std::string&, const std::string&, const std::string&,
                            const std::string&, int64_t, const std::string&, TDateTime, TDateTime, TDateTime,
                            const std::string&, bool& go) {
        if (cancel) go = false;
    };

    const auto run = [&](int i) {
        cancel = false;
        http.SetOutputFileName("");
        switch (i % 8) {
        case 0: http.SetURL(Url("/bytes/30000/a")); break;
        case 1:
            http.SetURL(Url("/bytes/30000/b"));
            http.SetOutputFileName(file);
            break;
        case 2: http.SetURL(Url("/missing")); break;
        case 3: http.SetURL(dead); break;
        case 4:
            http.SetURL(Url("/fault/cut=5000/bytes/30000/c"));
            http.SetOutputFileName(file);
            break;
        case 5:
            http.SetURL(Url("/bytes/30000/d"));
            cancel = true;
            break;
        case 6: http.SetURL(local); break;
        case 7: http.SetURL(Url("/fault/trickle=2000:20/bytes/30000/e")); break;
        }
        ASSERT_TRUE(http.Transfer(false)) << i;
        if (i % 8 == 7) {
            PumpFor(60);
            http.Abort(true, i % 16 == 7);
        }
        ASSERT_TRUE(WaitIdle(http)) << i;
    };

    // WinInet sets itself up on first use; count from there.
    for (int i = 0; i < 16; ++i) run(i);
    ASSERT_TRUE(PumpUntil([] { return TauEventThread::LiveThreads() == 0; }, 30000));
    PumpFor(300);
    const long before = OpenHandleCount();
    ASSERT_GT(before, 0) << "no way to count the handles";
    {
        // The count sees a handle that is left open.
        HANDLE probe = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        EXPECT_EQ(OpenHandleCount(), before + 1);
        CloseHandle(probe);
    }
    events = 0;
    for (int i = 0; i < 200; ++i) run(i);
    ASSERT_TRUE(PumpUntil([] { return TauEventThread::LiveThreads() == 0; }, 30000));
    PumpFor(300);
    const long after = OpenHandleCount();
    EXPECT_EQ(events, 200) << "every run ended with an event";
    EXPECT_LE(std::labs(after - before), kAllowedDifference) << "before " << before << ", after " << after;
    std::printf("[          ] handles before %ld, after 200 runs %ld\n", before, after);
    RemoveFile(file);
    RemoveFile(source);
}

} // namespace
} // namespace qm::test
