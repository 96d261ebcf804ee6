// The cost of the skinned frame: one skinned WM_NCPAINT of a window shaped
// like the main dialog against the system's own non-client paint of the same
// window unskinned, and the building of the window region. Prints medians
// and their ratio, measured in one run; it reports, it never judges.
//
//   frame_paint_bench.exe [--runs N]
//
// Run it where GDI works, e.g. after `source tools/wine-env.sh;
// qm_start_display; qm_init_prefix`.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <vector>

#include "framework/form_win.h"
#include "framework/private_messages.h"
#include "skin/frame/frame_region_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/skin_data.h"
#include "skin/skin_engine_win.h"
#include "skin/skin_objects_win.h"
#include "tests/bench/win/bench_support_win.h"

namespace {

using bench::Median;
using bench::MedianOfBatches;
using bench::NowMs;
using bench::Pump;
using bench::StoredSkin;

// A window shaped like the main dialog: a dialog frame with a system menu,
// a client of 443 x 233.
std::unique_ptr<qm::TForm> DialogLike(int left) {
    auto form = std::make_unique<qm::TForm>(nullptr);
    form->SetBorderStyle(qm::bsDialog);
    form->SetBorderIcons(1u << qm::biSystemMenu);
    form->SetCaption("Quillmark Web Install");
    form->SetClientWidth(443);
    form->SetClientHeight(233);
    form->SetPosition(qm::poDesigned);
    form->SetLeft(left);
    form->SetTop(20);
    form->Show();
    Pump();
    return form;
}

// Milliseconds per message, as the median of batches.
double TimeNcPaint(HWND window, int runs) {
    return MedianOfBatches(runs, [window](int) { SendMessageW(window, WM_NCPAINT, 1, 0); });
}

// A caption that changes between active and inactive: every paint composes
// the caption band (text and buttons) anew.
double TimeActivationPaint(HWND window, int runs) {
    return MedianOfBatches(runs, [window](int k) { SendMessageW(window, WM_NCACTIVATE, k % 2, 0); });
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = bench::RunsArgument(argc, argv, 50);
    const std::vector<uint8_t> packed = StoredSkin();
    if (packed.empty()) {
        std::printf("frame_paint_bench: the stored skin is missing from this tool\n");
        return 1;
    }
    qm::InstallSkinEngine();
    qm::SkinHooks().showMessage = [](const std::string& text) { std::printf("skin refused: %s\n", text.c_str()); };
    qm::TSkinData data(nullptr);
    data.SkinStream().Write(packed.data(), static_cast<int64_t>(packed.size()));
    if (!data.LoadSkinData()) {
        std::printf("frame_paint_bench: the skin did not load\n");
        return 1;
    }

    auto plain = DialogLike(10);
    auto skinned = DialogLike(500);
    qm::TWinSkinForm skin(skinned->Handle(), GetModuleHandleW(nullptr), "");
    skin.Attach(data, skinned.get());
    SendMessageW(skinned->Handle(), qm::CM_SKINSTART, 0, 1000);
    Pump();

    const double system = TimeNcPaint(plain->Handle(), runs);
    const double painted = TimeNcPaint(skinned->Handle(), runs);
    const double systemToggle = TimeActivationPaint(plain->Handle(), runs);
    const double skinnedToggle = TimeActivationPaint(skinned->Handle(), runs);

    RECT wr;
    GetWindowRect(skinned->Handle(), &wr);
    std::vector<double> region;
    for (int i = 0; i < runs; ++i) {
        const double start = NowMs();
        qm::RegionHandle r =
            qm::BuildFrameRegion(qm::SkinObjects(data), wr.right - wr.left, wr.bottom - wr.top, skin.Metrics(), false);
        region.push_back(NowMs() - start);
    }
    const double built = Median(region);

    std::printf("skinned frame, %d runs, window %ld x %ld\n", runs, wr.right - wr.left, wr.bottom - wr.top);
    std::printf("  system WM_NCPAINT (unskinned): median %.3f ms\n", system);
    std::printf("  skinned WM_NCPAINT:            median %.3f ms\n", painted);
    std::printf("  ratio skinned / system:        %.2f\n", system > 0 ? painted / system : 0.0);
    std::printf("  system activation repaint:     median %.3f ms\n", systemToggle);
    std::printf("  skinned activation repaint:    median %.3f ms (caption band composed anew)\n", skinnedToggle);
    std::printf("  ratio skinned / system:        %.2f\n", systemToggle > 0 ? skinnedToggle / systemToggle : 0.0);
    std::printf("  region build:                  median %.3f ms (%.2f system paints)\n", built,
                system > 0 ? built / system : 0.0);
    skin.Unskin();
    return 0;
}
