#pragma once
// The Windows-side engine tests talk to the local update server, whose port
// tools/run-win-tests.sh passes in QM_TEST_SERVER_PORT. Without it the
// network tests are skipped with a message saying so.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "upgrader/http/custom_http_win.h"

namespace qm::test {

// "http://127.0.0.1:PORT", or empty when no server was started.
std::string ServerBase();
int ServerPort();
// A loopback port where nothing listens.
int DeadPort();
// "https://127.0.0.1:PORT" of the server's https port with that certificate
// ("loopback", "other-host", "expired", "unknown-ca"; see tests/server/make_test_certs.sh),
// which tools/run-win-tests.sh passes in QM_TEST_TLS_PORTS; empty without it.
std::string SecureBase(const std::string& certificate);

// Byte i of the server's generated /bytes/N/... resources.
std::string GeneratedBytes(size_t from, size_t count);

// Equal byte strings; on a difference the message names the sizes and the
// first differing offset instead of printing binary data.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected);

// A fresh file name in the temporary folder (the file does not exist).
std::string TempFileName(const std::string& stem);
bool FileExists(const std::string& name);
std::string ReadFileBytes(const std::string& name);
void WriteFileBytes(const std::string& name, const std::string& bytes);
DWORD FileAttributes(const std::string& name);
// The attributes Wine keeps for a file (read-only, hidden, system): it drops
// the temporary bit and reports archive for every file, so the tests compare
// these three only. On Windows all six are kept.
DWORD KeptAttributes(DWORD attributes);
void RemoveFile(const std::string& name);
// Platform attribute values of a set.
DWORD AttributesOf(TauFileAttributes set);

// Records the events of one engine, in order, with what they carried.
struct Recorder {
    std::vector<std::string> events;
    int errorCode = -999;
    std::string body;             // Data of OnDone / OnHTTPError / OnDoneInterrupted, copied
    bool dataWasNull = false;
    int64_t fileSize = -1;
    int64_t bytesRead = -1;
    std::string contentType;
    bool busyInDone = false;
    // OnHeaderInfo
    int headerStatus = 0;
    int64_t headerLength = 0;
    std::string rawHeaders;
    TDateTime lastModified = 0;
    // OnProgress
    int progressCount = 0;
    std::vector<int> percents;
    std::vector<int> elapsed;
    std::vector<int> estimated;
    std::vector<float> rates;
    std::vector<int64_t> progressBytes;
    std::vector<int64_t> progressSizes;
    std::vector<DWORD> attributesDuringProgress;
    std::string realm;
    std::vector<std::pair<int, std::string>> statuses;  // OnStatusChange (worker)
    DWORD statusThread = 0;

    Recorder() = default;
    // Recording the events of http from the start.
    explicit Recorder(TauCustomHTTP& http) { Attach(http); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void Attach(TauCustomHTTP& http);
    std::string Joined() const;
};

// Starts a transfer and handles messages until the engine is idle again.
// False when it did not end within ms.
bool RunToEnd(TauCustomHTTP& http, DWORD ms = 20000);
bool WaitIdle(TauCustomHTTP& http, DWORD ms = 20000);

// The fixture of the network tests: skips without a server.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string Url(const std::string& path) const { return ServerBase() + path; }
    // The server under another spelling of its address ("127.1",
    // "2130706433"): WinInet remembers a login that worked per host for the
    // rest of the process, so a test that logs in successfully uses a host
    // name of its own and leaves 127.0.0.1 without a remembered login.
    std::string UrlOnHost(const std::string& host, const std::string& path) const {
        return "http://" + host + ":" + std::to_string(ServerPort()) + path;
    }
};

} // namespace qm::test
