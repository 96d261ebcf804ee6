// The real program downloading a large release file with its wizard on the
// screen, against a plain WinInet read loop with the same buffer size that
// fetches the same file by the same road (the update host through the
// prefix's proxy setting) into a file. For each buffer size the program is
// given that TransferBufferSize in its stored settings. Prints, per buffer
// size, the median seconds of both and the median, lowest and highest of the
// per-run speed ratios (loop time / program time: 1.0 keeps pace with the
// loop). It reports; it never judges.
//
//   upgrade_download_bench.exe [--mib N] [--runs N] [--verbose]
//
// Needs what the end-to-end tests need (tools/bench-download.sh sets it up):
// QM_E2E_SERVER naming the local update server, the update host routed to it.
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/bench/win/bench_support_win.h"
#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/stored_settings_win.h"
#include "tests/e2e/update_server_control_win.h"
#include "tests/e2e/upgrader_session_win.h"
#include "upgrader/http/http_options.h"

namespace {

using namespace e2e;
namespace tx = upgrader_text;

constexpr auto kWindowTimeout = 30000ms;
constexpr DWORD kDownloadTimeoutMs = 300000;
constexpr wchar_t kWizardCaption[] = L"Quillmark Web Install Updater";

struct Options {
    int mib = 64;
    int runs = 5;
    bool verbose = false;
};

std::string BigFilePath(const Options& o) {
    return "/bytes/" + std::to_string(static_cast<int64_t>(o.mib) * 1024 * 1024) + "/bench-release.bin";
}

std::string InfoFile(const Options& o) {
    return "Quillmark web install: release information\r\n\r\n"
           "#product=Quillmark\r\n"
           "#version=1.1\r\n"
           "#url=" +
           UpdateUrl(BigFilePath(o)) +
           "\r\n"
           "#message={A large release.}\r\n";
}

// The loop: one request by the preconfigured road, blocks of the buffer
// size, each written to the file. Seconds, or a negative number on failure.
double LoopRun(const Options& o, int bufferSize, const std::wstring& file) {
    const double start = bench::NowMs();
    int64_t bytes = 0;
    HINTERNET session = InternetOpenW(L"download baseline", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    HINTERNET connection = InternetConnectW(session, Widen(kUpdateHost).c_str(), INTERNET_DEFAULT_HTTP_PORT,
                                            nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    const wchar_t* accept[] = {L"text/html, */*", nullptr};
    const DWORD flags = qm::RequestFlags(qm::kDefaultCacheOptions, qm::kDefaultInternetOptions, false);
    HINTERNET request =
        HttpOpenRequestW(connection, L"GET", Widen(BigFilePath(o)).c_str(), nullptr, L"", accept, flags, 0);
    HANDLE out = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (request && out != INVALID_HANDLE_VALUE && HttpSendRequestW(request, nullptr, 0, nullptr, 0)) {
        std::vector<char> buffer(static_cast<size_t>(bufferSize));
        DWORD n = 0, written = 0;
        while (InternetReadFile(request, buffer.data(), static_cast<DWORD>(buffer.size()), &n) && n) {
            WriteFile(out, buffer.data(), n, &written, nullptr);
            bytes += n;
        }
    }
    const double seconds = (bench::NowMs() - start) / 1000.0;
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (request) InternetCloseHandle(request);
    if (connection) InternetCloseHandle(connection);
    if (session) InternetCloseHandle(session);
    DeleteFileW(file.c_str());
    return bytes == static_cast<int64_t>(o.mib) * 1024 * 1024 ? seconds : -1;
}

bool IsTitle(const std::string& text) { return text == tx::kDownloadingFiles || text == tx::kUpgradeCompleted; }

// The program from the Download button to its completed wizard: seconds from
// the wizard's appearance (the download starts right after it shows) to its
// completed state, or a negative number on failure. The program is ended
// afterwards without handing over.
double ProgramRun(const Options& o, const ScratchInstall& install) {
    RunningProgram program = StartProgram(install);
    if (!program.dialog) {
        std::printf("  the program did not start: %s\n", program.problem.c_str());
        return -1;
    }
    double seconds = -1;
    HWND download = FindButton(program.dialog, "Download");
    if (download && Click(download)) {
        HWND ask = WaitForUpgraderWindow(program.process->Id(), UpgraderWindow::Ask, kWindowTimeout);
        HWND yes = ask ? FindButton(ask, tx::kYes) : nullptr;
        if (yes && Click(yes)) {
            // Found by its caption, the cheapest look: the download starts
            // right after the wizard shows, and at 64 KiB blocks it may take
            // less than half a second.
            HWND wizard = nullptr;
            const double until = bench::NowMs() + 30000;
            while (!(wizard = FindWindowW(nullptr, kWizardCaption)) && bench::NowMs() < until) Sleep(0);
            const double start = bench::NowMs();
            HWND title = wizard ? FindLabel(wizard, IsTitle) : nullptr;
            // Read every 5 ms: each reading is a message the program's window
            // thread answers, so the program is not asked more often.
            while (title && bench::NowMs() - start < kDownloadTimeoutMs) {
                if (Narrow(Text(title).value_or(L"")) == tx::kUpgradeCompleted) {
                    seconds = (bench::NowMs() - start) / 1000.0;
                    break;
                }
                if (!IsWindow(title)) break;
                Sleep(5);
            }
        }
    }
    if (seconds < 0) std::printf("  no completed download; %s\n", DescribeWindows(program.process->Id()).c_str());
    program.process->Terminate();
    program.process->WaitForExit(10000ms);
    // Only a whole file counts.
    const std::wstring file = install.Staged(L"bench-release.bin.uTMP");
    WIN32_FILE_ATTRIBUTE_DATA data{};
    const bool whole = !file.empty() && GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data) &&
                       ((static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) ==
                           static_cast<int64_t>(o.mib) * 1024 * 1024;
    if (seconds > 0 && !whole) {
        std::printf("  the program's file is not whole\n");
        return -1;
    }
    return seconds;
}

// A scratch copy of the program that reads and writes blocks of bufferSize.
std::optional<ScratchInstall> ProgramCopy(int bufferSize, std::string* error) {
    std::optional<ScratchInstall> install = ScratchInstall::Make(L"bench-" + std::to_wstring(bufferSize), error);
    if (install && !AddStoredSettings(install->ProgramPath(),
                                      {{"ZuvuDirodezi: TauZuvuDirodezi {",
                                        "TransferBufferSize = " + std::to_string(bufferSize)}},
                                      error))
        return std::nullopt;
    return install;
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--mib" && hasValue) o.mib = std::max(1, std::atoi(argv[++i]));
        else if (a == "--runs" && hasValue) o.runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--verbose") o.verbose = true;
        else return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: upgrade_download_bench [--mib N] [--runs N] [--verbose]\n");
        return 2;
    }
    std::optional<UpdateServerControl> server = UpdateServerControl::FromEnvironment();
    if (!server) {
        std::fprintf(stderr, "upgrade_download_bench: QM_E2E_SERVER is not set (run tools/bench-download.sh)\n");
        return 2;
    }
    std::string error;
    // Signed once, as its publisher would: the program as shipped takes no
    // other release, and the server then hashes the large file only once.
    if (!server->Reset(&error) || !server->PutFile(kInfoPath, InfoFile(o), &error) ||
        !server->Sign(kInfoPath, "demo", &error)) {
        std::fprintf(stderr, "upgrade_download_bench: the server refused the release: %s\n", error.c_str());
        return 2;
    }
    std::printf("The program downloading %d MiB with its wizard shown, against a WinInet read loop; %d runs\n",
                o.mib, o.runs);
    std::printf("%8s %12s %12s %12s %12s %12s\n", "buffer", "loop s", "program s", "ratio", "lowest", "highest");
    int status = 0;
    for (int bufferSize : {4096, 65536}) {
        std::vector<double> loop, program, ratios;
        const bool verbose = o.verbose;
        for (int run = 0; run < o.runs; ++run) {
            // A fresh copy each run: what a stopped run left behind (its run
            // folder, its resume area) would make the next one resume.
            std::optional<ScratchInstall> install = ProgramCopy(bufferSize, &error);
            if (!install) {
                std::printf("%8d  no program copy: %s\n", bufferSize, error.c_str());
                status = 1;
                break;
            }
            const std::wstring loopFile = install->TempFolder() + L"loop.bin";
            // Each takes the first place in turn: a run finds the disk still
            // writing what the run before it wrote.
            double l = -1, p = -1;
            if (run % 2 == 0) {
                l = LoopRun(o, bufferSize, loopFile);
                Sleep(500);
                p = ProgramRun(o, *install);
            } else {
                p = ProgramRun(o, *install);
                Sleep(500);
                l = LoopRun(o, bufferSize, loopFile);
            }
            Sleep(500);
            if (l <= 0 || p <= 0) {
                std::printf("%8d  run %d failed (loop %.3f s, program %.3f s)\n", bufferSize, run, l, p);
                status = 1;
                continue;
            }
            if (verbose) std::printf("%8d  run %d: loop %.3f s, program %.3f s\n", bufferSize, run, l, p);
            loop.push_back(l);
            program.push_back(p);
            ratios.push_back(l / p);
        }
        if (ratios.empty()) continue;
        std::printf("%8d %12.3f %12.3f %12.2f %12.2f %12.2f\n", bufferSize, bench::Median(loop),
                    bench::Median(program), bench::Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
        std::fflush(stdout);
    }
    return status;
}
