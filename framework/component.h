#pragma once
// TComponent: an owned, named object with published settings. The owner frees
// its components, the last created first.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/event.h"
#include "framework/persistent.h"

namespace qm {

enum ComponentStateFlag : unsigned {
    csLoading = 1u << 0,
    csReading = 1u << 1,
    csDestroying = 1u << 2,
    // Never set at run time; kept because design-time rules test it.
    csDesigning = 1u << 3,
    // A part of its owner (a worker, a helper object): never stored on its own.
    csSubComponent = 1u << 4,
};

class TComponent : public TPersistent {
    QM_CLASS_INFO
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    virtual void SetName(const std::string& name);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    unsigned ComponentState() const { return state_; }
    bool IsLoading() const { return state_ & csLoading; }
    bool IsDesigning() const { return state_ & csDesigning; }
    bool IsDestroying() const { return state_ & csDestroying; }
    void SetLoading() { state_ |= csLoading | csReading; }
    bool IsSubComponent() const { return state_ & csSubComponent; }
    void SetSubComponent(bool v) { state_ = v ? state_ | csSubComponent : state_ & ~csSubComponent; }
    // Runs once after all components of a description have been read.
    virtual void Loaded();

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }
    TComponent* FindComponent(const std::string& name) const;
    template <class T>
    T* Find(const std::string& name) const { return dynamic_cast<T*>(FindComponent(name)); }

    // The object a description nests this component under; null means the root.
    virtual TComponent* DescriptionParent() const { return nullptr; }
    // Called by the description reader for a component nested in this one.
    virtual void AdoptChild(TComponent& child) {}

    // Destroy notices: callbacks run once when the component starts being
    // destroyed (before any of its parts are torn down), newest first. The
    // token takes a notice back; a notice may remove itself or others.
    using DestroyNotice = std::function<void(TComponent& dying)>;
    using NoticeToken = uint64_t;
    NoticeToken AddDestroyNotice(DestroyNotice notice);
    void RemoveDestroyNotice(NoticeToken token);
    // Shared by every weak reference to this component; false from the
    // start of its destruction on.
    std::shared_ptr<const bool> LifeFlag() const;

    // Methods that stored descriptions may bind events to, by name.
    template <class... Args>
    void PublishMethod(const std::string& name, std::type_identity_t<std::function<void(Args...)>> method) {
        methods_[name] = std::move(method);
    }
    const std::any* FindMethod(const std::string& name) const;

protected:
    // Marks the object as being destroyed, clears its weak references and
    // runs its destroy notices; derived destructors call it first so that
    // callbacks running during teardown can tell.
    void BeginDestroy();

private:
    void InsertComponent(TComponent* child);
    void RemoveComponent(TComponent* child);

    TComponent* owner_;
    std::string name_;
    int tag_ = 0;
    unsigned state_ = 0;
    std::vector<TComponent*> components_;
    std::map<std::string, std::any> methods_;
    mutable std::shared_ptr<bool> life_;
    std::vector<std::pair<NoticeToken, DestroyNotice>> notices_;
    NoticeToken nextNotice_ = 1;
};

// A weak reference to a component: Get() gives null once the component has
// begun to be destroyed. Copyable, cheap, safe to keep past the component.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    explicit ComponentRef(T* component)
        : life_(component ? component->LifeFlag() : nullptr), component_(component) {}
    T* Get() const { return life_ && *life_ ? component_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = ComponentRef(); }

private:
    std::shared_ptr<const bool> life_;
    T* component_ = nullptr;
};

} // namespace qm
