/*
 * Implements the persistence side of the HTTP engine's settings objects: name tables for their
 * enumerations, a ClassInfo per class publishing each property with reader, writer and default,
 * and the Assign overrides. Each ClassInfo is built once by an immediately invoked lambda, with
 * TPersistent's ClassInfo as its parent. Every Assign follows one pattern. Null resets to the
 * defaults, an object of the same class or a descendant is copied, and anything else goes to
 * TPersistent::Assign.
 */
#include "upgrader/http/http_settings.h"

namespace qm {

const StringVector& AccessTypeNames() {
    // The AccessType property is given this table, so position n must name enumerator n of
    // TauHTTPAccessType.
    static const StringVector names{"atPreconfig", "atDirect", "atUseProxy"};
    return names;
}

const StringVector& FileAttributeNames() {
    // Six names, handed to the Complete and Incomplete set properties below.
    static const StringVector names{"atrArchive", "atrHidden", "atrReadOnly",
                                    "atrSystem", "atrTemporary", "atrOffline"};
    return names;
}

// ---- TauHTTPProxy ------------------------------------------------------------

const ClassInfo& TauHTTPProxy::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TauHTTPProxy", &TPersistent::StaticClassInfo());
        using P = Published<TauHTTPProxy>;
        // The static_cast holds because this predicate is attached only to properties of this
        // class; it makes ProxyServer and ProxyBypass stored only while the access type is
        // atUseProxy.
        const auto serverStored = [](const TPersistent& o) {
            return static_cast<const TauHTTPProxy&>(o).ServerStored();
        };
        c.Add(P::Enum("AccessType", AccessTypeNames(), &TauHTTPProxy::accessType_,
                      &TauHTTPProxy::accessType_, atPreconfig));
        c.Add(P::Integer("ProxyPort", &TauHTTPProxy::port_, &TauHTTPProxy::port_, kDefaultPort));
        // ProxyServer is registered without a default value, unlike ProxyBypass, whose default is
        // kDefaultBypass.
        PropInfo server = P::String("ProxyServer", &TauHTTPProxy::server_, &TauHTTPProxy::server_);
        server.stored = serverStored;
        c.Add(std::move(server));
        PropInfo bypass = P::String("ProxyBypass", &TauHTTPProxy::bypass_, &TauHTTPProxy::bypass_,
                                    std::string(kDefaultBypass));
        bypass.stored = serverStored;
        c.Add(std::move(bypass));
        c.Add(P::String("ProxyUsername", &TauHTTPProxy::username_, &TauHTTPProxy::username_));
        c.Add(P::String("ProxyPassword", &TauHTTPProxy::password_, &TauHTTPProxy::password_));
        return c;
    }();
    return info;
}

TauHTTPProxy::TauHTTPProxy() = default;

void TauHTTPProxy::Assign(const TPersistent* source) {
    if (!source) {
        // The same values as the member initializers, so a reset proxy equals a newly built one.
        accessType_ = atPreconfig;
        port_ = kDefaultPort;
        bypass_ = kDefaultBypass;
        server_.clear();
        username_.clear();
        password_.clear();
        return;
    }
    // dynamic_cast also accepts a descendant; only the fields of this class are copied.
    if (const auto* other = dynamic_cast<const TauHTTPProxy*>(source)) {
        accessType_ = other->accessType_;
        port_ = other->port_;
        bypass_ = other->bypass_;
        server_ = other->server_;
        username_ = other->username_;
        password_ = other->password_;
        return;
    }
    TPersistent::Assign(source);
}

// ---- TauHTTPRange ------------------------------------------------------------

const ClassInfo& TauHTTPRange::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TauHTTPRange", &TPersistent::StaticClassInfo());
        using P = Published<TauHTTPRange>;
        c.Add(P::Integer("StartRange", &TauHTTPRange::start_, &TauHTTPRange::start_, 0));
        c.Add(P::Integer("EndRange", &TauHTTPRange::end_, &TauHTTPRange::end_, 0));
        return c;
    }();
    return info;
}

void TauHTTPRange::Assign(const TPersistent* source) {
    if (!source) {
        // Both 0 means no range, so RangeLine makes no line from this setting.
        start_ = end_ = 0;
        return;
    }
    if (const auto* other = dynamic_cast<const TauHTTPRange*>(source)) {
        start_ = other->start_;
        end_ = other->end_;
        return;
    }
    TPersistent::Assign(source);
}

// ---- TauHTTPTimeouts -----------------------------------------------------------

const ClassInfo& TauHTTPTimeouts::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TauHTTPTimeouts", &TPersistent::StaticClassInfo());
        using P = Published<TauHTTPTimeouts>;
        c.Add(P::Integer("ConnectTimeout", &TauHTTPTimeouts::connect_, &TauHTTPTimeouts::connect_, 0));
        c.Add(P::Integer("ReceiveTimeout", &TauHTTPTimeouts::receive_, &TauHTTPTimeouts::receive_, 0));
        c.Add(P::Integer("SendTimeout", &TauHTTPTimeouts::send_, &TauHTTPTimeouts::send_, 0));
        return c;
    }();
    return info;
}

void TauHTTPTimeouts::Assign(const TPersistent* source) {
    if (!source) {
        // 0 leaves the platform's own timeout in force, as SetRequestOptions sets only non-zero
        // values.
        connect_ = receive_ = send_ = 0;
        return;
    }
    if (const auto* other = dynamic_cast<const TauHTTPTimeouts*>(source)) {
        connect_ = other->connect_;
        receive_ = other->receive_;
        send_ = other->send_;
        return;
    }
    TPersistent::Assign(source);
}

// ---- TauOutputFileAttributes ---------------------------------------------------

const ClassInfo& TauOutputFileAttributes::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TauOutputFileAttributes", &TPersistent::StaticClassInfo());
        using P = Published<TauOutputFileAttributes>;
        using T = TauOutputFileAttributes;
        // Each set crosses the property interface as its byte widened to int64; the writer narrows
        // it back to uint8_t, so only the low eight bits count.
        c.Add(P::Set(
            "Complete", FileAttributeNames(), [](const T& o) { return int64_t(o.Complete().Byte()); },
            [](T& o, int64_t v) { o.SetComplete(TauFileAttributes::FromByte(static_cast<uint8_t>(v))); },
            kDefaultComplete.Byte()));
        c.Add(P::Set(
            "Incomplete", FileAttributeNames(), [](const T& o) { return int64_t(o.Incomplete().Byte()); },
            [](T& o, int64_t v) { o.SetIncomplete(TauFileAttributes::FromByte(static_cast<uint8_t>(v))); },
            kDefaultIncomplete.Byte()));
        return c;
    }();
    return info;
}

void TauOutputFileAttributes::SetComplete(TauFileAttributes value) {
    // Equal sets return early, so Changed fires only on a real change.
    if (value == complete_) return;
    complete_ = value;
    Changed();
}

void TauOutputFileAttributes::SetIncomplete(TauFileAttributes value) {
    if (value == incomplete_) return;
    incomplete_ = value;
    Changed();
}

void TauOutputFileAttributes::Assign(const TPersistent* source) {
    if (!source) {
        // Going through the setters makes a reset fire Changed once for each set that differs from
        // its default.
        SetComplete(kDefaultComplete);
        SetIncomplete(kDefaultIncomplete);
        return;
    }
    if (const auto* other = dynamic_cast<const TauOutputFileAttributes*>(source)) {
        // Copying through the setters likewise fires Changed at most twice, once per set that
        // differs.
        SetComplete(other->complete_);
        SetIncomplete(other->incomplete_);
        return;
    }
    TPersistent::Assign(source);
}

} // namespace qm
