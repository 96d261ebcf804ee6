#pragma once
// Events are single-assignment callbacks whose first argument is the sender.
// A handler bound from a stored description remembers its method name so the
// writer can store it again.
#include <any>
#include <functional>
#include <string>

#include "framework/exceptions.h"

namespace qm {

class TObject;
class TComponent;

// Looks a published method of the root component up by name; defined with
// TComponent.
const std::any* FindPublishedMethod(const TComponent& root, const std::string& name);

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(Handler handler) : handler_(std::move(handler)) {}
    Event& operator=(Handler handler) {
        handler_ = std::move(handler);
        method_.clear();
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(handler_); }
    // An event that is not assigned is skipped.
    void operator()(Args... args) const {
        if (handler_) handler_(args...);
    }

    const std::string& MethodName() const { return method_; }
    void BindTo(const TComponent& root, const std::string& method) {
        const std::any* found = FindPublishedMethod(root, method);
        if (!found) throw EReadError("Invalid property value: method " + method + " not found");
        const Handler* handler = std::any_cast<Handler>(found);
        if (!handler) throw EReadError("Method " + method + " does not fit the event");
        handler_ = *handler;
        method_ = method;
    }

private:
    Handler handler_;
    std::string method_;
};

using TNotifyEvent = Event<TObject*>;

} // namespace qm
