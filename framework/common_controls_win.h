#pragma once
// The common-controls library (progress bars, tabs, list views...) is loaded
// when a window of one of its classes is first made, not at start: the first
// dialog needs none of them.
#include <string>

namespace qm {

// Makes the system class `className` ready when the common-controls library
// provides it; does nothing for other classes.
void PrepareCommonControlClass(const std::wstring& className);

} // namespace qm
