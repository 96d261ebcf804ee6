// Decode speed of the stored skin LunaMetallic, against zlib's inflate of the
// same archive packed at level 9. The LZH scheme is older and slower by
// design; the ratio tells how much a skin load pays for it.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "skin/lzh.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Four parent_path steps climb from the source file to the folder that holds tests, then into
// resources/skin. A missing file yields empty bytes, which main refuses.
const Bytes& Packed() {
    static const Bytes packed = [] {
        const auto path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
                          "resources" / "skin" / "LunaMetallic.skin";
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return packed;
}

const Bytes& Archive() {
    // The decode status is not kept; main treats an empty result as failure.
    static const Bytes archive = qm::UnpackLzhStream(Packed()).data;
    return archive;
}

const Bytes& Deflated() {
    static const Bytes deflated = [] {
        // compressBound gives the worst-case size; compress2 writes the real length into `size`,
        // and the buffer is trimmed to it.
        uLongf size = compressBound(static_cast<uLong>(Archive().size()));
        Bytes out(size);
        compress2(out.data(), &size, Archive().data(), static_cast<uLong>(Archive().size()), 9);
        out.resize(size);
        return out;
    }();
    return deflated;
}

void BM_LzhDecodeSkin(benchmark::State& state) {
    for (auto _ : state) {
        // Each iteration decodes the whole packed skin again; DoNotOptimize keeps the result from
        // being discarded.
        qm::LzhStreamResult r = qm::UnpackLzhStream(Packed());
        benchmark::DoNotOptimize(r.data.data());
    }
    // Both benchmarks count the unpacked archive's bytes per iteration, so their rates compare as
    // output bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Archive().size()));
}
BENCHMARK(BM_LzhDecodeSkin);

void BM_ZlibInflateSkin(benchmark::State& state) {
    // The output buffer is allocated once, outside the timed loop.
    Bytes out(Archive().size());
    for (auto _ : state) {
        // uncompress overwrites `size` with the length it produced, so it is reset to the full
        // capacity on every iteration.
        uLongf size = static_cast<uLongf>(out.size());
        uncompress(out.data(), &size, Deflated().data(), static_cast<uLong>(Deflated().size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Archive().size()));
}
BENCHMARK(BM_ZlibInflateSkin);

// Keeps each benchmark's rate so that the ratio can be printed at the end.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions, the mean stands for the benchmark.
            const bool plain = run.run_type == Run::RT_Iteration;
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            auto it = run.counters.find("bytes_per_second");
            // Rates are keyed by function name, so a later matching run replaces an earlier one.
            if ((plain || mean) && it != run.counters.end()) rates[run.run_name.function_name] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Both are loaded here, before any timing, so the first timed iteration does not pay for
    // reading or decoding the file.
    if (Packed().empty() || Archive().empty()) {
        std::fprintf(stderr, "bench_lzh: LunaMetallic.skin not found or not readable\n");
        return 1;
    }
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("LunaMetallic: packed %zu bytes (LZH), %zu bytes (zlib -9), unpacked %zu bytes\n", Packed().size(),
                Deflated().size(), Archive().size());
    // operator[] yields 0 for a benchmark that did not run, e.g. one left out by a filter, and the
    // check below then skips the ratio.
    const double lzh = reporter.rates["BM_LzhDecodeSkin"];
    const double zlib = reporter.rates["BM_ZlibInflateSkin"];
    if (lzh > 0 && zlib > 0) {
        std::printf("LZH decode %.1f MB/s, zlib inflate %.1f MB/s, ratio LZH/zlib = %.3f\n", lzh / 1e6, zlib / 1e6,
                    lzh / zlib);
    }
    benchmark::Shutdown();
    return 0;
}
