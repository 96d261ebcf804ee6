#pragma once
// Run-time class information: a name, a parent, an optional factory and the
// published properties. One ClassInfo per class serves the description reader,
// the writer, and access to properties by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/property.h"

namespace qm {

class TPersistent;
class TComponent;

class ClassInfo {
public:
    using Factory = std::function<TComponent*(TComponent* owner)>;

    ClassInfo(std::string name, const ClassInfo* parent, Factory factory = nullptr);

    const std::string& Name() const { return name_; }
    const ClassInfo* Parent() const { return parent_; }
    const Factory& Create() const { return factory_; }
    bool InheritsFrom(const ClassInfo& other) const;

    // Properties are declared once, at first use of the class info.
    ClassInfo& Add(PropInfo prop);
    // Own and inherited properties, the ancestors' first (the stored order).
    std::vector<const PropInfo*> AllProperties() const;
    const PropInfo* FindProperty(const std::string& name) const;

private:
    std::string name_;
    const ClassInfo* parent_;
    Factory factory_;
    std::vector<PropInfo> props_;
};

// Factories of component classes that a description may name.
void RegisterComponentClass(const ClassInfo& info);
const ClassInfo* FindClass(const std::string& name);

} // namespace qm
