// The vehicle record: 2048 bytes that are also the *.PRO profile, byte for byte.
//
// The record is kept as raw bytes; each field is read and written through an
// accessor at its offset, so bytes that nothing reads survive every copy. Real
// setters round to Real and encode; String[n] and notes getters clamp a length byte
// read from a profile to the field's maximum, leaving the raw bytes alone.
// Arrays are 1-based as the record declares them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/real.h"

namespace kv::model {

constexpr std::size_t vehicle_record_size = 2048;
constexpr std::size_t real_size = 6;
constexpr std::size_t torque_point_size = 18;  // rpm, torque (lb.ft), hp: three Reals
constexpr std::size_t torque_table_rows = 10;
constexpr std::size_t notes_capacity = 256;

// Runs of the record that nothing reads; new vehicles hold zero there.
struct TByteRun {
    std::size_t offset;
    std::size_t size;
};
constexpr std::array<TByteRun, 12> reserved_runs{{
    {0x030, 24}, {0x091, 24}, {0x11F, 18}, {0x14B, 6}, {0x169, 24}, {0x1E5, 24},
    {0x2D4, 26}, {0x2F3, 2}, {0x39E, 36}, {0x3C4, 2}, {0x3C9, 2}, {0x50F, 753},
}};

// Stored kind codes, compared by these names. A profile is 2048 arbitrary bytes, so a
// field may hold a value outside its names: each reader handles such a value as it
// always has, and the accessors keep it as stored.
enum TDriveType : std::int16_t { drive_rear = 0, drive_front = 1, drive_all_wheel = 2 };
enum TTransType : std::int16_t { trans_manual = 0, trans_automatic = 1 };
enum TDiffType : std::int16_t { diff_open = 0, diff_limited_slip = 1 };
enum TTireType : std::int16_t { tire_radial = 0, tire_bias_ply = 1, tire_drag_slick = 2 };
enum TCurveType : std::uint16_t { curve_polynomial_fit = 0, curve_interpolate = 1 };
// The Word of a Yes/No row (power shift, feather throttle, clutch slip).
enum TChoice : std::uint16_t { choice_yes = 0, choice_no = 1 };
// The transmission dialog's shift schedule, kept in TTransRec only.
enum TShiftSchedule : std::uint16_t { schedule_stock = 0, schedule_firm = 1, schedule_full_race = 2 };

// Byte-level access shared by the record and the transfer records.
namespace bytes_at {
Float real(const std::uint8_t* p);
void set_real(std::uint8_t* p, const Float& x);
std::uint16_t word(const std::uint8_t* p);
void set_word(std::uint8_t* p, std::uint16_t x);
// A String[n] at p: the length byte clamped to n, then the characters.
std::string pstring(const std::uint8_t* p, std::size_t n);
// Writes the length byte and the first min(n, size) characters; the bytes past
// the length keep what they held.
void set_pstring(std::uint8_t* p, std::size_t n, std::string_view s);
}  // namespace bytes_at

class TVehicleData {
public:
    std::array<std::uint8_t, vehicle_record_size> bytes{};

    bool operator==(const TVehicleData&) const = default;

    // Typed access at any offset, for the named accessors and for code that steps
    // through adjacent fields.
    Real real_at(std::size_t offset) const { return Real::exact(bytes_at::real(&bytes[offset])); }
    void set_real_at(std::size_t offset, const Float& x) { bytes_at::set_real(&bytes[offset], x); }
    std::int16_t int_at(std::size_t offset) const { return static_cast<std::int16_t>(word_at(offset)); }
    void set_int_at(std::size_t offset, std::int16_t x) { set_word_at(offset, static_cast<std::uint16_t>(x)); }
    std::uint16_t word_at(std::size_t offset) const { return bytes_at::word(&bytes[offset]); }
    void set_word_at(std::size_t offset, std::uint16_t x) { bytes_at::set_word(&bytes[offset], x); }
    std::uint8_t byte_at(std::size_t offset) const { return bytes[offset]; }
    void set_byte_at(std::size_t offset, std::uint8_t x) { bytes[offset] = x; }
    bool bool_at(std::size_t offset) const { return bytes[offset] != 0; }
    void set_bool_at(std::size_t offset, bool x) { bytes[offset] = x ? 1 : 0; }

    // Field offsets.
    enum : std::size_t {
        elevation_at = 0x000, temperature_at = 0x006, barometer_at = 0x00C, dewpoint_at = 0x012,
        humidity_at = 0x018, wind_direction_at = 0x01E, wind_speed_at = 0x024, power_factor_at = 0x02A,
        body_type_at = 0x048, car_weight_at = 0x059, front_weight_pct_at = 0x05F, rear_weight_pct_at = 0x065,
        wheelbase_at = 0x06B, height_at = 0x071, width_at = 0x077, frontal_area_at = 0x07D,
        drag_coeff_at = 0x083, lift_coeff_at = 0x089, drive_type_at = 0x08F,
        trans_type_at = 0x0A9, gear_ratio_at = 0x0AB, final_drive_ratio_at = 0x0CF, diff_type_at = 0x0D5,
        gear_efficiency_at = 0x0D7, final_drive_efficiency_at = 0x0FB, converter_multiplier_at = 0x101,
        converter_slippage_at = 0x107, converter_stall_speed_at = 0x10D, clutch_capacity_at = 0x113,
        front_pump_torque_at = 0x119,
        tire_type_at = 0x131, tire_width_at = 0x133, aspect_ratio_at = 0x139, unloaded_diameter_at = 0x13F,
        wheel_size_at = 0x145, loaded_diameter_at = 0x151, revs_per_mile_at = 0x157, tread_width_at = 0x15D,
        traction_adder_at = 0x163,
        rev_limit_at = 0x181, shift_rpm_at = 0x187, power_shift_choice_at = 0x1A5, shift_duration_at = 0x1AF,
        rollout_at = 0x1CD, start_rpm_at = 0x1D3, slip_rpm_at = 0x1D9, feather_throttle_choice_at = 0x1DF,
        clutch_slip_choice_at = 0x1E1, feather_throttle_at = 0x1E3, clutch_slip_at = 0x1E4,
        torque_table_at = 0x1FD, peak_torque_at = 0x2B1, peak_torque_rpm_at = 0x2B7, peak_hp_at = 0x2BD,
        peak_hp_rpm_at = 0x2C3, torque_multiplier_at = 0x2C9, curve_type_at = 0x2CF, fit_prior_at = 0x2D1,
        max_rpm_at = 0x2D2, power_shift_at = 0x2EE, rollout_ft_at = 0x2F5, effective_mass_at = 0x2FB,
        engine_inertia_at = 0x31F, trans_inertia_at = 0x325, driveshaft_inertia_at = 0x349,
        driveline_inertia_at = 0x34F, nondrive_inertia_at = 0x355, clutch_lock_distance_at = 0x35B,
        launch_accel_at = 0x361, launch_g_at = 0x367, clutch_lock_time_at = 0x36D, rollout_time_at = 0x373,
        spare_flag_at = 0x379, tractive_corr_a_at = 0x37A, tractive_corr_b_at = 0x380, torque_coef_at = 0x386,
        torque_points_at = 0x3C2, inertia_flag_at = 0x3C6, shift_points_generated_at = 0x3C7,
        curve_valid_at = 0x3C8, profile_name_at = 0x3CB, spare_name_at = 0x3E0, rollout_speed_at = 0x3F5,
        rl0_at = 0x3FB, rl1_at = 0x401, rl2_at = 0x407, notes_at = 0x40D,
    };

#define KV_REAL_FIELD(name)                                   \
    Real name() const { return real_at(name##_at); }          \
    void set_##name(const Float& x) { set_real_at(name##_at, x); }
#define KV_REAL_ARRAY(name)                                                          \
    Real name(int i) const { return real_at(name##_at + (i - 1) * real_size); }      \
    void set_##name(int i, const Float& x) { set_real_at(name##_at + (i - 1) * real_size, x); }
#define KV_INT_FIELD(name)                                    \
    std::int16_t name() const { return int_at(name##_at); }   \
    void set_##name(std::int16_t x) { set_int_at(name##_at, x); }
#define KV_WORD_FIELD(name)                                   \
    std::uint16_t name() const { return word_at(name##_at); } \
    void set_##name(std::uint16_t x) { set_word_at(name##_at, x); }
// A kind code in a 16-bit word, read through the enum's own type.
#define KV_CODE_FIELD(name, T)                                                                            \
    T name() const { return static_cast<T>(static_cast<std::underlying_type_t<T>>(word_at(name##_at))); } \
    void set_##name(T x) { set_word_at(name##_at, static_cast<std::uint16_t>(x)); }
#define KV_BYTE_FIELD(name)                                   \
    std::uint8_t name() const { return byte_at(name##_at); }  \
    void set_##name(std::uint8_t x) { set_byte_at(name##_at, x); }
#define KV_BOOL_FIELD(name)                                   \
    bool name() const { return bool_at(name##_at); }          \
    void set_##name(bool x) { set_bool_at(name##_at, x); }
#define KV_STRING_FIELD(name, n)                                                  \
    static constexpr std::size_t name##_max = n;                                  \
    std::string name() const { return bytes_at::pstring(&bytes[name##_at], n); }  \
    void set_##name(std::string_view s) { bytes_at::set_pstring(&bytes[name##_at], n, s); }

    // Conditions
    KV_REAL_FIELD(elevation)         // ft
    KV_REAL_FIELD(temperature)       // deg F
    KV_REAL_FIELD(barometer)         // inHg, corrected to sea level
    KV_REAL_FIELD(dewpoint)          // deg F
    KV_REAL_FIELD(humidity)          // %
    KV_REAL_FIELD(wind_direction)    // degrees, 0 = head wind
    KV_REAL_FIELD(wind_speed)        // mph
    KV_REAL_FIELD(power_factor)      // multiplies the engine torque

    // Chassis
    KV_STRING_FIELD(body_type, 16)
    KV_REAL_FIELD(car_weight)        // lb
    KV_REAL_FIELD(front_weight_pct)  // %
    KV_REAL_FIELD(rear_weight_pct)   // %
    KV_REAL_FIELD(wheelbase)         // in
    KV_REAL_FIELD(height)            // in
    KV_REAL_FIELD(width)             // in
    KV_REAL_FIELD(frontal_area)      // sq ft
    KV_REAL_FIELD(drag_coeff)
    KV_REAL_FIELD(lift_coeff)
    KV_CODE_FIELD(drive_type, TDriveType)

    // Transmission
    KV_CODE_FIELD(trans_type, TTransType)
    KV_REAL_ARRAY(gear_ratio)        // 1..6
    KV_REAL_FIELD(final_drive_ratio)
    KV_CODE_FIELD(diff_type, TDiffType)
    KV_REAL_ARRAY(gear_efficiency)   // 1..6, fraction
    KV_REAL_FIELD(final_drive_efficiency)
    KV_REAL_FIELD(converter_multiplier)
    KV_REAL_FIELD(converter_slippage)     // %
    KV_REAL_FIELD(converter_stall_speed)  // rpm
    KV_REAL_FIELD(clutch_capacity)        // lb.ft
    KV_REAL_FIELD(front_pump_torque)      // lb.ft per 1000 rpm

    // Tires
    KV_CODE_FIELD(tire_type, TTireType)
    KV_REAL_FIELD(tire_width)        // mm
    KV_REAL_FIELD(aspect_ratio)      // %
    KV_REAL_FIELD(unloaded_diameter) // in
    KV_REAL_FIELD(wheel_size)        // in
    KV_REAL_FIELD(loaded_diameter)   // in
    KV_REAL_FIELD(revs_per_mile)
    KV_REAL_FIELD(tread_width)       // in
    KV_REAL_FIELD(traction_adder)    // %

    // Driver options
    KV_REAL_FIELD(rev_limit)         // rpm
    KV_REAL_ARRAY(shift_rpm)         // 1..5, rpm
    TChoice power_shift_choice(int i) const {
        return static_cast<TChoice>(word_at(power_shift_choice_at + (i - 1) * 2));
    }
    void set_power_shift_choice(int i, TChoice x) { set_word_at(power_shift_choice_at + (i - 1) * 2, x); }
    KV_REAL_ARRAY(shift_duration)    // 1..5, s
    KV_REAL_FIELD(rollout)           // in
    KV_REAL_FIELD(start_rpm)
    KV_REAL_FIELD(slip_rpm)
    KV_CODE_FIELD(feather_throttle_choice, TChoice)
    KV_CODE_FIELD(clutch_slip_choice, TChoice)
    KV_BOOL_FIELD(feather_throttle)
    KV_BOOL_FIELD(clutch_slip)

    // Engine: the torque table, rows 1..10
    Real tq_rpm(int i) const { return real_at(torque_row_at(i)); }
    Real tq_torque(int i) const { return real_at(torque_row_at(i) + real_size); }
    Real tq_hp(int i) const { return real_at(torque_row_at(i) + 2 * real_size); }
    void set_tq_rpm(int i, const Float& x) { set_real_at(torque_row_at(i), x); }
    void set_tq_torque(int i, const Float& x) { set_real_at(torque_row_at(i) + real_size, x); }
    void set_tq_hp(int i, const Float& x) { set_real_at(torque_row_at(i) + 2 * real_size, x); }
    static constexpr std::size_t torque_row_at(int i) { return torque_table_at + (i - 1) * torque_point_size; }
    KV_REAL_FIELD(peak_torque)       // lb.ft
    KV_REAL_FIELD(peak_torque_rpm)
    KV_REAL_FIELD(peak_hp)
    KV_REAL_FIELD(peak_hp_rpm)
    KV_REAL_FIELD(torque_multiplier)
    KV_CODE_FIELD(curve_type, TCurveType)
    KV_BYTE_FIELD(fit_prior)
    KV_WORD_FIELD(max_rpm)
    bool power_shift(int i) const { return bool_at(power_shift_at + (i - 1)); }
    void set_power_shift(int i, bool x) { set_bool_at(power_shift_at + (i - 1), x); }
    KV_REAL_FIELD(rollout_ft)        // ft

    // Inertias
    KV_REAL_ARRAY(effective_mass)    // 1..6, slugs
    KV_REAL_FIELD(engine_inertia)    // slug.ft^2
    KV_REAL_ARRAY(trans_inertia)     // 1..6, slug.ft^2
    KV_REAL_FIELD(driveshaft_inertia)
    KV_REAL_FIELD(driveline_inertia)
    KV_REAL_FIELD(nondrive_inertia)

    // Launch results
    KV_REAL_FIELD(clutch_lock_distance)  // ft
    KV_REAL_FIELD(launch_accel)          // ft/s^2
    KV_REAL_FIELD(launch_g)
    KV_REAL_FIELD(clutch_lock_time)      // s
    KV_REAL_FIELD(rollout_time)          // s
    KV_BYTE_FIELD(spare_flag)

    KV_REAL_FIELD(tractive_corr_a)
    KV_REAL_FIELD(tractive_corr_b)
    KV_REAL_ARRAY(torque_coef)       // 1..4: c1 + c2 n + c3 n^2 + c4 n^3
    KV_INT_FIELD(torque_points)
    KV_BYTE_FIELD(inertia_flag)
    KV_BOOL_FIELD(shift_points_generated)
    KV_BOOL_FIELD(curve_valid)
    KV_STRING_FIELD(profile_name, 20)
    KV_STRING_FIELD(spare_name, 20)
    KV_REAL_FIELD(rollout_speed)     // ft/s
    KV_REAL_FIELD(rl0)
    KV_REAL_FIELD(rl1)
    KV_REAL_FIELD(rl2)

#undef KV_REAL_FIELD
#undef KV_REAL_ARRAY
#undef KV_INT_FIELD
#undef KV_WORD_FIELD
#undef KV_CODE_FIELD
#undef KV_BYTE_FIELD
#undef KV_BOOL_FIELD
#undef KV_STRING_FIELD

    // Adjacent rows stepped through by index.
    Real rl(int k) const { return real_at(rl0_at + k * real_size); }  // 0..2
    void set_rl(int k, const Float& x) { set_real_at(rl0_at + k * real_size, x); }

    // Notes: a Word length, then 256 characters.
    std::uint16_t notes_length() const { return word_at(notes_at); }
    std::string notes_text() const;  // the length clamped to 256
    void set_notes(std::string_view s);  // cut to 256; the characters past it stay
    void set_notes_length(std::uint16_t n) { set_word_at(notes_at, n); }
    std::uint8_t* notes_chars() { return &bytes[notes_at + 2]; }
    const std::uint8_t* notes_chars() const { return &bytes[notes_at + 2]; }
};
static_assert(sizeof(TVehicleData) == vehicle_record_size);

// Dialog transfer records that work on the record's bytes in place.
constexpr std::size_t conditions_rec_offset = 0x000, conditions_rec_size = 48;
constexpr std::size_t driver_options_rec_offset = 0x181, driver_options_rec_size = 98;
constexpr std::size_t engine_rec_offset = 0x1FD, engine_rec_size = 212;
constexpr std::size_t inertia_rec_offset = 0x2FB, inertia_rec_size = 96;

// Chassis dialog record (also a body preset): body name String[25], then the 56
// bytes car_weight..drive_type.
struct TChassisRec {
    static constexpr std::size_t size = 82;
    static constexpr std::size_t body_name_max = 25;
    static constexpr std::size_t chassis_offset = 0x059, chassis_size = 56;
    std::array<std::uint8_t, size> bytes{};

    std::string body_name() const { return bytes_at::pstring(&bytes[0], body_name_max); }
    void set_body_name(std::string_view s) { bytes_at::set_pstring(&bytes[0], body_name_max, s); }
    void fill(const TVehicleData& v);
    void write_back(TVehicleData& v) const;  // the body name cut to 16 characters
};

// Transmission dialog record (also part of a preset): the 118 bytes
// trans_type..front_pump_torque, then a shift-schedule Word the record does not keep.
struct TTransRec {
    static constexpr std::size_t size = 120;
    static constexpr std::size_t trans_offset = 0x0A9, trans_size = 118;
    std::array<std::uint8_t, size> bytes{};

    TShiftSchedule shift_schedule() const { return static_cast<TShiftSchedule>(bytes_at::word(&bytes[trans_size])); }
    void set_shift_schedule(TShiftSchedule x) { bytes_at::set_word(&bytes[trans_size], x); }
    void fill(const TVehicleData& v);  // the shift-schedule Word is left as it is
    void write_back(TVehicleData& v) const;
};

// Tires dialog record: tire_type, then tire_width..wheel_size and
// loaded_diameter..traction_adder (the reserved 14B..150 left out).
struct TTireRec {
    static constexpr std::size_t size = 50;
    std::array<std::uint8_t, size> bytes{};

    TTireType tire_type() const { return static_cast<TTireType>(static_cast<std::int16_t>(bytes_at::word(&bytes[0]))); }
    void fill(const TVehicleData& v);
    void write_back(TVehicleData& v) const;
};

// Rolling Resistance dialog record: rl0 x 100, rl1 x 10000, rl2 x 1000000,
// tractive_corr_a, tractive_corr_b.
struct TRollingResistanceRec {
    static constexpr std::size_t size = 30;
    std::array<std::uint8_t, size> bytes{};

    Real value(int k) const { return bytes_at::real(&bytes[k * real_size]); }  // 0..4
    void set_value(int k, const Float& x) { bytes_at::set_real(&bytes[k * real_size], x); }
    void fill(const TVehicleData& v);
    void write_back(TVehicleData& v) const;
};

}  // namespace kv::model
