#pragma once
// TauLoginComponent: the base of the HTTP engine that holds the server user
// name and password. They are never stored as plain text: the form carries
// them in the binary property "LInfo" (see login_info.h).
#include <string>

#include "framework/component.h"

namespace qm {

class TauLoginComponent : public TComponent {
    QM_CLASS_INFO
public:
    explicit TauLoginComponent(TComponent* owner);

    const std::string& HTTPUsername() const { return username_; }
    void SetHTTPUsername(const std::string& value) { username_ = value; }
    const std::string& HTTPPassword() const { return password_; }
    void SetHTTPPassword(const std::string& value) { password_ = value; }

    void DefineProperties(std::vector<BinaryProperty>& props) override;

private:
    std::string username_;
    std::string password_;
};

} // namespace qm
