#pragma once
namespace qm {
// Makes the framework's control classes known to the description reader.
void RegisterStandardClasses();
} // namespace qm
