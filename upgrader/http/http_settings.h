#pragma once
// The HTTP engine's small settings objects, each owned by the engine and
// stored with the form as a nested property: proxy, byte range, timeouts and
// the attributes of the output file.
#include <cstdint>
#include <string>

#include "base/file_attributes.h"
#include "framework/persistent.h"

namespace qm {

enum TauHTTPAccessType { atPreconfig, atDirect, atUseProxy };
const StringVector& AccessTypeNames();

class TauHTTPProxy : public TPersistent {
    QM_CLASS_INFO
public:
    static constexpr int kDefaultPort = 8080;
    static constexpr const char* kDefaultBypass = "127.0.0.1;";

    TauHTTPProxy();
    // Null resets every property to its default; another TauHTTPProxy is
    // copied; anything else fails with "Cannot assign a %s to a %s".
    void Assign(const TPersistent* source) override;

    TauHTTPAccessType AccessType() const { return accessType_; }
    void SetAccessType(TauHTTPAccessType value) { accessType_ = value; }
    int ProxyPort() const { return port_; }
    void SetProxyPort(int value) { port_ = value; }
    const std::string& ProxyServer() const { return server_; }
    void SetProxyServer(const std::string& value) { server_ = value; }
    const std::string& ProxyBypass() const { return bypass_; }
    void SetProxyBypass(const std::string& value) { bypass_ = value; }
    // The proxy login events hand these two out by reference.
    std::string& ProxyUsername() { return username_; }
    const std::string& ProxyUsername() const { return username_; }
    void SetProxyUsername(const std::string& value) { username_ = value; }
    std::string& ProxyPassword() { return password_; }
    const std::string& ProxyPassword() const { return password_; }
    void SetProxyPassword(const std::string& value) { password_ = value; }

    // Server and bypass only mean something for an explicit proxy, so they
    // are stored only then.
    bool ServerStored() const { return accessType_ == atUseProxy; }

private:
    TauHTTPAccessType accessType_ = atPreconfig;
    int port_ = kDefaultPort;
    std::string server_;
    std::string bypass_ = kDefaultBypass;
    std::string username_;
    std::string password_;
};

// A byte range; both 0 asks for no range.
class TauHTTPRange : public TPersistent {
    QM_CLASS_INFO
public:
    TauHTTPRange() = default;
    void Assign(const TPersistent* source) override;

    uint32_t StartRange() const { return start_; }
    void SetStartRange(uint32_t value) { start_ = value; }
    uint32_t EndRange() const { return end_; }
    void SetEndRange(uint32_t value) { end_ = value; }

private:
    uint32_t start_ = 0;
    uint32_t end_ = 0;
};

// Milliseconds; 0 leaves the platform's own value in force.
class TauHTTPTimeouts : public TPersistent {
    QM_CLASS_INFO
public:
    TauHTTPTimeouts() = default;
    void Assign(const TPersistent* source) override;

    uint32_t ConnectTimeout() const { return connect_; }
    void SetConnectTimeout(uint32_t value) { connect_ = value; }
    uint32_t ReceiveTimeout() const { return receive_; }
    void SetReceiveTimeout(uint32_t value) { receive_ = value; }
    uint32_t SendTimeout() const { return send_; }
    void SetSendTimeout(uint32_t value) { send_ = value; }

private:
    uint32_t connect_ = 0;
    uint32_t receive_ = 0;
    uint32_t send_ = 0;
};

const StringVector& FileAttributeNames();

// The attributes the output file carries while it is being written and once
// it is complete.
class TauOutputFileAttributes : public TPersistent {
    QM_CLASS_INFO
public:
    static constexpr TauFileAttributes kDefaultComplete{atrArchive};
    static constexpr TauFileAttributes kDefaultIncomplete{atrArchive, atrTemporary};

    TauOutputFileAttributes() = default;
    void Assign(const TPersistent* source) override;

    TauFileAttributes Complete() const { return complete_; }
    void SetComplete(TauFileAttributes value);
    TauFileAttributes Incomplete() const { return incomplete_; }
    void SetIncomplete(TauFileAttributes value);

protected:
    // Called after either set really changed; nothing in this program
    // listens, but a descendant may.
    virtual void Changed() {}

private:
    TauFileAttributes complete_ = kDefaultComplete;
    TauFileAttributes incomplete_ = kDefaultIncomplete;
};

} // namespace qm
