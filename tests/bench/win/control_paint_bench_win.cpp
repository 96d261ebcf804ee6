// The cost of the control skins: one skinned WM_PAINT of a push button, a
// check box, a radio button, a group box and a drop-down combo box against the system's own paint
// of the same control unskinned. Prints medians and their ratios, measured
// in one run; it reports, it never judges.
//
//   control_paint_bench.exe [--runs N]
//
// Run it where GDI works, e.g. after `source tools/wine-env.sh;
// qm_start_display; qm_init_prefix`.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <vector>

#include "framework/private_messages.h"
#include "skin/controls/control_skinner_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/skin_data.h"
#include "skin/skin_engine_win.h"
#include "tests/bench/win/bench_support_win.h"

namespace {

using bench::MedianOfBatches;
using bench::Pump;
using bench::StoredSkin;

struct Kind {
    const char* name;
    const wchar_t* windowClass;
    DWORD style;
};
constexpr Kind kKinds[] = {
    {"push button", L"BUTTON", BS_PUSHBUTTON},
    {"check box", L"BUTTON", BS_AUTOCHECKBOX},
    {"radio button", L"BUTTON", BS_AUTORADIOBUTTON},
    {"group box", L"BUTTON", BS_GROUPBOX},
    {"combo box", L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL},
};

// A plain window with one control window of each kind.
struct Host {
    HWND window = nullptr;
    std::vector<HWND> controls;
    ~Host() {
        if (window) DestroyWindow(window);
    }
};

std::unique_ptr<Host> MakeHost(int left) {
    auto host = std::make_unique<Host>();
    host->window = CreateWindowExW(0, L"#32770", L"Controls", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, left, 20, 300,
                                   310, nullptr, nullptr, nullptr, nullptr);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    int y = 10;
    for (const Kind& k : kKinds) {
        HWND c = CreateWindowExW(0, k.windowClass, L"Download", WS_CHILD | WS_VISIBLE | k.style, 10, y, 200, 40,
                                 host->window, nullptr, nullptr, nullptr);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (std::wcscmp(k.windowClass, L"COMBOBOX") == 0) {
            SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Download"));
            SendMessageW(c, CB_SETCURSEL, 0, 0);
        }
        host->controls.push_back(c);
        y += 50;
    }
    Pump();
    return host;
}

// Milliseconds per paint (invalidate and update), as the median of batches.
double TimePaint(HWND control, int runs) {
    return MedianOfBatches(runs, [control](int) {
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
    });
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = bench::RunsArgument(argc, argv, 50);
    const std::vector<uint8_t> packed = StoredSkin();
    if (packed.empty()) {
        std::printf("control_paint_bench: the stored skin is missing from this tool\n");
        return 1;
    }
    qm::InstallSkinEngine();
    qm::InstallControlSkins();
    qm::SkinHooks().showMessage = [](const std::string& text) { std::printf("skin refused: %s\n", text.c_str()); };
    qm::TSkinData data(nullptr);
    data.SkinStream().Write(packed.data(), static_cast<int64_t>(packed.size()));
    if (!data.LoadSkinData()) {
        std::printf("control_paint_bench: the skin did not load\n");
        return 1;
    }

    auto plain = MakeHost(10);
    auto skinned = MakeHost(400);
    qm::TWinSkinForm skin(skinned->window, GetModuleHandleW(nullptr), "");
    skin.Attach(data, nullptr);
    SendMessageW(skinned->window, qm::CM_SKINSTART, 0, 1000);
    Pump();

    std::printf("%-14s %12s %12s %8s\n", "control", "system ms", "skinned ms", "ratio");
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        const double system = TimePaint(plain->controls[i], runs);
        const double painted = TimePaint(skinned->controls[i], runs);
        std::printf("%-14s %12.4f %12.4f %8.2f%s\n", kKinds[i].name, system, painted, system > 0 ? painted / system : 0.0,
                    skin.FindControlSkin(skinned->controls[i]) ? "" : "  (not skinned)");
    }
    skin.Unskin();
    return 0;
}
