/*
 * Exposes the HTTP user name and password by name but keeps them out of normal property storage.
 * Instead it saves and loads them through one binary property, "LInfo", whose bytes come from
 * EncodeLoginInfo and are read back by DecodeLoginInfo. The class info is built once and shared by
 * all instances.
 */
#include "upgrader/http/login_component.h"

#include "framework/exceptions.h"
#include "upgrader/http/login_info.h"

namespace qm {

const ClassInfo& TauLoginComponent::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TauLoginComponent", &TComponent::StaticClassInfo());
        using P = Published<TauLoginComponent>;
        // Reachable by name, but stored only inside "LInfo".
        const auto never = [](const TPersistent&) { return false; };
        PropInfo user = P::String("HTTPUsername", &TauLoginComponent::HTTPUsername,
                                  &TauLoginComponent::SetHTTPUsername);
        // The predicate is false for every object, so the form writer skips this property and the
        // value travels only in LInfo.
        user.stored = never;
        c.Add(std::move(user));
        PropInfo password = P::String("HTTPPassword", &TauLoginComponent::HTTPPassword,
                                      &TauLoginComponent::SetHTTPPassword);
        password.stored = never;
        c.Add(std::move(password));
        return c;
    }();
    return info;
}

TauLoginComponent::TauLoginComponent(TComponent* owner) : TComponent(owner) {}

void TauLoginComponent::DefineProperties(std::vector<BinaryProperty>& props) {
    TComponent::DefineProperties(props);
    BinaryProperty info;
    info.name = "LInfo";
    // Both fields empty means no record is written, which matches the empty result of
    // EncodeLoginInfo.
    info.hasData = [this] { return !username_.empty() || !password_.empty(); };
    info.write = [this] { return EncodeLoginInfo(username_, password_); };
    info.read = [this](const Bytes& record) {
        // On failure, decoding leaves both fields untouched, and the throw makes the form read
        // fail instead of going on silently.
        if (!DecodeLoginInfo(record, username_, password_))
            throw EReadError("Invalid LInfo record: the stored login cannot be read");
    };
    props.push_back(std::move(info));
}

} // namespace qm
