#pragma once
// Our objects found by window handle, inside the process. A window property
// would do the same, but reading one is a round trip to the window manager
// (its server, under Wine), and the lookup runs for every message of every
// window we own or subclass.
//
// An entry lives from attach to detach; whoever sets one erases it when its
// window is destroyed (WM_NCDESTROY) or when it lets the window go.
#include <windows.h>

#include <unordered_map>

#include "base/handles_win.h"

namespace qm {

template <class T>
class WindowLookup {
public:
    // The one lookup of the process for T. Never freed: a window destroyed
    // while the process ends may still look for its object.
    static WindowLookup& OfProcess() {
        static auto* lookup = new WindowLookup;
        return *lookup;
    }

    void Set(HWND window, T* object) {
        ScopedLock hold(lock_);
        map_[window] = object;
    }

    // Forgets the window only while it still leads to object: a newer owner
    // of the same handle keeps its entry.
    void Erase(HWND window, const T* object) {
        ScopedLock hold(lock_);
        const auto it = map_.find(window);
        if (it != map_.end() && it->second == object) map_.erase(it);
    }

    T* Find(HWND window) {
        ScopedLock hold(lock_);
        const auto it = map_.find(window);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    CriticalSection lock_;
    std::unordered_map<HWND, T*> map_;
};

} // namespace qm
