/*
 * Builds the class information for TObject and TPersistent, runs the two-sided Assign protocol,
 * and looks up published properties by name. Assign hands the work to the source's AssignTo; an
 * override of either that knows the other's type copies, and the base AssignTo ends in
 * AssignError.
 */
#include "framework/persistent.h"

#include "framework/exceptions.h"

namespace qm {

const ClassInfo& TObject::StaticClassInfo() {
    static const ClassInfo info("TObject", nullptr);
    return info;
}

const ClassInfo& TPersistent::StaticClassInfo() {
    static const ClassInfo info("TPersistent", &TObject::StaticClassInfo());
    return info;
}

void TPersistent::Assign(const TPersistent* source) {
    if (source) {
        source->AssignTo(*this);
        return;
    }
    // A null source fails here directly and is named "nil" in the message.
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent& dest) const { dest.AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
    const std::string from = source ? source->ClassName() : std::string("nil");
    // Always throws, so Assign and AssignTo never return normally from the base path.
    throw EConvertError(Format("Cannot assign a %s to a %s", from, ClassName()));
}

const PropInfo* FindProperty(const TObject& obj, const std::string& name) {
    return obj.ClassType().FindProperty(name);
}

bool GetPropValue(const TPersistent& obj, const std::string& name, PropValue& value) {
    const PropInfo* p = FindProperty(obj, name);
    // False both for an unknown name and for a property without a getter; value is then left
    // untouched.
    if (!p || !p->get) return false;
    value = p->get(obj);
    return true;
}

bool SetPropValue(TPersistent& obj, const std::string& name, const PropValue& value) {
    const PropInfo* p = FindProperty(obj, name);
    if (!p || !p->set) return false;
    p->set(obj, value);
    return true;
}

TPersistent* GetObjectProp(TPersistent& obj, const std::string& name) {
    const PropInfo* p = FindProperty(obj, name);
    return p && p->object ? p->object(obj) : nullptr;
}

} // namespace qm
