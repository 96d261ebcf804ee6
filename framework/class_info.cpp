/*
 * Implements the class information records and a registry of them by name. Each ClassInfo points
 * to its parent, so inheritance tests, property lookup and the full property list all walk that
 * chain upward. The registry is a map local to a function and filled by RegisterComponentClass;
 * registering a name again replaces the earlier entry.
 */
#include "framework/class_info.h"

#include <map>

#include "framework/persistent.h"

namespace qm {

ClassInfo::ClassInfo(std::string name, const ClassInfo* parent, Factory factory)
    : name_(std::move(name)), parent_(parent), factory_(std::move(factory)) {}

bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->parent_)
        if (c == &other) return true;
    return false;
}

ClassInfo& ClassInfo::Add(PropInfo prop) {
    props_.push_back(std::move(prop));
    return *this;
}

std::vector<const PropInfo*> ClassInfo::AllProperties() const {
    // The parent's list comes first; a property of the same name declared here takes the
    // ancestor's slot, so each property stays where it was first declared.
    std::vector<const PropInfo*> all = parent_ ? parent_->AllProperties() : std::vector<const PropInfo*>{};
    for (const PropInfo& p : props_) {
        // A redeclared property replaces the ancestor's in place.
        bool replaced = false;
        for (const PropInfo*& existing : all)
            if (existing->name == p.name) {
                existing = &p;
                replaced = true;
            }
        if (!replaced) all.push_back(&p);
    }
    return all;
}

const PropInfo* ClassInfo::FindProperty(const std::string& name) const {
    // Looks in the nearest class first, so a redeclared property hides the ancestor's.
    for (const ClassInfo* c = this; c; c = c->parent_)
        for (const PropInfo& p : c->props_)
            if (p.name == name) return &p;
    return nullptr;
}

bool PropInfo::IsStored(const TPersistent& obj) const {
    // A custom test decides when there is one. With no default or no getter, the value is always
    // stored; otherwise it is stored only when it differs from the default, e.g. TabStop false on
    // a button whose default is true.
    if (stored) return stored(obj);
    if (!defaultValue || !get) return true;
    return get(obj) != *defaultValue;
}

namespace {
std::map<std::string, const ClassInfo*>& Registry() {
    static std::map<std::string, const ClassInfo*> classes;
    return classes;
}
} // namespace

void RegisterComponentClass(const ClassInfo& info) { Registry()[info.Name()] = &info; }

const ClassInfo* FindClass(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

} // namespace qm
