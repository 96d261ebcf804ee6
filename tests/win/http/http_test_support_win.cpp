/*
 * Support for the HTTP tests: it finds the local test server through environment variables, builds
 * repeatable byte patterns and temporary files, and records what a TauCustomHTTP reports. A test
 * usually attaches a Recorder, sets the URL and calls RunToEnd, which starts Transfer(false) and
 * pumps the message loop until the engine is neither busy nor running; meanwhile the Recorder's
 * handlers fill its fields in the order the events arrive. ServerTest skips every test when no
 * server port is set, and at teardown it waits for every worker thread to end so that no run
 * spills into the next test.
 */
#include "tests/win/http/http_test_support_win.h"

#include <winsock2.h>

#include <cstdlib>

#include "base/file_attributes.h"
#include "base/text_win.h"
#include "tests/support/https_ports.h"
#include "tests/win/support/message_loop_win.h"

namespace qm::test {

// std::atoi yields 0 for text it cannot parse, so an unset or malformed variable both come out as
// 0, which SetUp treats as no server.
int ServerPort() {
    const char* text = std::getenv("QM_TEST_SERVER_PORT");
    return text ? std::atoi(text) : 0;
}

// An empty base when there is no port, so URLs built from it never point at a real server by
// accident.
std::string ServerBase() {
    const int port = ServerPort();
    return port > 0 ? "http://127.0.0.1:" + std::to_string(port) : std::string();
}

std::string SecureBase(const std::string& certificate) {
    const char* ports = std::getenv("QM_TEST_TLS_PORTS");
    return test_support::HttpsOrigin(ports ? ports : "", certificate);
}

// Binds a TCP socket to port 0 on loopback so the system picks a free port, reads the number back
// and closes the socket. The result is a port with nothing listening, so connecting to it fails
// quickly. If socket, bind or getsockname fails, the fallback is 9. WSAStartup and WSACleanup are
// paired within the call.
int DeadPort() {
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    int port = 9;
    if (s != INVALID_SOCKET && bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
        int len = sizeof(addr);
        if (getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0) port = ntohs(addr.sin_port);
    }
    if (s != INVALID_SOCKET) closesocket(s);
    WSACleanup();
    return port;
}

// Byte i is (from + i) % 251, so a slice lines up with the whole: GeneratedBytes(1000, 4000)
// starts with 1000 % 251 = 247, which is also byte 1000 of GeneratedBytes(0, 5000), and a ranged
// download can be compared directly.
std::string GeneratedBytes(size_t from, size_t count) {
    std::string out(count, '\0');
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<char>((from + i) % 251);
    return out;
}

::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // Walks to the first differing byte; when one string is a prefix of the other, the offset
    // reported is the shorter length.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << "got " << actual.size() << " bytes, expected " << expected.size()
                                         << ", first difference at offset " << at;
}

// The process id and a static counter make each name unique within and across runs, and any file
// left over under that name is removed first, so a test starts without it.
std::string TempFileName(const std::string& stem) {
    static int counter = 0;
    wchar_t dir[MAX_PATH];
    // The path GetTempPathW returns ends in a backslash, which is why the name is appended without
    // a separator.
    GetTempPathW(MAX_PATH, dir);
    std::string name = Narrow(dir) + "qm-http-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(++counter) + "-" + stem;
    RemoveFile(name);
    return name;
}

bool FileExists(const std::string& name) {
    return GetFileAttributesW(Widen(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFileBytes(const std::string& name) {
    // FILE_SHARE_WRITE lets the file be read while another handle still has it open for writing. A
    // file that cannot be opened reads as an empty string, the same as an empty file.
    HANDLE f = CreateFileW(Widen(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return {};
    std::string out;
    char buf[65536];
    DWORD n = 0;
    while (ReadFile(f, buf, sizeof buf, &n, nullptr) && n) out.append(buf, n);
    CloseHandle(f);
    return out;
}

void WriteFileBytes(const std::string& name, const std::string& bytes) {
    // CREATE_ALWAYS truncates an existing file; a failure to open or write is silently ignored.
    HANDLE f = CreateFileW(Widen(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD n = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(f);
}

DWORD FileAttributes(const std::string& name) { return GetFileAttributesW(Widen(name).c_str()); }

// Only the read-only, hidden and system bits are kept, so flags such as archive or normal do not
// affect comparisons.
DWORD KeptAttributes(DWORD attributes) {
    return attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
}

void RemoveFile(const std::string& name) {
    const std::wstring w = Widen(name);
    // Attributes are reset first because DeleteFileW refuses a read-only file; both calls ignore
    // failure, so removing a file that is already gone is harmless.
    SetFileAttributesW(w.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(w.c_str());
}

DWORD AttributesOf(TauFileAttributes set) {
    // An empty set maps to 0, which is replaced by FILE_ATTRIBUTE_NORMAL, the value used for a
    // file that has no other attributes.
    const DWORD a = PlatformFileAttributes(set);
    return a ? a : FILE_ATTRIBUTE_NORMAL;
}

namespace {
// Copies the whole stream from the start and then restores the position it had, so the engine's
// later use of the stream is not disturbed; a null stream gives an empty string.
std::string Copy(TStream* data) {
    if (!data) return {};
    const int64_t keep = data->Position();
    data->SetPosition(0);
    std::string out(static_cast<size_t>(data->Size()), '\0');
    if (!out.empty()) data->Read(out.data(), static_cast<int64_t>(out.size()));
    data->SetPosition(keep);
    return out;
}
} // namespace

// Every handler captures this, and some capture the engine as well, so the Recorder must outlive
// every run of the engine it is attached to. Any handler a test sets afterwards replaces the
// Recorder's.
void Recorder::Attach(TauCustomHTTP& http) {
    TauCustomHTTP* h = &http;
    http.OnHeaderInfo = [this](TObject*, int status, const std::string& raw, const std::string& type,
                               const std::string&, const std::string&, int64_t length, const std::string&, TDateTime,
                               TDateTime lastMod, TDateTime, const std::string&, bool&) {
        events.push_back("HeaderInfo");
        headerStatus = status;
        headerLength = length;
        rawHeaders = raw;
        contentType = type;
        lastModified = lastMod;
    };
    http.OnProgress = [this, h](TObject*, const std::string&, int64_t size, int64_t read, int el, int est, uint8_t pct,
                                float rate, TStream*) {
        ++progressCount;
        percents.push_back(pct);
        elapsed.push_back(el);
        estimated.push_back(est);
        rates.push_back(rate);
        progressBytes.push_back(read);
        progressSizes.push_back(size);
        // Samples the output file's attributes while it is still being written, for runs that
        // write to a file.
        if (!h->OutputFileName().empty()) attributesDuringProgress.push_back(FileAttributes(h->OutputFileName()));
    };
    http.OnDone = [this, h](TObject*, const std::string& type, int64_t size, TStream* data) {
        events.push_back("Done");
        contentType = type;
        fileSize = size;
        dataWasNull = data == nullptr;
        body = Copy(data);
        // Records whether the engine still reports itself busy from inside OnDone.
        busyInDone = h->Busy();
    };
    http.OnDoneInterrupted = [this](TObject*, const std::string&, int64_t size, int64_t read, TStream* data) {
        events.push_back("DoneInterrupted");
        fileSize = size;
        bytesRead = read;
        dataWasNull = data == nullptr;
        body = Copy(data);
    };
    http.OnConnectionFailed = [this](TObject*) { events.push_back("ConnectionFailed"); };
    http.OnHTTPError = [this](TObject*, int code, TStream* data) {
        events.push_back("HTTPError");
        errorCode = code;
        dataWasNull = data == nullptr;
        body = Copy(data);
    };
    http.OnNoOutput = [this](TObject*) { events.push_back("NoOutput"); };
    http.OnAnyError = [this](TObject*) { events.push_back("AnyError"); };
    http.OnCancelled = [this](TObject*) { events.push_back("Cancelled"); };
    http.OnAborted = [this](TObject*) { events.push_back("Aborted"); };
    http.OnWaitTimeoutExpired = [this](TObject*, bool&) { events.push_back("WaitTimeoutExpired"); };
    http.OnStatusChange = [this](TObject*, int id, const std::string& text) {
        statuses.emplace_back(id, text);
        // Keeps the id of the thread that delivered the last status change.
        statusThread = GetCurrentThreadId();
    };
}

// Joins the event names in order, e.g. "HeaderInfo, Done"; no events give an empty string.
std::string Recorder::Joined() const {
    std::string out;
    for (const std::string& e : events) out += (out.empty() ? "" : ", ") + e;
    return out;
}

bool WaitIdle(TauCustomHTTP& http, DWORD ms) {
    // Both flags must be clear, since the engine can stop being busy before its run has wound
    // down.
    return PumpUntil([&] { return !http.Busy() && !http.Running(); }, ms);
}

bool RunToEnd(TauCustomHTTP& http, DWORD ms) {
    // When Transfer refuses to start, this returns false at once without pumping.
    if (!http.Transfer(false)) return false;
    return WaitIdle(http, ms);
}

void ServerTest::SetUp() {
    if (ServerPort() <= 0)
        GTEST_SKIP() << "QM_TEST_SERVER_PORT is not set: run these tests through tools/run-win-tests.sh, "
                        "which starts the local update server";
}

void ServerTest::TearDown() {
    // Detached workers of aborted runs end when their blocking call returns.
    EXPECT_TRUE(PumpUntil([] { return TauEventThread::LiveThreads() == 0; }, 30000))
        << "a worker thread did not end";
}

} // namespace qm::test
