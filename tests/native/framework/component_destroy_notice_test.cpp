// A component tells when it goes: weak references read null and destroy
// notices run once, newest first, before its parts are torn down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/component.h"

namespace qm {
namespace {

// BeginDestroy is the destructor's first step, so notices run while part still reads "here"; it
// becomes "gone" only afterwards.
class Probe : public TComponent {
public:
    using TComponent::TComponent;
    ~Probe() override {
        BeginDestroy();
        part = "gone";
    }
    std::string part = "here";
};

TEST(ComponentDestroyNotice, WeakReferenceReadsNullFromTheStartOfDestruction) {
    auto* probe = new Probe(nullptr);
    const ComponentRef<Probe> ref(probe);
    ComponentRef<Probe> copy = ref;
    EXPECT_EQ(ref.Get(), probe);
    std::string seen;
    // Captures ref by reference and reads it while the component is being destroyed.
    probe->AddDestroyNotice([&](TComponent&) { seen = ref ? "alive" : "null"; });
    delete probe;
    EXPECT_EQ(seen, "null") << "inside its own notice the reference is already null";
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr) << "every copy";
    EXPECT_EQ(ComponentRef<Probe>().Get(), nullptr) << "an empty reference";
}

TEST(ComponentDestroyNotice, NoticesRunOnceNewestFirstBeforeThePartsGo) {
    std::vector<std::string> calls;
    {
        // Destroyed at the block's end, so both notices have run before calls is checked.
        Probe probe(nullptr);
        probe.AddDestroyNotice([&](TComponent& c) { calls.push_back("first " + static_cast<Probe&>(c).part); });
        probe.AddDestroyNotice([&](TComponent& c) { calls.push_back("second " + static_cast<Probe&>(c).part); });
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"second here", "first here"}));
}

TEST(ComponentDestroyNotice, TokensTakeNoticesBackAlsoFromInsideANotice) {
    std::vector<std::string> calls;
    {
        Probe probe(nullptr);
        const auto removed = probe.AddDestroyNotice([&](TComponent&) { calls.push_back("removed beforehand"); });
        TComponent::NoticeToken later = 0;
        // Declared before the newest notice and assigned here, so that notice's lambda can capture
        // the variable by reference.
        later = probe.AddDestroyNotice([&](TComponent&) { calls.push_back("taken back by the newest"); });
        // Being newest it runs first and removes the older notice before that notice's turn, so it
        // never runs.
        probe.AddDestroyNotice([&](TComponent& c) {
            calls.push_back("newest");
            c.RemoveDestroyNotice(later);
        });
        probe.RemoveDestroyNotice(removed);
        probe.RemoveDestroyNotice(12345);  // unknown token: nothing happens
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"newest"}));
}

TEST(ComponentDestroyNotice, OwnedComponentsTellWhenTheOwnerFreesThem) {
    std::vector<std::string> calls;
    auto* owner = new Probe(nullptr);
    // Owned by owner, so deleting owner destroys child as well.
    auto* child = new Probe(owner);
    const ComponentRef<Probe> childRef(child);
    child->AddDestroyNotice([&](TComponent&) { calls.push_back("child"); });
    owner->AddDestroyNotice([&](TComponent&) { calls.push_back("owner"); });
    delete owner;
    // The owner's notice runs before the owner frees its children, so "owner" comes before
    // "child".
    EXPECT_EQ(calls, (std::vector<std::string>{"owner", "child"}));
    EXPECT_FALSE(childRef);
}

} // namespace
} // namespace qm
