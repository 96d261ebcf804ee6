// The cost of one message through the framework: to a form (our own window
// class) and to a button (a system class behind our subclass chain, as every
// skinned control is), against the same message to a bare window of the
// platform's default procedure. A window property read is printed beside
// them, for what finding an object by property would add to every message.
// Prints medians and their ratios, measured in one run; it reports, it never
// judges.
//
//   message_dispatch_bench.exe [--runs N]
//
// Run it where windows can be made, e.g. after `source tools/wine-env.sh;
// qm_start_display; qm_init_prefix`.
#include <windows.h>

#include <cstdio>
#include <functional>

#include "framework/application_win.h"
#include "framework/button_win.h"
#include "framework/form_win.h"
#include "tests/bench/win/bench_support_win.h"

namespace {

constexpr int kBatch = 2000;
constexpr wchar_t kBareClass[] = L"QmBenchBareWindow";
constexpr wchar_t kProbeProperty[] = L"QmBenchProbe";

// Microseconds per call, as the median over runs of batches.
double MicrosecondsPerCall(int runs, const std::function<void()>& call) {
    std::vector<double> batches;
    for (int r = 0; r < runs; ++r) {
        const double start = bench::NowMs();
        for (int k = 0; k < kBatch; ++k) call();
        batches.push_back((bench::NowMs() - start) * 1000.0 / kBatch);
    }
    return bench::Median(batches);
}

HWND MakeBareWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kBareClass;
    RegisterClassW(&wc);
    return CreateWindowExW(0, kBareClass, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = bench::RunsArgument(argc, argv, 30);
    qm::TApplication app;
    qm::TForm form(nullptr);
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    auto* button = new qm::TButton(&form);
    button->SetParent(&form);
    const HWND formWindow = form.HandleNeeded();
    const HWND buttonWindow = button->HandleNeeded();
    const HWND bare = MakeBareWindow();
    if (!formWindow || !buttonWindow || !bare) {
        std::printf("message_dispatch_bench: the windows could not be made\n");
        return 1;
    }
    SetPropW(bare, kProbeProperty, reinterpret_cast<HANDLE>(1));

    const double base = MicrosecondsPerCall(runs, [&] { SendMessageW(bare, WM_NULL, 0, 0); });
    const double toForm = MicrosecondsPerCall(runs, [&] { SendMessageW(formWindow, WM_NULL, 0, 0); });
    const double toButton = MicrosecondsPerCall(runs, [&] { SendMessageW(buttonWindow, WM_NULL, 0, 0); });
    const double property = MicrosecondsPerCall(runs, [&] { GetPropW(bare, kProbeProperty); });

    std::printf("one message, median of %d batches of %d\n", runs, kBatch);
    std::printf("  bare window (default procedure)   %8.3f us\n", base);
    std::printf("  form (our window class)           %8.3f us   ratio %.2f\n", toForm, toForm / base);
    std::printf("  button (system class, subclassed) %8.3f us   ratio %.2f\n", toButton, toButton / base);
    std::printf("  one window property read          %8.3f us   ratio %.2f\n", property, property / base);
    DestroyWindow(bare);
    return 0;
}
