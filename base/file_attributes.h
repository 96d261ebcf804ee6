#pragma once
// File attributes as the upgrader and the HTTP engine's output file name them.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace qm {

enum TauFileAttribute : uint8_t { atrArchive, atrHidden, atrReadOnly, atrSystem, atrTemporary, atrOffline };

// A set of TauFileAttribute in one byte, bit n standing for the value n.
class TauFileAttributes {
public:
    constexpr TauFileAttributes() = default;
    constexpr TauFileAttributes(std::initializer_list<TauFileAttribute> items) {
        for (TauFileAttribute a : items) bits_ |= Bit(a);
    }
    static constexpr TauFileAttributes FromByte(uint8_t bits) {
        TauFileAttributes set;
        set.bits_ = bits & 0x3F;
        return set;
    }

    constexpr bool Contains(TauFileAttribute a) const { return (bits_ & Bit(a)) != 0; }
    constexpr void Include(TauFileAttribute a) { bits_ |= Bit(a); }
    constexpr void Exclude(TauFileAttribute a) { bits_ &= static_cast<uint8_t>(~Bit(a)); }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr uint8_t Byte() const { return bits_; }
    friend constexpr bool operator==(TauFileAttributes, TauFileAttributes) = default;

private:
    static constexpr uint8_t Bit(TauFileAttribute a) { return static_cast<uint8_t>(1u << a); }
    uint8_t bits_ = 0;
};

// The sum of the platform's FILE_ATTRIBUTE_* values of the set; 0 for the
// empty set.
uint32_t PlatformFileAttributes(TauFileAttributes attributes);

// Platform side (files_win.cpp).
bool ApplyFileAttributes(const std::string& fileName, TauFileAttributes attributes);

} // namespace qm
