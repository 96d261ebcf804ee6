#pragma once
// Looks up the named parts of a window read from its stored description.
#include <string>

#include "framework/component.h"
#include "framework/exceptions.h"

namespace qm {

// The component `name` of `root` as a T; a description without it (or with
// another kind under that name) cannot make a working window.
template <class T>
T* RequirePart(const TComponent& root, const std::string& name) {
    T* part = root.Find<T>(name);
    if (!part) throw EReadError(root.ClassName() + ": the description has no fitting " + name);
    return part;
}

} // namespace qm
