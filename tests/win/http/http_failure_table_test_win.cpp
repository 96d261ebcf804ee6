// Every row of the engine's failure handling: the events a run ends with, in
// order, and what it leaves behind. (The 416 row starts with TransferRange and
// the abort and wait rows need a hand in the run: they have tests of their own.)
#include <functional>
#include <stdexcept>

#include "tests/win/http/http_test_support_win.h"
#include "tests/win/support/message_loop_win.h"

namespace qm::test {
namespace {

// fileOutput chooses between a temporary file and an empty name, which means memory output; setup
// may change the engine and even replace that name, and check runs the row's own assertions.
struct Row {
    const char* context;
    std::function<std::string()> url;  // evaluated when the row runs
    std::function<void(TauCustomHTTP&, const std::string& file)> setup;
    bool fileOutput;
    std::vector<std::string> events;
    std::function<void(TauCustomHTTP&, const Recorder&, const std::string& file)> check;
};

class FailureTable : public ServerTest {
protected:
    // Each row runs with a fresh engine and recorder; the extra 100 ms of pumping lets a late
    // event show up before the list is compared, and every row must end idle with Data released.
    void RunRows(const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.context);
            const std::string file = r.fileOutput ? TempFileName("table.bin") : std::string();
            TauCustomHTTP http(nullptr);
            Recorder rec(http);
            http.SetURL(r.url());
            // Rows that build a file name of their own in setup set fileOutput false, so no
            // temporary file is made for them here.
            http.SetOutputFileName(file);
            if (r.setup) r.setup(http, file);
            ASSERT_TRUE(RunToEnd(http)) << "the run did not end";
            PumpFor(100);
            EXPECT_EQ(rec.Joined(), Joined(r.events));
            EXPECT_FALSE(http.Busy());
            EXPECT_EQ(http.Data(), nullptr);
            if (r.check) r.check(http, rec, file);
            // Only rows with a temporary file remove one.
            if (!file.empty()) RemoveFile(file);
        }
    }
    // This gives the expected events the same comma-separated form that rec.Joined() is compared
    // in, so {"HeaderInfo", "Done"} becomes "HeaderInfo, Done".
    static std::string Joined(const std::vector<std::string>& events) {
        std::string out;
        // A separator goes only between events; an empty list gives an empty string.
        for (const std::string& e : events) out += (out.empty() ? "" : ", ") + e;
        return out;
    }
};

TEST_F(FailureTable, EveryRowEndsWithItsEvents) {
    const std::vector<Row> rows = {
        {"connection refused: no status line",
         [] { return "http://127.0.0.1:" + std::to_string(DeadPort()) + "/x"; }, nullptr, true,
         {"ConnectionFailed", "AnyError"},
         [](TauCustomHTTP& h, const Recorder&, const std::string& file) {
             // When the connection is refused, no status line is ever read, and StatusCode stays
             // -1.
             EXPECT_EQ(h.StatusCode(), -1);
             EXPECT_FALSE(FileExists(file));
         }},
        {"a URL that cannot be cracked", [] { return std::string("http://"); }, nullptr, false,
         {"ConnectionFailed", "AnyError"},
         [](TauCustomHTTP& h, const Recorder&, const std::string&) { EXPECT_EQ(h.StatusCode(), -1); }},
        {"adding the request headers fails",
         [this] { return Url("/bytes/100/x"); },
         [](TauCustomHTTP& h, const std::string&) { h.RequestHeaders().Add("no colon in this line"); }, true,
         {"AnyError", "NoOutput"},
         [](TauCustomHTTP&, const Recorder&, const std::string& file) { EXPECT_FALSE(FileExists(file)); }},
        {"200 with fewer bytes than Content-Length",
         [this] { return Url("/fault/cut=1000/bytes/5000/x"); },
         [](TauCustomHTTP& h, const std::string&) {
             // cut=1000 sends 1000 of the 5000 announced bytes; the partial file must keep its
             // incomplete attributes and not take the complete ones.
             h.OutputFileAttributes()->SetIncomplete({atrHidden, atrTemporary});
             h.OutputFileAttributes()->SetComplete({atrArchive, atrHidden, atrTemporary});
         },
         true, {"HeaderInfo", "DoneInterrupted", "AnyError"},
         [](TauCustomHTTP&, const Recorder& rec, const std::string& file) {
             // fileSize comes from the announced length, while bytesRead counts only what actually
             // arrived.
             EXPECT_EQ(rec.fileSize, 5000);
             EXPECT_EQ(rec.bytesRead, 1000);
             ASSERT_TRUE(FileExists(file)) << "the partial file stays";
             EXPECT_TRUE(SameBytes(ReadFileBytes(file), GeneratedBytes(0, 1000)));
             EXPECT_EQ(KeptAttributes(FileAttributes(file)), KeptAttributes(AttributesOf({atrHidden, atrTemporary})));
         }},
        {"404", [this] { return Url("/nothing/here.bin"); }, nullptr, true,
         {"HeaderInfo", "HTTPError", "AnyError"},
         [](TauCustomHTTP&, const Recorder& rec, const std::string& file) {
             EXPECT_EQ(rec.errorCode, 404);
             EXPECT_FALSE(rec.dataWasNull) << "the error page comes as a memory stream";
             EXPECT_NE(rec.body.find("404"), std::string::npos) << rec.body;
             EXPECT_FALSE(FileExists(file));
         }},
        {"500", [this] { return Url("/fault/status=500/bytes/10/x"); }, nullptr, true,
         {"HeaderInfo", "HTTPError", "AnyError"},
         [](TauCustomHTTP&, const Recorder& rec, const std::string& file) {
             EXPECT_EQ(rec.errorCode, 500);
             EXPECT_FALSE(FileExists(file));
         }},
        {"401 without a handler", [this] { return Url("/fault/auth=Files/bytes/10/x"); }, nullptr, true,
         {"HeaderInfo", "HTTPError", "AnyError"},
         [](TauCustomHTTP&, const Recorder& rec, const std::string&) { EXPECT_EQ(rec.errorCode, 401); }},
        {"407 without a handler", [this] { return Url("/fault/status=407/bytes/10/x"); }, nullptr, false,
         {"HeaderInfo", "HTTPError", "AnyError"},
         [](TauCustomHTTP&, const Recorder& rec, const std::string&) { EXPECT_EQ(rec.errorCode, 407); }},
        {"output file cannot be created, Content-Length present",
         [this] { return Url("/bytes/100/x"); },
         [](TauCustomHTTP& h, const std::string&) {
             // This path lies under a directory that does not exist, so the output file cannot be
             // created, and with a length announced the run fails with NoOutput.
             h.SetOutputFileName(TempFileName("missing-dir") + "\\sub\\file.bin");
         },
         false, {"HeaderInfo", "AnyError", "NoOutput"},
         [](TauCustomHTTP& h, const Recorder&, const std::string&) { EXPECT_FALSE(FileExists(h.OutputFileName())); }},
        {"output file cannot be created, Content-Length absent: the body goes to memory",
         [this] { return Url("/fault/nolength/bytes/300/x"); },
         [](TauCustomHTTP& h, const std::string&) {
             // The same path as above, but with no Content-Length the body falls back to memory
             // and the run still succeeds.
             h.SetOutputFileName(TempFileName("missing-dir") + "\\sub\\file.bin");
         },
         false, {"HeaderInfo", "Done"},
         [](TauCustomHTTP& h, const Recorder& rec, const std::string&) {
             EXPECT_FALSE(rec.dataWasNull);
             EXPECT_TRUE(SameBytes(rec.body, GeneratedBytes(0, 300)));
             EXPECT_FALSE(FileExists(h.OutputFileName()));
         }},
        {"OnHeaderInfo clears ContinueDownload", [this] { return Url("/bytes/5000/x"); },
         [](TauCustomHTTP& h, const std::string&) {
             // The Recorder's handler runs first, so HeaderInfo is still recorded; clearing go
             // then stops the run before the body is read, which ends as Cancelled.
             auto recorded = h.OnHeaderInfo;
             h.OnHeaderInfo = [recorded](TObject* s, int a, const std::string& b, const std::string& c,
                                         const std::string& d, const std::string& e, int64_t f, const std::string& g,
                                         TDateTime i, TDateTime j, TDateTime k, const std::string& l, bool& go) {
                 recorded(s, a, b, c, d, e, f, g, i, j, k, l, go);
                 go = false;
             };
         },
         true, {"HeaderInfo", "Cancelled"},
         [](TauCustomHTTP& h, const Recorder& rec, const std::string& file) {
             EXPECT_EQ(rec.progressCount, 0) << "the body is not read";
             EXPECT_FALSE(FileExists(file));
             EXPECT_EQ(h.BytesTransferred(), 0);
         }},
        {"an exception inside the worker's sequence", [this] { return Url("/bytes/100/x"); },
         [](TauCustomHTTP& h, const std::string&) {
             // The handler throws before the request is sent; the run must still end, firing
             // AnyError twice and then NoOutput, with no HeaderInfo.
             h.OnBeforeSendRequest = [](TObject*, HINTERNET) { throw std::runtime_error("handler failed"); };
         },
         true, {"AnyError", "AnyError", "NoOutput"}, nullptr},
    };
    RunRows(rows);
}

// The resume point 1000 equals the resource's 1000-byte size; the server answers 416 and the run
// ends with AnyError and NoOutput, leaving the file exactly as it was written.
TEST_F(FailureTable, ResumedRunAnswered416WithTheWholeFileThere) {
    const std::string file = TempFileName("complete.bin");
    WriteFileBytes(file, "existing content, untouched");
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/bytes/1000/x"));
    http.SetOutputFileName(file);
    ASSERT_TRUE(http.TransferRange(1000, 0));
    ASSERT_TRUE(WaitIdle(http));
    EXPECT_EQ(rec.Joined(), "AnyError, NoOutput");
    EXPECT_EQ(ReadFileBytes(file), "existing content, untouched");
    RemoveFile(file);
}

TEST_F(FailureTable, ResumedRunAnswered416WithTheFileShorterStartsAgain) {
    const std::string file = TempFileName("restart.bin");
    WriteFileBytes(file, GeneratedBytes(0, 100));
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/bytes/1000/x"));
    http.SetOutputFileName(file);
    // 2000 lies past the end: 416, the whole size (1000) differs, so the run
    // starts again from the beginning and rewrites the file.
    ASSERT_TRUE(http.TransferRange(2000, 0));
    ASSERT_TRUE(WaitIdle(http));
    EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
    EXPECT_EQ(rec.fileSize, 1000);
    EXPECT_TRUE(SameBytes(ReadFileBytes(file), GeneratedBytes(0, 1000)));
    RemoveFile(file);
}

// In every row the run ends with only HeaderInfo and Aborted, whether Abort comes from the test or
// from OnProgress; a kept file must hold a correct prefix of the body and its incomplete
// attributes.
TEST_F(FailureTable, AbortEndsWithOnAbortedOnly) {
    struct AbortRow {
        const char* context;
        bool deleteFile, immediately, fromHandler;
        bool fileStays;
    };
    const AbortRow rows[] = {
        {"Abort(False, False) from the test keeps the partial file", false, false, false, true},
        {"Abort(True, False) from the test deletes it", true, false, false, false},
        {"Abort(False, True) keeps it", false, true, false, true},
        {"Abort(True, True) deletes it", true, true, false, false},
        {"Abort(False, False) from OnProgress", false, false, true, true},
        {"Abort(True, True) from OnProgress", true, true, true, false},
    };
    for (const AbortRow& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string file = TempFileName("abort.bin");
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        http.OutputFileAttributes()->SetIncomplete({atrHidden, atrTemporary});
        http.OutputFileAttributes()->SetComplete({atrArchive, atrHidden, atrTemporary});
        http.SetURL(Url("/fault/trickle=4096:40/bytes/400000/x"));
        http.SetOutputFileName(file);
        if (r.fromHandler) {
            auto recorded = http.OnProgress;
            http.OnProgress = [&, recorded](TObject* s, const std::string& t, int64_t a, int64_t b, int c, int d, uint8_t e,
                                            float f, TStream* g) {
                recorded(s, t, a, b, c, d, e, f, g);
                // The abort comes from inside the third progress call, after the Recorder has
                // counted it.
                if (rec.progressCount == 3) http.Abort(r.deleteFile, r.immediately);
            };
        }
        ASSERT_TRUE(http.Transfer(false));
        if (!r.fromHandler) {
            // From the test, Abort is called only after three progress calls, so some part of the
            // body is already on disk.
            ASSERT_TRUE(PumpUntil([&] { return rec.progressCount >= 3; }));
            http.Abort(r.deleteFile, r.immediately);
        }
        ASSERT_TRUE(WaitIdle(http, 10000));
        PumpFor(200);
        EXPECT_EQ(rec.Joined(), "HeaderInfo, Aborted");
        EXPECT_FALSE(http.Busy());
        EXPECT_FALSE(http.Running());
        EXPECT_EQ(FileExists(file), r.fileStays);
        if (r.fileStays) {
            EXPECT_EQ(KeptAttributes(FileAttributes(file)), KeptAttributes(AttributesOf({atrHidden, atrTemporary})));
            const std::string partial = ReadFileBytes(file);
            EXPECT_GT(partial.size(), 0u);
            EXPECT_LT(partial.size(), 400000u);
            // The kept bytes must be a prefix of the body, neither empty nor complete.
            EXPECT_TRUE(SameBytes(partial, GeneratedBytes(0, partial.size())));
        }
        RemoveFile(file);
    }
}

// stall=3000 holds the answer back for three seconds; an immediate abort must return within 500
// ms, having fired OnAborted inside Abort itself.
TEST_F(FailureTable, ImmediateAbortDuringABlockedRequestReturnsAtOnce) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/fault/stall=3000/bytes/100/x"));
    ASSERT_TRUE(http.Transfer(false));
    PumpFor(300);
    ASSERT_TRUE(http.Running());
    const DWORD start = GetTickCount();
    http.Abort(false, true);
    EXPECT_LT(GetTickCount() - start, 500u);
    EXPECT_EQ(rec.Joined(), "Aborted") << "OnAborted runs directly in Abort";
    EXPECT_FALSE(http.Busy());
    EXPECT_FALSE(http.Running());
    // Pumping for longer than the stall gives the ended worker a chance to fire a late event, if
    // it had one.
    PumpFor(4000);
    EXPECT_EQ(rec.Joined(), "Aborted") << "the ended worker fired nothing more";
}

// The 500 ms wait timeout runs out during a 2000 ms stall; leaving Terminate true ends the run and
// Transfer(true) returns false, while clearing it makes Transfer return true and the run finishes
// on its own.
TEST_F(FailureTable, WaitRanOutWithTerminate) {
    QM_REQUIRE_LIVE_APPLICATION();
    struct WaitRow { const char* context; bool terminate; bool result; std::string events; };
    const WaitRow rows[] = {
        {"Terminate left True", true, false, "WaitTimeoutExpired"},
        {"Terminate cleared: the run goes on", false, true, "WaitTimeoutExpired, HeaderInfo, Done"},
    };
    for (const WaitRow& r : rows) {
        SCOPED_TRACE(r.context);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        http.OnWaitTimeoutExpired = [&](TObject*, bool& terminate) {
            EXPECT_TRUE(terminate);
            rec.events.push_back("WaitTimeoutExpired");
            terminate = r.terminate;
        };
        http.SetWaitTimeout(500);
        http.SetURL(Url("/fault/stall=2000/bytes/100/x"));
        const DWORD start = GetTickCount();
        EXPECT_EQ(http.Transfer(true), r.result);
        // In both rows Transfer returns well before the 2000 ms stall is over.
        EXPECT_LT(GetTickCount() - start, 1500u);
        if (r.terminate) {
            EXPECT_FALSE(http.Busy()) << "the output is released";
            EXPECT_FALSE(http.Running());
            EXPECT_EQ(http.Data(), nullptr);
            // This pumping lasts longer than the stall, so a late event from the ended run would
            // be recorded.
            PumpFor(2500);
        } else {
            ASSERT_TRUE(WaitIdle(http));
        }
        EXPECT_EQ(rec.Joined(), r.events);
    }
}

// Blocks that arrive back to back are handed to the window thread without a
// message (the window thread stays with the worker for a frame): an abort
// from a handler still ends the run before the next block, and every block
// before it reached the handler once, in order, with its exact figures.
TEST_F(FailureTable, AnAbortFromOnProgressStopsAtTheNextBlockOfAFastBody) {
    struct FastRow {
        const char* context;
        int bufferSize;
        bool immediately;
        int abortAt;  // the OnProgress that aborts
    };
    const FastRow rows[] = {
        {"4096-byte blocks, Abort(False, False)", 4096, false, 40},
        {"4096-byte blocks, Abort(False, True)", 4096, true, 40},
        {"65536-byte blocks, Abort(False, False)", 65536, false, 5},
        {"65536-byte blocks, Abort(False, True)", 65536, true, 5},
    };
    // The body is 8388608 bytes; an abort at call 40 of 4096-byte blocks comes after at most
    // 163840 bytes, and at call 5 of 65536-byte blocks after at most 327680, long before the end.
    constexpr int64_t kBodySize = 8 * 1024 * 1024;
    for (const FastRow& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string file = TempFileName("fast-abort.bin");
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        http.SetTransferBufferSize(r.bufferSize);
        http.SetURL(Url("/bytes/" + std::to_string(kBodySize) + "/x"));
        http.SetOutputFileName(file);
        std::vector<DWORD> threads;
        auto recorded = http.OnProgress;
        http.OnProgress = [&, recorded](TObject* s, const std::string& t, int64_t a, int64_t b, int c, int d,
                                        uint8_t e, float f, TStream* g) {
            recorded(s, t, a, b, c, d, e, f, g);
            threads.push_back(GetCurrentThreadId());
            if (rec.progressCount == r.abortAt) http.Abort(false, r.immediately);
        };
        ASSERT_TRUE(http.Transfer(false));
        ASSERT_TRUE(WaitIdle(http, 20000));
        PumpFor(200);
        EXPECT_EQ(rec.Joined(), "HeaderInfo, Aborted");
        EXPECT_EQ(rec.progressCount, r.abortAt) << "no block after the aborting one reached the handler";
        // Every handler call must have run on the test's own thread.
        for (DWORD thread : threads) EXPECT_EQ(thread, GetCurrentThreadId());
        // Each figure is the sum of the blocks so far, and the file holds
        // exactly what was reported.
        ASSERT_EQ(rec.progressBytes.size(), static_cast<size_t>(r.abortAt));
        int64_t previous = 0;
        for (int64_t bytes : rec.progressBytes) {
            EXPECT_GT(bytes, previous);
            EXPECT_LE(bytes - previous, r.bufferSize);
            previous = bytes;
        }
        const std::string kept = ReadFileBytes(file);
        // The file must hold exactly the total reported by the last progress call, and those bytes
        // must be the start of the body.
        EXPECT_EQ(static_cast<int64_t>(kept.size()), previous);
        EXPECT_TRUE(SameBytes(kept, GeneratedBytes(0, kept.size())));
        RemoveFile(file);
    }
}

} // namespace
} // namespace qm::test
