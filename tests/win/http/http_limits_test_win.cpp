// What a hostile or broken server may send the engine: lengths beyond 32
// bits, a part of a file nobody asked for, long headers, and a handler that
// raises. Each run ends in the event its outcome deserves and leaves the
// engine ready for the next one.
#include <stdexcept>

#include "tests/win/http/http_test_support_win.h"
#include "tests/win/support/message_loop_win.h"

namespace qm::test {
namespace {

// 3 << 30 is 3,221,225,472, above the signed 32-bit limit of 2,147,483,647, so any step that held
// it in a signed 32-bit value would turn it negative.
constexpr int64_t kThreeGiB = int64_t(3) << 30;

using EngineLimits = ServerTest;

TEST_F(EngineLimits, ALengthBeyond32BitsIsKeptWhole) {
    struct Row {
        const char* context;
        bool fileOutput;
    };
    const Row rows[] = {
        {"announced 3 GiB, cut after 5000 bytes, into a file", true},
        {"the same into memory", false},
    };
    // The same cut response is run once into a file and once into memory, so the 64-bit length is
    // checked on both output paths.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string file = r.fileOutput ? TempFileName("limits.bin") : std::string();
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        // As the checks below show, this path announces the 3 GiB length in the headers but sends
        // only 5000 bytes of body.
        http.SetURL(Url("/fault/length=" + std::to_string(kThreeGiB) + "/bytes/5000/x"));
        http.SetOutputFileName(file);
        ASSERT_TRUE(RunToEnd(http));
        EXPECT_EQ(rec.Joined(), "HeaderInfo, DoneInterrupted, AnyError") << "a cut body is never done";
        EXPECT_EQ(rec.headerLength, kThreeGiB);
        // fileSize comes from OnDoneInterrupted's size argument and bytesRead from its read
        // argument, so the announced length is compared separately from what actually arrived.
        EXPECT_EQ(rec.fileSize, kThreeGiB);
        EXPECT_EQ(rec.bytesRead, 5000);
        EXPECT_EQ(http.ContentLength(), kThreeGiB);
        EXPECT_FALSE(http.Busy());
        // The memory row has an empty name and no file to remove.
        if (!file.empty()) RemoveFile(file);
    }
}

TEST_F(EngineLimits, A206WithoutARangeAskedForIsRefused) {
    const std::string file = TempFileName("limits206.bin");
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    // No Range is set here, so the server's 206 is a partial answer the request never asked for.
    http.SetURL(Url("/fault/status=206/bytes/10/x"));
    http.SetOutputFileName(file);
    ASSERT_TRUE(RunToEnd(http));
    EXPECT_EQ(rec.Joined(), "HeaderInfo, HTTPError, AnyError");
    EXPECT_EQ(rec.errorCode, 206);
    EXPECT_FALSE(FileExists(file)) << "nothing of it is kept as the file";
    // Removed unconditionally, so an earlier failed check does not leave the file behind.
    RemoveFile(file);
}

TEST_F(EngineLimits, A206ToARangeAskedForIsTheBody) {
    const std::string file = TempFileName("limitsrange.bin");
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/bytes/5000/x"));
    http.SetOutputFileName(file);
    // Asking from byte 1000 makes a 206 correct; the file must then hold bytes 1000 to 4999 of the
    // 5000-byte pattern, which is GeneratedBytes(1000, 4000).
    http.Range()->SetStartRange(1000);
    ASSERT_TRUE(RunToEnd(http));
    EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
    EXPECT_EQ(rec.headerStatus, 206);
    EXPECT_TRUE(SameBytes(ReadFileBytes(file), GeneratedBytes(1000, 4000)));
    RemoveFile(file);
}

TEST_F(EngineLimits, AHeaderOf3000BytesIsRead) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/fault/header=X-Long:3000/bytes/10/x"));
    ASSERT_TRUE(RunToEnd(http));
    EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
    // rawHeaders is the raw text OnHeaderInfo received, so the whole 3000-character value must
    // reach the handler uncut.
    EXPECT_NE(rec.rawHeaders.find("X-Long: " + std::string(3000, 'x')), std::string::npos)
        << "the raw headers (" << rec.rawHeaders.size() << " bytes) are there whole";
}

TEST_F(EngineLimits, AnExceptionInOnDoneLeavesTheEngineUsable) {
    TauCustomHTTP http(nullptr);
    int done = 0;
    http.OnDone = [&](TObject*, const std::string&, int64_t, TStream*) {
        ++done;
        // The exception leaves the handler after the count, so the test sees both that OnDone ran
        // and how the engine coped.
        throw std::runtime_error("raised by the owner's handler");
    };
    http.SetURL(Url("/bytes/100/x"));
    ASSERT_TRUE(RunToEnd(http));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(http.Busy()) << "a run into memory released its output all the same";
    // After a run into memory, the data stream is released even though the handler raised.
    EXPECT_EQ(http.Data(), nullptr);
    // A second run on the same object checks that the exception left no state that blocks the next
    // Transfer.
    ASSERT_TRUE(RunToEnd(http)) << "the next run starts";
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(http.Busy());
}

} // namespace
} // namespace qm::test
