#pragma once
// The option sets of the HTTP engine, and the choices the engine makes from
// its settings before it calls WinInet. Everything here is pure so that it is
// tested natively; the WinInet numbers are written out.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "framework/property.h"
#include "upgrader/http/http_settings.h"

namespace qm {

// A set of the values of an enumeration, bit n standing for the value n.
template <class E, class Bits>
class EnumSet {
public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> items) {
        for (E e : items) bits_ |= Bit(e);
    }
    static constexpr EnumSet FromBits(uint64_t bits) {
        EnumSet s;
        s.bits_ = static_cast<Bits>(bits);
        return s;
    }
    constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
    constexpr void Include(E e) { bits_ |= Bit(e); }
    constexpr void Exclude(E e) { bits_ &= static_cast<Bits>(~Bit(e)); }
    constexpr Bits ToBits() const { return bits_; }
    friend constexpr bool operator==(EnumSet, EnumSet) = default;

private:
    static constexpr Bits Bit(E e) { return static_cast<Bits>(Bits(1) << static_cast<int>(e)); }
    Bits bits_ = 0;
};

enum TauCacheOption {
    coAlwaysReload,
    coReloadIfNoExpireInformation,
    coReloadUpdatedObjects,
    coPragmaNoCache,
    coNoCacheWrite,
    coCreateTempFilesIfCantCache,
    coUseCacheIfNetFail,
};
using TauCacheOptions = EnumSet<TauCacheOption, uint8_t>;
const StringVector& CacheOptionNames();
constexpr TauCacheOptions kDefaultCacheOptions{coReloadIfNoExpireInformation, coReloadUpdatedObjects,
                                               coCreateTempFilesIfCantCache};

enum TauInternetOption {
    ioIgnoreCertificateInvalid,
    ioIgnoreCertificateDateInvalid,
    ioIgnoreUnknownCertificateAuthority,
    ioIgnoreRedirectToHTTP,
    ioIgnoreRedirectToHTTPS,
    ioKeepConnection,
    ioNoAuthentication,
    ioNoAutoRedirect,
    ioNoCookies,
};
// Stored in two bytes.
using TauInternetOptions = EnumSet<TauInternetOption, uint16_t>;
const StringVector& InternetOptionNames();
constexpr TauInternetOptions kDefaultInternetOptions{ioKeepConnection};

enum TauHTTPRequestMethod { rmAutoDetect, rmGET, rmPOST };
const StringVector& RequestMethodNames();

// WinInet values the pure rules produce.
namespace inet {
constexpr uint32_t kOpenTypePreconfig = 0;
constexpr uint32_t kOpenTypeDirect = 1;
constexpr uint32_t kOpenTypeProxy = 3;
constexpr uint32_t kFlagSecure = 0x00800000;
constexpr uint32_t kFlagOffline = 0x01000000;
constexpr uint32_t kSecurityIgnoreUnknownCA = 0x100;
} // namespace inet

// The request flags: the sum of the flags of both option sets, plus
// INTERNET_FLAG_SECURE for https (where coCreateTempFilesIfCantCache adds
// nothing).
uint32_t RequestFlags(TauCacheOptions cache, TauInternetOptions options, bool https);

// The access type handed to InternetOpen for the proxy's AccessType.
uint32_t OpenAccessType(TauHTTPAccessType access);
// "server:port" as InternetOpen takes it.
std::string ProxyName(const std::string& server, int port);

// "GET" or "POST": rmAutoDetect posts when there is form data or an upload.
std::string ChooseVerb(TauHTTPRequestMethod method, bool hasPostData, bool upload);

} // namespace qm
