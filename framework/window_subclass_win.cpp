#include "framework/window_subclass_win.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "framework/application_win.h"
#include "framework/window_lookup_win.h"

namespace qm {

struct WindowSubclass::Entry {
    HWND window = nullptr;
    Handler handler;
    // False once removed or the window is gone: it gets no more messages.
    bool active = false;
    // The chain that holds the entry; stays set while the entry is still in
    // the chain's list (to the end of a running dispatch), so that a handler
    // that removed itself can still pass its message on.
    SubclassChain* chain = nullptr;
};

namespace {
// The chain of each subclassed window.
WindowLookup<SubclassChain>& Chains() { return WindowLookup<SubclassChain>::OfProcess(); }
} // namespace

// The subclasses of one window, oldest first, in front of the procedure the
// window had before the chain was put in.
class SubclassChain {
public:
    explicit SubclassChain(HWND window) : window_(window) {}

    static SubclassChain* Of(HWND window) { return Chains().Find(window); }

    static SubclassChain* Attach(HWND window) {
        if (SubclassChain* chain = Of(window)) return chain;
        auto* chain = new SubclassChain(window);
        Chains().Set(window, chain);
        chain->previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassChain::Procedure)));
        if (!chain->previous_) {
            Chains().Erase(window, chain);
            delete chain;
            return nullptr;
        }
        return chain;
    }

    void Add(const std::shared_ptr<WindowSubclass::Entry>& entry) {
        entry->chain = this;
        entry->active = true;
        entries_.push_back(entry);
    }

    void Remove(WindowSubclass::Entry* entry) {
        entry->active = false;
        Settle();
    }

    // Runs m through the entries below position limit, newest first, then
    // through the previous procedure.
    void RunBelow(size_t limit, TMessage& m) {
        Depth depth(*this);
        for (size_t i = limit; i-- > 0;) {
            const std::shared_ptr<WindowSubclass::Entry> entry = entries_[i];
            if (!entry->active) continue;
            // The handler may remove its own entry: the copy keeps it alive.
            const WindowSubclass::Handler handler = entry->handler;
            handler(m);
            return;
        }
        m.result = CallWindowProcW(previous_, m.hwnd, m.msg, m.wParam, m.lParam);
    }

    void RunBelow(const WindowSubclass::Entry* entry, TMessage& m) {
        const auto it = std::find_if(entries_.begin(), entries_.end(),
                                     [entry](const auto& e) { return e.get() == entry; });
        RunBelow(static_cast<size_t>(it - entries_.begin()), m);
    }

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        SubclassChain* chain = Of(hwnd);
        if (!chain) return DefWindowProcW(hwnd, msg, wParam, lParam);
        TMessage m{hwnd, msg, wParam, lParam, 0};
        {
            Depth depth(*chain);
            try {
                chain->RunBelow(chain->entries_.size(), m);
            } catch (const std::exception& e) {
                HandleWindowException(&e);
            } catch (...) {
                HandleWindowException(nullptr);
            }
            if (msg == WM_NCDESTROY) chain->WindowGone();
        }
        return m.result;
    }

private:
    // Counts the dispatches in progress; the chain settles (drops removed
    // entries, unhooks, frees itself) only when none runs.
    struct Depth {
        explicit Depth(SubclassChain& c) : chain(c) { ++chain.depth_; }
        ~Depth() {
            if (--chain.depth_ == 0) chain.Settle();
        }
        SubclassChain& chain;
    };

    void WindowGone() {
        for (const auto& entry : entries_) entry->active = false;
        gone_ = true;
    }

    void Settle() {
        if (depth_ > 0) return;
        const auto removed = std::stable_partition(entries_.begin(), entries_.end(),
                                                   [](const auto& e) { return e->active; });
        for (auto it = removed; it != entries_.end(); ++it) {
            (*it)->chain = nullptr;
            (*it)->handler = nullptr;
        }
        entries_.erase(removed, entries_.end());
        if (!entries_.empty() && !gone_) return;
        // Another procedure put in front of ours later still calls ours:
        // unhooking now would cut it off from the window's own procedure.
        const bool onTop = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window_, GWLP_WNDPROC)) == &Procedure;
        if (!onTop && !gone_) return;
        if (onTop) SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        Chains().Erase(window_, this);
        delete this;
    }

    HWND window_;
    WNDPROC previous_ = nullptr;
    std::vector<std::shared_ptr<WindowSubclass::Entry>> entries_;
    int depth_ = 0;
    bool gone_ = false;
};

WindowSubclass::~WindowSubclass() { Remove(); }

bool WindowSubclass::Install(HWND window, Handler handler) {
    Remove();
    entry_.reset();
    if (!IsWindow(window) || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return false;
    SubclassChain* chain = SubclassChain::Attach(window);
    if (!chain) return false;
    auto entry = std::make_shared<Entry>();
    entry->window = window;
    entry->handler = std::move(handler);
    chain->Add(entry);
    entry_ = std::move(entry);
    return true;
}

bool WindowSubclass::Installed() const { return entry_ && entry_->active; }

void WindowSubclass::Remove() {
    if (!entry_) return;
    // The entry is kept: a handler that removes itself may still pass its
    // message on (CallPrevious) until its dispatch ends.
    if (entry_->active && entry_->chain) entry_->chain->Remove(entry_.get());
}

HWND WindowSubclass::Window() const { return Installed() ? entry_->window : nullptr; }

void WindowSubclass::CallPrevious(TMessage& m) const {
    if (entry_ && entry_->chain) {
        entry_->chain->RunBelow(entry_.get(), m);
    } else {
        // The window is gone or the subclass removed: nothing lies behind.
        m.result = m.hwnd && IsWindow(m.hwnd) ? DefWindowProcW(m.hwnd, m.msg, m.wParam, m.lParam) : 0;
    }
}

LRESULT WindowSubclass::CallPrevious(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const {
    TMessage m{hwnd, msg, wParam, lParam, 0};
    CallPrevious(m);
    return m.result;
}

bool HasSubclassChain(HWND window) {
    return Chains().Find(window) != nullptr &&
           reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == &SubclassChain::Procedure;
}

} // namespace qm
