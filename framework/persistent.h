#pragma once
// TObject and TPersistent: run-time class information, assignment, and the
// binary properties an object stores beside its published ones.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/class_info.h"

namespace qm {

using Bytes = std::vector<uint8_t>;

// Declares the class information accessors of a class with published data.
#define QM_CLASS_INFO                                          \
public:                                                        \
    static const ::qm::ClassInfo& StaticClassInfo();           \
    const ::qm::ClassInfo& ClassType() const override {     \
        return StaticClassInfo();                              \
    }                                                          \
                                                               \
private:

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static const ClassInfo& StaticClassInfo();
    virtual const ClassInfo& ClassType() const { return StaticClassInfo(); }
    const std::string& ClassName() const { return ClassType().Name(); }
    bool InheritsFrom(const ClassInfo& info) const { return ClassType().InheritsFrom(info); }
};

// A property whose value is written as raw bytes, not through the property
// registry ("LInfo", "DataStream", "SkinStream", a picture's data).
struct BinaryProperty {
    std::string name;
    std::function<bool()> hasData;
    std::function<Bytes()> write;
    std::function<void(const Bytes&)> read;
};

class TPersistent : public TObject {
    QM_CLASS_INFO
public:
    // Copies Source into this object. The base asks Source to assign itself
    // to this object, and fails with "Cannot assign a %s to a %s".
    virtual void Assign(const TPersistent* source);
    virtual void DefineProperties(std::vector<BinaryProperty>& props) {}

protected:
    virtual void AssignTo(TPersistent& dest) const;
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

// Published property access by name, for callers that know the name only.
const PropInfo* FindProperty(const TObject& obj, const std::string& name);
bool GetPropValue(const TPersistent& obj, const std::string& name, PropValue& value);
bool SetPropValue(TPersistent& obj, const std::string& name, const PropValue& value);
// The nested object of an Object or Collection property.
TPersistent* GetObjectProp(TPersistent& obj, const std::string& name);

} // namespace qm
