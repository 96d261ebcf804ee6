// Measures how long a program takes from process start until its main window
// shows skinned, for the real program and for the bare dialogs beside this
// tool, and prints the medians and their ratios. It reports; it never judges.
//
//   startup_bench.exe [--runs N] [--caption TEXT] [--unskinned | --both-skinned] [PROGRAM [BASELINE...]]
//
// The program counts as shown once its window is visible, carries the skin's
// window region (set together with the first skinned frame paint) and its
// thread answers a message, so every start-up handler has run; the bare
// dialog has no skin, so it counts once visible and answering. --unskinned
// drops the region condition for a program without a skin; --both-skinned
// asks it of the baselines too, to compare two builds of the program.
//
// PROGRAM defaults to app\QuillmarkWebInstall.exe of the build tree, the
// baselines to the two bare dialogs next to this tool: minimal_dialog.exe,
// and minimal_dialog_manifest.exe, the same asking for the version 6 common
// controls as most programs do, which the platform then loads at start.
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
  std::vector<std::wstring> baselines;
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
  options.program = positional.size() > 0 ? positional[0]
                                          : FindUpwards(ExeFolder(), L"app\\QuillmarkWebInstall.exe", 4);
  if (positional.size() > 1)
    options.baselines.assign(positional.begin() + 1, positional.end());
  else
    options.baselines = {ExeFolder() + L"minimal_dialog.exe", ExeFolder() + L"minimal_dialog_manifest.exe"};
  return options;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::printf("usage: startup_bench [--runs N] [--caption TEXT] [--unskinned | --both-skinned] [PROGRAM [BASELINE...]]\n");
    return 2;
  }
  std::vector<const std::wstring*> paths{&options->program};
  for (const std::wstring& baseline : options->baselines) paths.push_back(&baseline);
  for (const std::wstring* path : paths) {
    if (path->empty() || !FileExists(*path)) {
      std::printf("startup_bench: program not found: %s\n",
                  path->empty() ? "app\\QuillmarkWebInstall.exe" : Narrow(*path).c_str());
      return 1;
    }
  }

  std::printf("start-up until the window \"%s\" shows%s, %d runs each\n", Narrow(options->caption).c_str(),
              options->programSkinned ? " (the program's skinned, with its region)" : "", options->runs);
  struct Series {
    const std::wstring* path;
    bool skinned;
    bool shows;
    std::vector<double> times;
  };
  std::vector<Series> series;
  for (const std::wstring* path : paths) {
    const bool skinned = path == &options->program ? options->programSkinned : options->baselineSkinned;
    series.push_back({path, skinned, false, {}});
  }
  // One unmeasured start of each fills the system's file cache; a program
  // that cannot show its window at all is not started again and again.
  for (Series& s : series) s.shows = TimeOneStart(*s.path, options->caption, s.skinned).has_value();
  for (int run = 0; run < options->runs; ++run) {
    // Taking turns keeps slow drifts of the machine from favouring one side.
    for (Series& s : series) {
      if (!s.shows) continue;
      if (std::optional<double> t = TimeOneStart(*s.path, options->caption, s.skinned)) s.times.push_back(*t);
    }
  }
  for (const Series& s : series) PrintSeries(&s == &series.front() ? "program" : "baseline", *s.path, s.times);
  const std::vector<double>& program = series.front().times;
  for (size_t i = 1; i < series.size(); ++i) {
    const std::vector<double>& baseline = series[i].times;
    if (program.empty() || baseline.empty()) continue;
    std::printf("ratio program/%s: %.2f (medians), %.2f (fastest runs)\n", Narrow(FileName(*series[i].path)).c_str(),
                Median(program) / Median(baseline),
                *std::min_element(program.begin(), program.end()) /
                    *std::min_element(baseline.begin(), baseline.end()));
  }
  std::fflush(stdout);
  return 0;
}
