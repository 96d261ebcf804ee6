#pragma once
// The machine's trusted root authorities, as the test setup changes them: a
// test authority is added for the HTTPS tests and taken away again after.
#include <string>

namespace qm::test_support {

// Adds the certificate (DER bytes) to the trusted roots; a copy already
// there is replaced.
bool AddTrustedRoot(const std::string& der, std::string* error);

// Removes every trusted root with the certificate's subject: the copy added
// and any left by an earlier run that ended before it could remove its own.
// The number removed, or -1 with `error` set.
int RemoveTrustedRoots(const std::string& der, std::string* error);

// Whether a trusted root with the certificate's subject is there.
bool HasTrustedRoot(const std::string& der, std::string* error);

} // namespace qm::test_support
