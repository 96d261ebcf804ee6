#pragma once
// What the Windows benchmarks share: a millisecond clock, medians, and the
// stored skin the tools carry as a resource.
#include <windows.h>

#include <algorithm>
#include <cstdint>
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

// The stored skin LunaMetallic built into the tool (empty when it is not).
inline std::vector<uint8_t> StoredSkin() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, L"LUNAMETALLIC_SKIN", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) return {};
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    return std::vector<uint8_t>(data, data + SizeofResource(module, found));
}

} // namespace bench
