// Sets of commands 0 to 255; commands above 255 cannot be disabled.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace kv::tv {

// Keeps one bit for each command code below 256. Single codes are range-checked before they reach
// the bitset, because std::bitset::set and test throw from 256 up: Has answers false there and
// EnableCmd does nothing. Whole sets combine bitwise, so {1, 2, 3} less {2, 9} leaves {1, 3}.
class TCommandSet {
public:
    TCommandSet() = default;
    TCommandSet(std::initializer_list<std::uint16_t> commands) {
        for (auto c : commands) EnableCmd(c);
    }

    bool Has(std::uint16_t cmd) const { return cmd < 256 && bits_.test(cmd); }
    void EnableCmd(std::uint16_t cmd) {
        if (cmd < 256) bits_.set(cmd);
    }
    void EnableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
    void DisableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }
    void EnableAll() { bits_.set(); }

    TCommandSet& operator+=(std::uint16_t cmd) { EnableCmd(cmd); return *this; }
    TCommandSet& operator+=(const TCommandSet& s) { EnableCmd(s); return *this; }
    TCommandSet& operator-=(const TCommandSet& s) { DisableCmd(s); return *this; }
    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

private:
    std::bitset<256> bits_;
};

}  // namespace kv::tv
