#pragma once
// Whether an automatic update check is worth trying (online_win.cpp).

namespace qm {

// The host name resolves to an address other than the loopback one.
bool HasNetworkAddress();
// A dial-up remote-access state in the registry decides ("Remote
// Connection" = 1); without one, HasNetworkAddress does.
bool IsOnline();

} // namespace qm
