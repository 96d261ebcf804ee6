// Download throughput of the HTTP engine against a minimal WinInet read loop:
// the same server, the same resource, the same request flags and buffer size,
// both writing the body to a file. Prints the median times and the median,
// lowest and highest of the per-run speed ratios (engine against the loop, and
// with a progress handler against without); it reports, it never judges.
//
//   http_throughput_bench.exe [--port N] [--mib N] [--runs N]
//
// The port defaults to QM_TEST_SERVER_PORT (tools/bench-http.sh starts the
// local update server and sets it).
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/cng_win.h"
#include "base/text_win.h"
#include "upgrader/http/custom_http_win.h"

namespace {

using namespace qm;

struct Options {
    int port = 0;
    int mib = 64;
    int runs = 3;
};

std::string TempFile(const char* stem) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return Narrow(dir) + stem;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(f.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t;
}

// The smallest loop that does the same work: one request, read blocks of the
// buffer size, write each to the file.
double BaselineRun(const Options& o, const std::string& path, int bufferSize, const std::string& file, int64_t& bytes) {
    const LARGE_INTEGER start = Now();
    bytes = 0;
    HINTERNET session = InternetOpenW(L"throughput baseline", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    HINTERNET connection = InternetConnectW(session, L"127.0.0.1", static_cast<INTERNET_PORT>(o.port), nullptr,
                                            nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    const wchar_t* accept[] = {L"text/html, */*", nullptr};
    const DWORD flags = RequestFlags(kDefaultCacheOptions, kDefaultInternetOptions, false);
    HINTERNET request =
        HttpOpenRequestW(connection, L"GET", Widen(path).c_str(), nullptr, L"", accept, flags, 0);
    HANDLE out = CreateFileW(Widen(file).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (request && out != INVALID_HANDLE_VALUE && HttpSendRequestW(request, nullptr, 0, nullptr, 0)) {
        std::vector<char> buffer(static_cast<size_t>(bufferSize));
        DWORD n = 0, written = 0;
        while (InternetReadFile(request, buffer.data(), static_cast<DWORD>(buffer.size()), &n) && n) {
            WriteFile(out, buffer.data(), n, &written, nullptr);
            bytes += n;
        }
    }
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (request) InternetCloseHandle(request);
    if (connection) InternetCloseHandle(connection);
    if (session) InternetCloseHandle(session);
    return Seconds(start, Now());
}

// The engine as the upgrader drives it: a file output, a progress handler on
// the window thread for every block (or none), the caller waiting with the
// message loop served. With checkedLimit 0 or more, the body is checked as a
// signed release file is: hashed as it streams in, bounded by the limit; ok
// then also needs the digest.
double EngineRun(const Options& o, const std::string& path, int bufferSize, const std::string& file, bool progress,
                 int64_t& bytes, bool& ok, int64_t checkedLimit = -1) {
    TauCustomHTTP http(nullptr);
    http.SetURL("http://127.0.0.1:" + std::to_string(o.port) + path);
    http.SetOutputFileName(file);
    http.SetTransferBufferSize(bufferSize);
    http.SetCheckedBody(checkedLimit);
    int64_t seen = 0;
    if (progress)
        http.OnProgress = [&](TObject*, const std::string&, int, int read, int, int, uint8_t, float, TStream*) {
            seen = read;
        };
    ok = false;
    http.OnDone = [&](TObject*, const std::string&, int size, TStream*) {
        ok = true;
        bytes = size;
    };
    const LARGE_INTEGER start = Now();
    http.Transfer(true);
    const double s = Seconds(start, Now());
    (void)seen;
    Sha256Digest digest{};
    if (checkedLimit >= 0 && !http.BodyDigest(digest)) ok = false;
    return s;
}

// Where the hashing cost lies: the system's SHA-256 alone over the same
// number of bytes, in blocks of the buffer size, from memory.
template <class Hasher>
double HashOnlyRun(int64_t size, int bufferSize) {
    std::vector<uint8_t> block(static_cast<size_t>(bufferSize), 0x5A);
    const LARGE_INTEGER start = Now();
    Hasher hasher;
    for (int64_t done = 0; done < size; done += bufferSize)
        hasher.Add(block.data(), static_cast<size_t>(std::min<int64_t>(bufferSize, size - done)));
    Sha256Digest digest{};
    hasher.Finish(digest);
    return Seconds(start, Now());
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool ParseArgs(int argc, char** argv, Options& o) {
    if (const char* env = std::getenv("QM_TEST_SERVER_PORT")) o.port = std::atoi(env);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--port" && hasValue) o.port = std::atoi(argv[++i]);
        else if (a == "--mib" && hasValue) o.mib = std::max(1, std::atoi(argv[++i]));
        else if (a == "--runs" && hasValue) o.runs = std::max(1, std::atoi(argv[++i]));
        else return false;
    }
    return o.port > 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: http_throughput_bench [--port N] [--mib N] [--runs N]\n"
                             "(the port defaults to QM_TEST_SERVER_PORT)\n");
        return 2;
    }
    const int64_t size = static_cast<int64_t>(o.mib) * 1024 * 1024;
    const std::string path = "/bytes/" + std::to_string(size) + "/bench.bin";
    const std::string file = TempFile("qm-http-bench.bin");
    std::printf("HTTP engine throughput: %d MiB from 127.0.0.1:%d to a file, %d runs\n", o.mib, o.port, o.runs);
    std::printf("Speed ratios per run (1.00 keeps pace): median [lowest..highest]\n");
    std::printf("%8s  %-28s %9s %9s  %s\n", "buffer", "what", "seconds", "MiB/s", "ratio");
    int status = 0;
    for (int bufferSize : {4096, 65536}) {
        std::vector<double> base, engine, quiet, check, systemHash, engineOfLoop, quietOfLoop,
            withOfWithout, checkOfEngine;
        for (int run = 0; run < o.runs; ++run) {
            int64_t b1 = 0, b2 = 0, b3 = 0;
            bool ok2 = false, ok3 = false;
            const double b = BaselineRun(o, path, bufferSize, file, b1);
            const double e = EngineRun(o, path, bufferSize, file, true, b2, ok2);
            const double q = EngineRun(o, path, bufferSize, file, false, b3, ok3);
            // A signed release file: hashed by the engine as it streams in.
            int64_t b4 = 0;
            bool ok4 = false;
            const double c = EngineRun(o, path, bufferSize, file, true, b4, ok4, size);
            if (!ok4 || b4 != size) status = 1;
            if (b1 != size || b2 != size || b3 != size || !ok2 || !ok3) {
                std::printf("run %d: incomplete download (baseline %lld, engine %lld, engine %lld bytes)\n", run,
                            static_cast<long long>(b1), static_cast<long long>(b2), static_cast<long long>(b3));
                status = 1;
                continue;
            }
            base.push_back(b);
            engine.push_back(e);
            quiet.push_back(q);
            engineOfLoop.push_back(b / e);
            quietOfLoop.push_back(b / q);
            withOfWithout.push_back(q / e);
            check.push_back(c);
            systemHash.push_back(HashOnlyRun<Sha256Hasher>(size, bufferSize));
            checkOfEngine.push_back((c - e) / e);
        }
        if (base.empty()) continue;
        const double mb = static_cast<double>(size) / (1024.0 * 1024.0);
        const auto row = [&](const char* what, const std::vector<double>& seconds, const char* ratioName,
                             const std::vector<double>* ratios) {
            const double m = Median(seconds);
            std::printf("%8d  %-28s %9.3f %9.1f", bufferSize, what, m, mb / m);
            if (ratios)
                std::printf("  %.2f [%.2f..%.2f] %s", Median(*ratios), *std::min_element(ratios->begin(), ratios->end()),
                            *std::max_element(ratios->begin(), ratios->end()), ratioName);
            std::printf("\n");
        };
        row("WinInet read loop", base, "", nullptr);
        row("engine, OnProgress per block", engine, "of the loop", &engineOfLoop);
        row("engine, no OnProgress", quiet, "of the loop", &quietOfLoop);
        std::printf("%8d  %-28s %9s %9s  %.2f [%.2f..%.2f] with OnProgress / without\n", bufferSize, "", "", "",
                    Median(withOfWithout), *std::min_element(withOfWithout.begin(), withOfWithout.end()),
                    *std::max_element(withOfWithout.begin(), withOfWithout.end()));
        row("signed check: hashed streaming", check, "extra time of the engine's", &checkOfEngine);
        row("system SHA-256 from memory", systemHash, "", nullptr);
        std::fflush(stdout);
    }
    DeleteFileW(Widen(file).c_str());
    return status;
}
