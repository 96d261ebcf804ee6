// The local update server as the tests steer it while the program runs: what
// a path returns (a file or a fault), and which requests the program made.
// The program reaches the server under the maker's update host name, because
// the Wine prefix's Internet settings name the server as the proxy.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

constexpr char kUpdateHost[] = "updates.quillmark.example";
constexpr char kInfoPath[] = "/downloads/corpupdates/webinstall.inf";
// Its signature, which the program as shipped fetches right after it.
constexpr char kInfoSignaturePath[] = "/downloads/corpupdates/webinstall.inf.sig";
// The login the server accepts for paths with the "auth" fault.
constexpr char kServerUser[] = "quill";
constexpr char kServerPassword[] = "mark";

// "http://updates.quillmark.example" + path.
std::string UpdateUrl(const std::string& path);

// The server's https ports, one per certificate (tests/server/make_test_certs.sh):
// for 127.0.0.1 and localhost by the test authority the prefix trusts while
// the tests run; by that authority for another host name only; by that
// authority for 127.0.0.1 and localhost but out of date; for 127.0.0.1 and
// localhost by an authority nobody trusts.
constexpr char kTrustedCertificate[] = "loopback";
constexpr char kOtherHostCertificate[] = "other-host";
constexpr char kExpiredCertificate[] = "expired";
constexpr char kUnknownAuthorityCertificate[] = "unknown-ca";

// "https://127.0.0.1:PORT" of the port with that certificate
// (QM_E2E_TLS_PORTS); empty when the run has none.
std::string SecureOrigin(const std::string& certificate);

class UpdateServerControl {
public:
    // The server of this run (QM_E2E_SERVER, "host:port"); empty when the
    // tests do not run under tools/run-e2e.sh.
    static std::optional<UpdateServerControl> FromEnvironment();

    const std::wstring& Address() const { return address_; }

    // Each returns false with `error` set when the server did not agree.
    bool Reset(std::string* error = nullptr);
    bool PutFile(const std::string& path, const std::string& body, std::string* error = nullptr);
    // Faults as the server's URL form names them, joined by "/" ("status=404",
    // "trickle=4096:50").
    bool PutFault(const std::string& path, const std::string& faults, std::string* error = nullptr);
    // Signs the info file at path as its publisher would (hashes and sizes
    // of its files added, then path + ".sig"); how: the demo key's name,
    // then optionally "tamper" (see the server's control paths).
    bool Sign(const std::string& path, const std::string& how, std::string* error = nullptr);
    // Without this, the server signs every info file given to it as the demo
    // publisher (the program as shipped trusts only signed ones); with it,
    // the info file at path is served as given and has no signature.
    bool LeaveUnsigned(const std::string& path, std::string* error = nullptr);
    bool RemoveFault(const std::string& path, std::string* error = nullptr);

    // One line per request since the last reset: method and target, then the
    // logged headers, separated by tabs. Empty when the log cannot be read.
    std::optional<std::vector<std::string>> Requests();
    // Requests whose target ends in `path` (absolute form, as a proxy sees it).
    std::vector<std::string> RequestsFor(const std::string& path);

private:
    explicit UpdateServerControl(std::wstring address) : address_(std::move(address)) {}
    bool Send(const wchar_t* verb, const std::string& path, const std::string& body, std::string* answer,
              std::string* error);

    std::wstring address_;
};

// Points the prefix's proxy setting (which routes the update host) somewhere
// else while it lives, and puts the old setting back. A program started
// meanwhile reads the new one.
class ScopedProxyServer {
public:
    explicit ScopedProxyServer(const std::wstring& server);
    ~ScopedProxyServer();
    ScopedProxyServer(const ScopedProxyServer&) = delete;
    ScopedProxyServer& operator=(const ScopedProxyServer&) = delete;
    bool ok() const { return ok_; }

private:
    std::optional<std::wstring> previous_;
    bool ok_ = false;
};

} // namespace e2e
