/*
 * Runs a component's life: it joins its owner's list when made and frees its own components, the
 * last first, when destroyed. Destruction begins with BeginDestroy, which marks the state, turns
 * the shared life flag false so weak references give null, and runs destroy notices newest first.
 * Name lookups cover only direct components.
 */
#include "framework/component.h"

namespace qm {

const ClassInfo& TComponent::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TComponent", &TPersistent::StaticClassInfo());
        using P = Published<TComponent>;
        // The description's object header carries the name, not a property line.
        PropInfo name = P::String("Name", &TComponent::Name, &TComponent::SetName, std::nullopt);
        // Never written as a property line; Name still exists for reading and setting in code.
        name.stored = [](const TPersistent&) { return false; };
        c.Add(std::move(name));
        c.Add(P::Integer("Tag", &TComponent::tag_, &TComponent::tag_, 0));
        return c;
    }();
    return info;
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    // A null owner leaves the component free, to be deleted by whoever made it.
    if (owner_) owner_->InsertComponent(this);
}

TComponent::~TComponent() {
    // Notices and weak references see the whole component before any owned part is freed.
    BeginDestroy();
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        // Clearing the owner first keeps the child's destructor from calling RemoveComponent on
        // this list while it is being emptied.
        last->owner_ = nullptr;
        delete last;
    }
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::BeginDestroy() {
    if (state_ & csDestroying) return;
    state_ |= csDestroying;
    if (life_) *life_ = false;
    // Newest first; each notice leaves the list before it runs, so that it
    // may add or remove others.
    while (!notices_.empty()) {
        DestroyNotice notice = std::move(notices_.back().second);
        notices_.pop_back();
        if (notice) notice(*this);
    }
}

std::shared_ptr<const bool> TComponent::LifeFlag() const {
    // Made on first request; when destruction has already begun, the flag starts false.
    if (!life_) life_ = std::make_shared<bool>(!(state_ & csDestroying));
    return life_;
}

TComponent::NoticeToken TComponent::AddDestroyNotice(DestroyNotice notice) {
    const NoticeToken token = nextNotice_++;
    // A token is still used up, so a later RemoveDestroyNotice with it just finds nothing.
    if (state_ & csDestroying) return token;  // too late: it would never run
    notices_.emplace_back(token, std::move(notice));
    return token;
}

// An unknown or already used token is ignored.
void TComponent::RemoveDestroyNotice(NoticeToken token) {
    for (auto it = notices_.begin(); it != notices_.end(); ++it)
        if (it->first == token) {
            notices_.erase(it);
            return;
        }
}

void TComponent::SetName(const std::string& name) { name_ = name; }

void TComponent::Loaded() { state_ &= ~(csLoading | csReading); }

TComponent* TComponent::FindComponent(const std::string& name) const {
    // Unnamed components never match an empty name.
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (c->name_ == name) return c;
    return nullptr;
}

const std::any* TComponent::FindMethod(const std::string& name) const {
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
}

const std::any* FindPublishedMethod(const TComponent& root, const std::string& name) {
    return root.FindMethod(name);
}

void TComponent::InsertComponent(TComponent* child) { components_.push_back(child); }

void TComponent::RemoveComponent(TComponent* child) {
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (*it == child) {
            components_.erase(it);
            return;
        }
}

} // namespace qm
