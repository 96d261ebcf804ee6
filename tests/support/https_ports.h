#pragma once
// The update server's https ports as the test scripts hand them to the test
// programs: "NAME=PORT,NAME=PORT,...", one per certificate
// (tests/server/make_test_certs.sh names them).
#include <string>

namespace qm::test_support {

// "https://127.0.0.1:PORT" of the port with that certificate in ports; empty
// when ports names none.
inline std::string HttpsOrigin(const std::string& ports, const std::string& certificate) {
    const std::string list = ports + ",";
    const std::string key = certificate + "=";
    for (size_t start = 0, end; (end = list.find(',', start)) != std::string::npos; start = end + 1) {
        if (list.compare(start, key.size(), key) == 0)
            return "https://127.0.0.1:" + list.substr(start + key.size(), end - start - key.size());
    }
    return {};
}

} // namespace qm::test_support
