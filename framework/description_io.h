#pragma once
// Reading a stored description into live objects, and writing objects back.
// Only values that differ from a property's default are written; reading
// leaves every other property at its default.
#include <string>
#include <string_view>

#include "framework/component.h"
#include "framework/description.h"

namespace qm {

// Reads the description into root (whose class must match), creating the
// owned components it names, then runs Loaded on root and each of them.
void ReadComponent(TComponent& root, std::string_view text);
void ReadComponent(TComponent& root, const DescNode& node);

std::string WriteComponent(const TComponent& root);
DescNode DescribeComponent(const TComponent& root);

// The property lines of one persistent object (no children): used for nested
// objects and for tests of single settings objects.
void ReadProperties(TPersistent& obj, const std::vector<DescNode>& members, TComponent* root);
std::vector<DescNode> DescribeProperties(const TPersistent& obj);

// Colour names known to descriptions ("clBtnFace" ...).
bool ColorFromName(const std::string& name, int64_t& value);
bool ColorToName(int64_t value, std::string& name);

} // namespace qm
