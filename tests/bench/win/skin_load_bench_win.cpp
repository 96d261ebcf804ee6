// How long loading the stored skin takes under the platform: the whole load
// as the program does it (decode, archive, INI text, the frame's objects;
// the other elements wait for their first use) against the decode alone, and
// against a load followed by making every element of the skin, as a start
// that built all of them up front would. Prints medians and their ratios; it
// reports, it never judges.
//
//   skin_load_bench.exe [--runs N]
//
// The skin is the one the program carries (built into this tool as well).
// Run it where GDI works, e.g. after `source tools/wine-env.sh;
// qm_start_display; qm_init_prefix`.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "skin/lzh.h"
#include "skin/skin_data.h"
#include "skin/skin_engine_win.h"
#include "skin/skin_objects_win.h"
#include "tests/bench/win/bench_support_win.h"

namespace {

using bench::Median;
using bench::NowMs;
using bench::StoredSkin;

// Asks for every element of the table, so that each is made.
int MakeEveryElement(const qm::TSkinObjects& skin) {
    int made = 0;
#define QM_ASK(member, cls, section, reader, second, frames) made += skin.member() != nullptr;
    QM_SKIN_ELEMENTS(QM_ASK)
#undef QM_ASK
    return made;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = bench::RunsArgument(argc, argv, 50);
    const std::vector<uint8_t> packed = StoredSkin();
    if (packed.empty()) {
        std::printf("skin_load_bench: the stored skin is missing from this tool\n");
        return 1;
    }
    qm::InstallSkinEngine();
    qm::SkinHooks().showMessage = [](const std::string& text) { std::printf("skin refused: %s\n", text.c_str()); };

    std::vector<double> decode, whole, eager;
    size_t unpacked = 0;
    int elements = 0;
    qm::TSkinData data(nullptr);
    data.SkinStream().Write(packed.data(), static_cast<int64_t>(packed.size()));
    for (int i = 0; i < runs; ++i) {
        double start = NowMs();
        const qm::LzhStreamResult r = qm::UnpackLzhStream(packed);
        decode.push_back(NowMs() - start);
        unpacked = r.data.size();

        start = NowMs();
        const bool ok = data.LoadSkinData();
        whole.push_back(NowMs() - start);
        if (!ok) {
            std::printf("skin_load_bench: the skin did not load\n");
            return 1;
        }

        start = NowMs();
        data.LoadSkinData();
        elements = MakeEveryElement(qm::SkinObjects(data));
        eager.push_back(NowMs() - start);
    }
    const double d = Median(decode);
    const double w = Median(whole);
    const double e = Median(eager);
    std::printf("skin load, %d runs, %zu bytes packed, %zu unpacked, %zu caption buttons\n", runs, packed.size(),
                unpacked, qm::SkinObjects(data).SysButtons.size());
    std::printf("  decode alone: median %.3f ms\n", d);
    std::printf("  whole load:   median %.3f ms\n", w);
    std::printf("  load and all %d elements made: median %.3f ms\n", elements, e);
    std::printf("  ratio whole / decode: %.2f\n", d > 0 ? w / d : 0.0);
    std::printf("  ratio whole / with every element: %.2f\n", e > 0 ? w / e : 0.0);
    return 0;
}
