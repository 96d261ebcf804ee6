/*
 * Wraps Win32 handles in move-only owners that close them on destruction, with a traits type per
 * kind that tells which value means none and which call frees it. Timers, critical sections,
 * window and paint DCs, and GDI selections get their own scope guards. Each guard releases in its
 * destructor what its constructor or Set obtained, and none of them can be copied.
 */
#pragma once
// One small non-copyable owner per kind of Win32 handle, and scope guards for
// device contexts and selected GDI objects.
#include <windows.h>

#include <utility>

namespace qm {

// Owns at most one handle; Traits supplies Handle, Invalid() for the empty value and Close() for
// freeing.
template <class Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle h) : h_(h) {}
    UniqueHandle(UniqueHandle&& other) noexcept : h_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        // This owner's old handle is closed, and the source is left holding Invalid().
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Reset(); }

    Handle Get() const { return h_; }
    bool Valid() const { return h_ != Traits::Invalid(); }
    explicit operator bool() const { return Valid(); }
    // Gives up ownership without closing; the caller must then free the returned handle.
    Handle Release() { return std::exchange(h_, Traits::Invalid()); }
    void Reset(Handle h = Traits::Invalid()) {
        // Closing happens only for a valid handle, so an empty owner never passes Invalid() to
        // Close.
        if (Valid()) Traits::Close(h_);
        h_ = h;
    }

private:
    Handle h_ = Traits::Invalid();
};

// Most kernel-object calls report failure as null, while CreateFileW and FindFirstFileW report
// INVALID_HANDLE_VALUE, hence the separate traits.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { CloseHandle(h); }
};
struct FileHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { CloseHandle(h); }
};
struct FindTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { FindClose(h); }
};
struct WindowTraits {
    using Handle = HWND;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { DestroyWindow(h); }
};
template <class T>
struct GdiTraits {
    using Handle = T;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { DeleteObject(h); }
};
struct HookTraits {
    using Handle = HHOOK;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { UnhookWindowsHookEx(h); }
};
struct RegKeyTraits {
    using Handle = HKEY;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { RegCloseKey(h); }
};
// For DCs from CreateCompatibleDC, which are deleted; window DCs are released instead through
// WindowDCOwner.
struct MemoryDCTraits {
    using Handle = HDC;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { DeleteDC(h); }
};
struct IconTraits {
    using Handle = HICON;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { DestroyIcon(h); }
};

using EventHandle = UniqueHandle<KernelHandleTraits>;
using ThreadHandle = UniqueHandle<KernelHandleTraits>;
using ProcessHandle = UniqueHandle<KernelHandleTraits>;
using FileHandle = UniqueHandle<FileHandleTraits>;
using FindHandle = UniqueHandle<FindTraits>;  // a FindFirstFile search
using WindowHandle = UniqueHandle<WindowTraits>;
using FontHandle = UniqueHandle<GdiTraits<HFONT>>;
using BrushHandle = UniqueHandle<GdiTraits<HBRUSH>>;
using PenHandle = UniqueHandle<GdiTraits<HPEN>>;
using BitmapHandle = UniqueHandle<GdiTraits<HBITMAP>>;
using RegionHandle = UniqueHandle<GdiTraits<HRGN>>;
using HookHandle = UniqueHandle<HookTraits>;
using RegKey = UniqueHandle<RegKeyTraits>;
using MemoryDC = UniqueHandle<MemoryDCTraits>;
using IconHandle = UniqueHandle<IconTraits>;

// A timer of a window; killed when the owner goes.
class TimerOwner {
public:
    TimerOwner() = default;
    TimerOwner(const TimerOwner&) = delete;
    TimerOwner& operator=(const TimerOwner&) = delete;
    ~TimerOwner() { Kill(); }
    // A timer of the window. False when the platform refuses it.
    bool Set(HWND hwnd, UINT_PTR id, UINT period) {
        // Any earlier timer is killed first, so one owner holds at most one timer.
        Kill();
        if (!SetTimer(hwnd, id, period, nullptr)) return false;
        hwnd_ = hwnd;
        id_ = id;
        active_ = true;
        return true;
    }
    // A timer of the thread that calls `proc`; the platform picks the id.
    bool SetThreadTimer(UINT period, TIMERPROC proc) {
        Kill();
        // With no window the system picks the id, zero meaning failure; Kill later passes a null
        // window with that id.
        id_ = SetTimer(nullptr, 0, period, proc);
        hwnd_ = nullptr;
        active_ = id_ != 0;
        return active_;
    }
    void Kill() {
        if (active_) KillTimer(hwnd_, id_);
        hwnd_ = nullptr;
        id_ = 0;
        active_ = false;
    }
    bool Active() const { return active_; }
    UINT_PTR Id() const { return id_; }

private:
    HWND hwnd_ = nullptr;
    UINT_PTR id_ = 0;
    bool active_ = false;
};

// Not copyable because a CRITICAL_SECTION must stay at the address where it was initialised.
class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&cs_); }
    ~CriticalSection() { DeleteCriticalSection(&cs_); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    void Enter() { EnterCriticalSection(&cs_); }
    bool TryEnter() { return TryEnterCriticalSection(&cs_) != FALSE; }
    void Leave() { LeaveCriticalSection(&cs_); }

private:
    CRITICAL_SECTION cs_;
};

class ScopedLock {
public:
    // Holds a reference, so the section must outlive the lock; it is left even when the scope
    // exits by an exception.
    explicit ScopedLock(CriticalSection& cs) : cs_(cs) { cs_.Enter(); }
    ~ScopedLock() { cs_.Leave(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CriticalSection& cs_;
};

// A window's DC however it was got (GetDC, GetWindowDC, GetDCEx), given back
// with ReleaseDC.
class WindowDCOwner {
public:
    WindowDCOwner(HWND hwnd, HDC dc) : hwnd_(hwnd), dc_(dc) {}
    // A null DC, as from a failed GetDC, is not released.
    ~WindowDCOwner() { if (dc_) ReleaseDC(hwnd_, dc_); }
    WindowDCOwner(const WindowDCOwner&) = delete;
    WindowDCOwner& operator=(const WindowDCOwner&) = delete;
    operator HDC() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

class ScopedGetDC : public WindowDCOwner {
public:
    explicit ScopedGetDC(HWND hwnd) : WindowDCOwner(hwnd, GetDC(hwnd)) {}
};

class ScopedWindowDC : public WindowDCOwner {
public:
    explicit ScopedWindowDC(HWND hwnd) : WindowDCOwner(hwnd, GetWindowDC(hwnd)) {}
};

class PaintDC {
public:
    explicit PaintDC(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
    // Every BeginPaint needs its EndPaint; Dirty() gives the rectangle BeginPaint asked to
    // repaint.
    ~PaintDC() { EndPaint(hwnd_, &ps_); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    operator HDC() const { return dc_; }
    const RECT& Dirty() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// Selects a GDI object into a DC and restores the previous one on exit.
class ScopedSelectObject {
public:
    // A null object is not selected and nothing is restored; the guard must be destroyed before
    // the selected object is deleted, so declare the object's owner first.
    ScopedSelectObject(HDC dc, HGDIOBJ obj) : dc_(dc), old_(obj ? SelectObject(dc, obj) : nullptr) {}
    ~ScopedSelectObject() { if (old_) SelectObject(dc_, old_); }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace qm
