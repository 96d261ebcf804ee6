#pragma once
// The owner of one WinInet handle. The status callback is unhooked before the
// handle is closed, so that no notification about the closing reaches a
// component that is tearing down.
#include <windows.h>
#include <wininet.h>

#include <utility>

#include "base/late_wininet_win.h"

namespace qm {

class InetHandle {
public:
    InetHandle() = default;
    explicit InetHandle(HINTERNET h) : h_(h) {}
    InetHandle(InetHandle&& other) noexcept : h_(other.Release()) {}
    InetHandle& operator=(InetHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    InetHandle(const InetHandle&) = delete;
    InetHandle& operator=(const InetHandle&) = delete;
    ~InetHandle() { Reset(); }

    HINTERNET Get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    HINTERNET Release() { return std::exchange(h_, nullptr); }
    void Reset(HINTERNET h = nullptr) {
        if (h_) Close(h_);
        h_ = h;
    }

    static void Close(HINTERNET h) {
        late::InternetSetStatusCallbackW(h, nullptr);
        late::InternetCloseHandle(h);
    }

private:
    HINTERNET h_ = nullptr;
};

} // namespace qm
