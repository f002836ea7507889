/*
 * Converts between the raw bytes of the vehicle record and typed values, and copies slices of it
 * to and from the dialog records. The byte helpers do the conversions for the record's accessors
 * and the transfer records alike. A transfer record works as a pair: fill takes its slice out of
 * the vehicle and write_back returns it to the same offsets, so a change to one needs the mirror
 * change in the other.
 */
#include "model/vehicle_record.h"

#include <algorithm>
#include <cstring>

namespace kv::model {

namespace bytes_at {

Float real(const std::uint8_t* p) {
    Real48 r;
    std::memcpy(r.bytes.data(), p, real_size);
    return r.decode();
}

void set_real(std::uint8_t* p, const Float& x) {
    const Real48 r = Real48::encode(x);
    std::memcpy(p, r.bytes.data(), real_size);
}

// The low byte comes first whatever the host's byte order: bytes 2C 01 give 0x012C, which is 300.
std::uint16_t word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void set_word(std::uint8_t* p, std::uint16_t x) {
    p[0] = static_cast<std::uint8_t>(x & 0xFF);
    p[1] = static_cast<std::uint8_t>(x >> 8);
}

std::string pstring(const std::uint8_t* p, std::size_t n) {
    const std::size_t len = std::min<std::size_t>(p[0], n);
    return std::string(reinterpret_cast<const char*>(p + 1), len);
}

void set_pstring(std::uint8_t* p, std::size_t n, std::string_view s) {
    // n must not exceed 255, or the stored length byte would lose its high bits and disagree with
    // the characters copied.
    const std::size_t len = std::min(s.size(), n);
    p[0] = static_cast<std::uint8_t>(len);
    std::memcpy(p + 1, s.data(), len);
}

}  // namespace bytes_at

std::string TVehicleData::notes_text() const {
    const std::size_t len = std::min<std::size_t>(notes_length(), notes_capacity);
    return std::string(reinterpret_cast<const char*>(notes_chars()), len);
}

void TVehicleData::set_notes(std::string_view s) {
    const std::size_t len = std::min(s.size(), notes_capacity);
    set_notes_length(static_cast<std::uint16_t>(len));
    std::memcpy(notes_chars(), s.data(), len);
}

// The name is converted as text because the two strings differ in capacity, 16 and 25; the 56
// bytes after it share one layout and are copied raw.
void TChassisRec::fill(const TVehicleData& v) {
    set_body_name(v.body_type());
    std::memcpy(&bytes[body_name_max + 1], &v.bytes[chassis_offset], chassis_size);
}

void TChassisRec::write_back(TVehicleData& v) const {
    v.set_body_type(body_name());
    std::memcpy(&v.bytes[chassis_offset], &bytes[body_name_max + 1], chassis_size);
}

void TTransRec::fill(const TVehicleData& v) { std::memcpy(&bytes[0], &v.bytes[trans_offset], trans_size); }

void TTransRec::write_back(TVehicleData& v) const { std::memcpy(&v.bytes[trans_offset], &bytes[0], trans_size); }

namespace {
// tire_type and the four Reals up to wheel_size, then the four from loaded_diameter.
constexpr std::size_t tire_head = 2 + 4 * real_size, tire_tail = 4 * real_size;
}  // namespace

// The head is 2 + 4 x 6 = 26 bytes from 0x131 and ends at 0x14B; the tail resumes at 0x151 with 24
// more.
void TTireRec::fill(const TVehicleData& v) {
    std::memcpy(&bytes[0], &v.bytes[TVehicleData::tire_type_at], tire_head);
    std::memcpy(&bytes[tire_head], &v.bytes[TVehicleData::loaded_diameter_at], tire_tail);
}

void TTireRec::write_back(TVehicleData& v) const {
    std::memcpy(&v.bytes[TVehicleData::tire_type_at], &bytes[0], tire_head);
    std::memcpy(&v.bytes[TVehicleData::loaded_diameter_at], &bytes[tire_head], tire_tail);
}

// An rl0 of 0.015 becomes 1.5 here, and write_back's factor 0.01 reverses it. Both directions
// round, so a round trip may change the last bits.
void TRollingResistanceRec::fill(const TVehicleData& v) {
    set_value(0, v.rl0() * 100);
    set_value(1, v.rl1() * 10000);
    set_value(2, v.rl2() * 1000000);
    set_value(3, v.tractive_corr_a());
    set_value(4, v.tractive_corr_b());
}

void TRollingResistanceRec::write_back(TVehicleData& v) const {
    v.set_rl0(value(0) * 0.01_fl);
    v.set_rl1(value(1) * 0.0001_fl);
    v.set_rl2(value(2) * 0.000001_fl);
    v.set_tractive_corr_a(value(3));
    v.set_tractive_corr_b(value(4));
}

}  // namespace kv::model
