// The test setup's hand on the Wine prefix's trusted root authorities:
//
//   trust_test_ca add FILE       trust the authority whose certificate
//                                (DER) is FILE
//   trust_test_ca remove FILE    trust it no longer (every copy by its name)
//   trust_test_ca check FILE     exit code 0 when it is trusted, 1 when not
//
// Other failures exit with 2 and a line on stderr.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/support/trusted_roots_win.h"

namespace {

std::optional<std::string> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Fail(const std::string& text) {
    std::fprintf(stderr, "trust_test_ca: %s\n", text.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    namespace ts = qm::test_support;
    if (argc != 3) return Fail("usage: trust_test_ca add|remove|check CERTIFICATE.der");
    const std::optional<std::string> der = ReadFile(argv[2]);
    if (!der || der->empty()) return Fail(std::string("cannot read ") + argv[2]);
    std::string error;
    if (std::strcmp(argv[1], "add") == 0) return ts::AddTrustedRoot(*der, &error) ? 0 : Fail(error);
    if (std::strcmp(argv[1], "remove") == 0) {
        const int removed = ts::RemoveTrustedRoots(*der, &error);
        if (removed < 0) return Fail(error);
        std::printf("trust_test_ca: %d removed\n", removed);
        return 0;
    }
    if (std::strcmp(argv[1], "check") == 0) {
        const bool trusted = ts::HasTrustedRoot(*der, &error);
        return trusted ? 0 : error.empty() ? 1 : Fail(error);
    }
    return Fail(std::string("unknown command ") + argv[1]);
}
