#pragma once
// The one owner of window subclassing in the process, for our own controls
// and foreign windows (standard dialogs, popup menus) alike.
//
// Every window that we subclass gets one chain: a single procedure of ours is
// put in front of the window's procedure, and the subclasses of the window
// are entries in that chain, the newest first. Removing an entry never
// unhooks a procedure that someone else put in front of ours later: the chain
// stays in place, passing everything on, until it is on top again or the
// window is destroyed. Removing an entry while its handler (or any handler of
// the chain) runs is safe; the entry stops receiving messages at once.
#include <windows.h>

#include <functional>
#include <memory>

#include "framework/message_win.h"

namespace qm {

class SubclassChain;

class WindowSubclass {
public:
    // Gets every message of the window; calls CallPrevious for the default.
    using Handler = std::function<void(TMessage& m)>;

    WindowSubclass() = default;
    ~WindowSubclass();
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;

    // Puts handler in front of the window's procedure (and of every subclass
    // installed before). False when the window does not exist or belongs to
    // another thread; an installed subclass is removed first.
    bool Install(HWND window, Handler handler);
    // Takes the handler out of the chain. The window's own procedure comes
    // back as soon as no other procedure sits in front of the chain.
    void Remove();
    bool Installed() const;
    HWND Window() const;

    // Runs the message through what lies behind this subclass: older
    // subclasses, then the window's procedure. Usable outside a dispatch too.
    void CallPrevious(TMessage& m) const;
    LRESULT CallPrevious(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const;

    struct Entry;

private:
    std::shared_ptr<Entry> entry_;
};

// True when the window's procedure is our chain's (tests and diagnostics).
bool HasSubclassChain(HWND window);

} // namespace qm
