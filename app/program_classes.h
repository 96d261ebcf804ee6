#pragma once
namespace qm {
// Every class the program's stored descriptions may name.
void RegisterProgramClasses();
} // namespace qm
