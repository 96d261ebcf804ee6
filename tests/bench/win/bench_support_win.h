#pragma once
// What the Windows benchmarks share: a millisecond clock, medians, and the
// stored skin the tools carry as a resource.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <vector>

namespace bench {

inline double NowMs() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Milliseconds per call of step(k), as the median over runs of batches of
// 20 calls; GDI's batch is flushed inside the timing.
template <class Step>
double MedianOfBatches(int runs, Step step) {
    constexpr int kBatch = 20;
    std::vector<double> batches;
    for (int i = 0; i < runs; ++i) {
        const double start = NowMs();
        for (int k = 0; k < kBatch; ++k) step(k);
        GdiFlush();
        batches.push_back((NowMs() - start) / kBatch);
    }
    return Median(batches);
}

// The value of `--runs N` (at least 1), or fallback without one.
inline int RunsArgument(int argc, wchar_t** argv, int fallback) {
    int runs = fallback;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::wcscmp(argv[i], L"--runs") == 0) runs = std::max(1, _wtoi(argv[i + 1]));
    return runs;
}

inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The stored skin LunaMetallic built into the tool (empty when it is not).
inline std::vector<uint8_t> StoredSkin() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, L"LUNAMETALLIC_SKIN", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) return {};
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    return std::vector<uint8_t>(data, data + SizeofResource(module, found));
}

} // namespace bench
