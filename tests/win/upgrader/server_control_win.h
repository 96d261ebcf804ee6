#pragma once
// Steers the local update server from the Windows-side tests: files put at a
// path for the length of a test, and the log of the requests it served.
#include <string>
#include <vector>

namespace qm::test {

// PUT /__control/file/PATH: the body becomes the file served at `path`
// ("/dir/name"). False when the server did not agree.
bool PutServerFile(const std::string& path, const std::string& body);
// DELETE /__control/file/PATH.
bool RemoveServerFile(const std::string& path);
// PUT /__control/fault/PATH: the faults (as in a URL, joined by "/") apply
// to every request for `path`, whose URL can then carry no "=" of its own.
bool PutServerFault(const std::string& path, const std::string& faults);
// DELETE /__control/fault/PATH.
bool RemoveServerFault(const std::string& path);
// The lines of /__control/requests that contain `part`.
std::vector<std::string> ServedRequests(const std::string& part);

} // namespace qm::test
