#pragma once
// The fixed-size values of release signing, shared by the pure checks and the
// platform's cryptography.
#include <array>
#include <cstdint>

namespace qm {

using Sha256Digest = std::array<uint8_t, 32>;
using EcdsaP256Signature = std::array<uint8_t, 64>;  // r || s, big-endian
using EcdsaP256PublicKey = std::array<uint8_t, 64>;  // X || Y of the curve point, big-endian

} // namespace qm
