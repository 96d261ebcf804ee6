// Measures how long a program takes from process start until its main window
// shows skinned, for the real program and for the bare dialog beside this
// tool, and prints the medians and their ratio. It reports; it never judges.
//
//   startup_bench.exe [--runs N] [--caption TEXT] [--unskinned | --both-skinned] [PROGRAM [BASELINE]]
//
// The program counts as shown once its window is visible, carries the skin's
// window region (set together with the first skinned frame paint) and its
// thread answers a message, so every start-up handler has run; the bare
// dialog has no skin, so it counts once visible and answering. --unskinned
// drops the region condition for a program without a skin; --both-skinned
// asks it of the baseline too, to compare two builds of the program.
//
// PROGRAM defaults to app\QuillmarkWebInstall.exe of the build tree, BASELINE
// to minimal_dialog.exe next to this tool.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/bench/win/bench_support_win.h"
#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"

namespace {

using namespace e2e;

constexpr auto kWindowTimeout = 30000ms;
constexpr auto kExitTimeout = 15000ms;

struct Options {
  int runs = 10;
  std::wstring caption = L"Quillmark Web Install";
  bool programSkinned = true;
  bool baselineSkinned = false;
  std::wstring program;
  std::wstring baseline;
};

using bench::NowMs;

bool HasRegion(HWND window) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const bool has = GetWindowRgn(window, region) != ERROR;
  DeleteObject(region);
  return has;
}

// The window's thread has left the handler it was in and reached its loop.
bool Answers(HWND window) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored) != 0;
}

// One start: milliseconds until the window shows (skinned when asked), or
// empty when it never did.
std::optional<double> TimeOneStart(const std::wstring& program, const std::wstring& caption, bool skinned) {
  double start = NowMs();
  std::wstring error;
  std::optional<Process> process = Process::Start(program, {}, &error);
  if (!process) {
    std::printf("  cannot start: %s\n", Narrow(error).c_str());
    return std::nullopt;
  }
  HWND window = nullptr;
  auto deadline = std::chrono::steady_clock::now() + kWindowTimeout;
  for (;;) {
    window = FindTopLevelWindow(process->Id(), caption);
    if (window && (!skinned || HasRegion(window))) break;
    window = nullptr;
    if (!process->Running() || std::chrono::steady_clock::now() > deadline) break;
    Sleep(1);
  }
  if (window && !Answers(window)) window = nullptr;
  double elapsed = NowMs() - start;
  if (window) Close(window);
  if (!process->WaitForExit(kExitTimeout)) process->Terminate();
  // Let the system finish tearing the process down before the next start.
  Sleep(200);
  if (!window) {
    std::printf("  no window \"%s\" appeared%s\n", Narrow(caption).c_str(), skinned ? " skinned" : "");
    return std::nullopt;
  }
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::wstring FileName(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void PrintSeries(const char* label, const std::wstring& program, const std::vector<double>& times) {
  if (times.empty()) {
    std::printf("%-9s %-28s no successful start\n", label, Narrow(FileName(program)).c_str());
    return;
  }
  auto [low, high] = std::minmax_element(times.begin(), times.end());
  std::printf("%-9s %-28s median %8.1f ms   min %8.1f   max %8.1f   (%zu runs)\n", label,
              Narrow(FileName(program)).c_str(), Median(times), *low, *high, times.size());
}

std::optional<Options> ParseOptions(int argc, wchar_t** argv) {
  Options options;
  std::vector<std::wstring> positional;
  for (int i = 1; i < argc; ++i) {
    std::wstring arg = argv[i];
    if (arg == L"--runs" && i + 1 < argc) {
      options.runs = std::clamp(_wtoi(argv[++i]), 1, 1000);
    } else if (arg == L"--caption" && i + 1 < argc) {
      options.caption = argv[++i];
    } else if (arg == L"--unskinned") {
      options.programSkinned = false;
    } else if (arg == L"--both-skinned") {
      options.baselineSkinned = true;
    } else if (!arg.empty() && arg[0] == L'-') {
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() > 2) return std::nullopt;
  options.program = positional.size() > 0 ? positional[0]
                                          : FindUpwards(ExeFolder(), L"app\\QuillmarkWebInstall.exe", 4);
  options.baseline = positional.size() > 1 ? positional[1] : ExeFolder() + L"minimal_dialog.exe";
  return options;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::printf("usage: startup_bench [--runs N] [--caption TEXT] [--unskinned | --both-skinned] [PROGRAM [BASELINE]]\n");
    return 2;
  }
  for (const std::wstring* path : {&options->program, &options->baseline}) {
    if (path->empty() || !FileExists(*path)) {
      std::printf("startup_bench: program not found: %s\n",
                  path->empty() ? "app\\QuillmarkWebInstall.exe" : Narrow(*path).c_str());
      return 1;
    }
  }

  std::printf("start-up until the window \"%s\" shows%s, %d runs each\n", Narrow(options->caption).c_str(),
              options->programSkinned ? " (the program's skinned, with its region)" : "", options->runs);
  // One unmeasured start of each fills the system's file cache; a program
  // that cannot show its window at all is not started again and again.
  const bool skinned = options->programSkinned;
  bool programShows = TimeOneStart(options->program, options->caption, skinned).has_value();
  bool baselineShows = TimeOneStart(options->baseline, options->caption, options->baselineSkinned).has_value();

  std::vector<double> program, baseline;
  for (int run = 0; run < options->runs; ++run) {
    // Alternating keeps slow drifts of the machine from favouring one side.
    if (programShows) {
      if (std::optional<double> t = TimeOneStart(options->program, options->caption, skinned)) program.push_back(*t);
    }
    if (baselineShows) {
      std::optional<double> t = TimeOneStart(options->baseline, options->caption, options->baselineSkinned);
      if (t) baseline.push_back(*t);
    }
  }
  PrintSeries("program", options->program, program);
  PrintSeries("baseline", options->baseline, baseline);
  if (!program.empty() && !baseline.empty()) {
    std::printf("ratio program/baseline: %.2f (medians), %.2f (fastest runs)\n", Median(program) / Median(baseline),
                *std::min_element(program.begin(), program.end()) /
                    *std::min_element(baseline.begin(), baseline.end()));
  }
  std::fflush(stdout);
  return 0;
}
