/*
 * Pins the byte layout of TVehicleData, and of the transfer records copied from it, against
 * literal offsets. The table real_fields drives both the per-field test and the tiling test, while
 * arrays and single fields have tables inside their own tests. Table-driven setters go through
 * expect_writes_exactly, which patterns a record, runs the setter on a copy and asks changed which
 * bytes moved. Where a transfer record is exercised, fill copies from a vehicle, the copy is
 * inspected or edited, and write_back puts it into a vehicle. A layout change has to be made in
 * the class and in these tables together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/vehicle_record.h"

namespace kv::model {
namespace {

using Getter = Real (TVehicleData::*)() const;
using Setter = void (TVehicleData::*)(const Float&);

// One six-byte Real field: the literal offset is the expectation, the two member pointers are what
// is tested, and the name only labels failures.
struct RealField {
    const char* name;
    std::size_t offset;
    Getter get;
    Setter set;
};

// Builds the label, the getter and the setter from one token, so a field fits this table only if
// its setter is called set_ plus the getter's name and both match the Getter and Setter
// signatures.
#define F(name, offset) {#name, offset, &TVehicleData::name, &TVehicleData::set_##name}
const RealField real_fields[] = {
    F(elevation, 0x000), F(temperature, 0x006), F(barometer, 0x00C), F(dewpoint, 0x012),
    F(humidity, 0x018), F(wind_direction, 0x01E), F(wind_speed, 0x024), F(power_factor, 0x02A),
    F(car_weight, 0x059), F(front_weight_pct, 0x05F), F(rear_weight_pct, 0x065), F(wheelbase, 0x06B),
    F(height, 0x071), F(width, 0x077), F(frontal_area, 0x07D), F(drag_coeff, 0x083), F(lift_coeff, 0x089),
    F(final_drive_ratio, 0x0CF), F(final_drive_efficiency, 0x0FB), F(converter_multiplier, 0x101),
    F(converter_slippage, 0x107), F(converter_stall_speed, 0x10D), F(clutch_capacity, 0x113),
    F(front_pump_torque, 0x119), F(tire_width, 0x133), F(aspect_ratio, 0x139), F(unloaded_diameter, 0x13F),
    F(wheel_size, 0x145), F(loaded_diameter, 0x151), F(revs_per_mile, 0x157), F(tread_width, 0x15D),
    F(traction_adder, 0x163), F(rev_limit, 0x181), F(rollout, 0x1CD), F(start_rpm, 0x1D3), F(slip_rpm, 0x1D9),
    F(peak_torque, 0x2B1), F(peak_torque_rpm, 0x2B7), F(peak_hp, 0x2BD), F(peak_hp_rpm, 0x2C3),
    F(torque_multiplier, 0x2C9), F(rollout_ft, 0x2F5), F(engine_inertia, 0x31F), F(driveshaft_inertia, 0x349),
    F(driveline_inertia, 0x34F), F(nondrive_inertia, 0x355), F(clutch_lock_distance, 0x35B),
    F(launch_accel, 0x361), F(launch_g, 0x367), F(clutch_lock_time, 0x36D), F(rollout_time, 0x373),
    F(tractive_corr_a, 0x37A), F(tractive_corr_b, 0x380), F(rollout_speed, 0x3F5), F(rl0, 0x3FB),
    F(rl1, 0x401), F(rl2, 0x407),
};
#undef F

// Bytes that differ between two records.
std::vector<std::size_t> changed(const TVehicleData& a, const TVehicleData& b) {
    std::vector<std::size_t> out;
    // Scanning upward leaves the result sorted, which lets callers take front() and back() as the
    // lowest and highest changed offsets.
    for (std::size_t i = 0; i < a.bytes.size(); ++i)
        if (a.bytes[i] != b.bytes[i]) out.push_back(i);
    return out;
}

// Asserts that writing through `set` touched exactly [offset, offset + size).
template <class Set>
void expect_writes_exactly(const char* name, std::size_t offset, std::size_t size, Set set) {
    TVehicleData before;
    // A varied background makes stray writes visible, even stray zeros, which an all-zero record
    // would hide. Byte 0 holds 3, byte 1 holds 10, and byte 37 wraps round to 6.
    for (std::size_t i = 0; i < before.bytes.size(); ++i) before.bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    TVehicleData after = before;
    set(after);
    const auto diff = changed(before, after);
    // front() and back() on an empty vector are undefined, so this must be an ASSERT. It leaves
    // only this helper; the calling test goes on with its next field.
    ASSERT_FALSE(diff.empty()) << name;
    EXPECT_GE(diff.front(), offset) << name;
    // Only the two ends are compared, because a written byte may happen to equal the pattern and
    // then does not count as changed. The size is the room a field may use, not the number of
    // bytes that must differ.
    EXPECT_LT(diff.back(), offset + size) << name;
}

TEST(VehicleRecord, RealFieldsEncodeAtTheirOffsets) {
    // The value is negative and has no finite binary form, so both the sign and the rounding of
    // the encoding are exercised. The getter is therefore compared with Real(value), which has
    // gone through the same rounding.
    const Float value = -1234.5678_fl;
    const Real48 expected = Real48::encode(value);
    for (const auto& f : real_fields) {
        TVehicleData d;
        (d.*f.set)(value);
        EXPECT_TRUE(std::equal(expected.bytes.begin(), expected.bytes.end(), d.bytes.begin() + f.offset)) << f.name;
        EXPECT_EQ((d.*f.get)(), Real(value)) << f.name;
        expect_writes_exactly(f.name, f.offset, 6, [&](TVehicleData& r) { (r.*f.set)(value); });
    }
}

TEST(VehicleRecord, ArraysAndRowsAreOneBasedAndAdjacent) {
    struct Array {
        const char* name;
        std::size_t offset;
        int count;
        void (TVehicleData::*set)(int, const Float&);
        Real (TVehicleData::*get)(int) const;
    } arrays[] = {
        {"gear_ratio", 0x0AB, 6, &TVehicleData::set_gear_ratio, &TVehicleData::gear_ratio},
        {"gear_efficiency", 0x0D7, 6, &TVehicleData::set_gear_efficiency, &TVehicleData::gear_efficiency},
        {"shift_rpm", 0x187, 5, &TVehicleData::set_shift_rpm, &TVehicleData::shift_rpm},
        {"shift_duration", 0x1AF, 5, &TVehicleData::set_shift_duration, &TVehicleData::shift_duration},
        {"effective_mass", 0x2FB, 6, &TVehicleData::set_effective_mass, &TVehicleData::effective_mass},
        {"trans_inertia", 0x325, 6, &TVehicleData::set_trans_inertia, &TVehicleData::trans_inertia},
        {"torque_coef", 0x386, 4, &TVehicleData::set_torque_coef, &TVehicleData::torque_coef},
        {"tq_rpm", 0x1FD, 10, &TVehicleData::set_tq_rpm, &TVehicleData::tq_rpm},
        {"tq_torque", 0x1FD + 6, 10, &TVehicleData::set_tq_torque, &TVehicleData::tq_torque},
        {"tq_hp", 0x1FD + 12, 10, &TVehicleData::set_tq_hp, &TVehicleData::tq_hp},
    };
    for (const auto& a : arrays) {
        // Names starting with "tq" are columns of one table whose rows hold rpm, torque and hp,
        // three Reals or 18 bytes. The other arrays are packed Reals, 6 bytes apart; torque_coef
        // starts with "to" and so falls in this second group.
        const std::size_t stride = a.name[0] == 't' && a.name[1] == 'q' ? 18 : 6;
        for (int i = 1; i <= a.count; ++i) {
            // Index 1 is the first element, hence i - 1. For tq_torque and i = 3 this gives 0x1FD
            // + 6 + 2 * 18 = 0x227.
            const std::size_t at = a.offset + (i - 1) * stride;
            expect_writes_exactly(a.name, at, 6, [&](TVehicleData& r) { (r.*a.set)(i, Float(i)); });
            TVehicleData d;
            (d.*a.set)(i, Float(i) + 0.5_fl);
            // real_at reads by raw offset, so the setter is checked without help from the array
            // getter, which is then compared with the same bytes. The value differs for each
            // index, so a neighbour's slot cannot pass for the right one.
            EXPECT_EQ(d.real_at(at), Real(Float(i) + 0.5_fl)) << a.name << i;
            EXPECT_EQ((d.*a.get)(i), d.real_at(at)) << a.name << i;
        }
    }
    TVehicleData d;
    d.set_rl2(7);
    // Unlike the arrays above, rl counts from 0: index 2 reads the field that set_rl2 writes.
    EXPECT_EQ(d.rl(2), 7);
}

TEST(VehicleRecord, IntegerWordByteAndBooleanEncodings) {
    TVehicleData d;
    d.set_drive_type(static_cast<TDriveType>(-2));
    // -2 is 0xFFFE as a 16-bit word, stored low byte first. The getter has to extend the sign to
    // give -2 again.
    EXPECT_EQ(d.bytes[0x08F], 0xFE);
    EXPECT_EQ(d.bytes[0x090], 0xFF);
    EXPECT_EQ(d.drive_type(), -2);
    d.set_max_rpm(65000);  // unsigned: reads back without a sign
    // 65000 is 0xFDE8, so 0xE8 comes first and 0xFD second.
    EXPECT_EQ(d.bytes[0x2D2], 0xE8);
    EXPECT_EQ(d.bytes[0x2D3], 0xFD);
    EXPECT_EQ(d.max_rpm(), 65000);
    d.set_power_shift_choice(5, static_cast<TChoice>(0x0102));
    // Choices are two-byte words counted from 1, so the fifth starts 4 * 2 = 8 bytes in. The value
    // 0x0102 has two different bytes and so shows their order.
    EXPECT_EQ(d.bytes[0x1A5 + 8], 0x02);
    EXPECT_EQ(d.bytes[0x1A5 + 9], 0x01);

    struct Single {
        const char* name;
        std::size_t offset, size;
        // The lambdas capture nothing and convert to this plain function pointer, which lets
        // setters with different parameter types share one table.
        void (*set)(TVehicleData&);
    } singles[] = {
        {"drive_type", 0x08F, 2, [](TVehicleData& r) { r.set_drive_type(drive_front); }},
        {"trans_type", 0x0A9, 2, [](TVehicleData& r) { r.set_trans_type(trans_automatic); }},
        {"diff_type", 0x0D5, 2, [](TVehicleData& r) { r.set_diff_type(diff_limited_slip); }},
        {"tire_type", 0x131, 2, [](TVehicleData& r) { r.set_tire_type(tire_drag_slick); }},
        {"feather_throttle_choice", 0x1DF, 2, [](TVehicleData& r) { r.set_feather_throttle_choice(choice_no); }},
        {"clutch_slip_choice", 0x1E1, 2, [](TVehicleData& r) { r.set_clutch_slip_choice(choice_no); }},
        {"feather_throttle", 0x1E3, 1, [](TVehicleData& r) { r.set_feather_throttle(true); }},
        {"clutch_slip", 0x1E4, 1, [](TVehicleData& r) { r.set_clutch_slip(true); }},
        {"curve_type", 0x2CF, 2, [](TVehicleData& r) { r.set_curve_type(curve_interpolate); }},
        {"fit_prior", 0x2D1, 1, [](TVehicleData& r) { r.set_fit_prior(2); }},
        {"max_rpm", 0x2D2, 2, [](TVehicleData& r) { r.set_max_rpm(6583); }},
        {"power_shift(1)", 0x2EE, 1, [](TVehicleData& r) { r.set_power_shift(1, true); }},
        {"power_shift(5)", 0x2F2, 1, [](TVehicleData& r) { r.set_power_shift(5, true); }},
        {"power_shift_choice(1)", 0x1A5, 2, [](TVehicleData& r) { r.set_power_shift_choice(1, choice_no); }},
        {"spare_flag", 0x379, 1, [](TVehicleData& r) { r.set_spare_flag(1); }},
        {"torque_points", 0x3C2, 2, [](TVehicleData& r) { r.set_torque_points(2); }},
        {"inertia_flag", 0x3C6, 1, [](TVehicleData& r) { r.set_inertia_flag(1); }},
        {"shift_points_generated", 0x3C7, 1, [](TVehicleData& r) { r.set_shift_points_generated(true); }},
        {"curve_valid", 0x3C8, 1, [](TVehicleData& r) { r.set_curve_valid(true); }},
        {"body_type", 0x048, 17, [](TVehicleData& r) { r.set_body_type("Wagon"); }},
        {"profile_name", 0x3CB, 21, [](TVehicleData& r) { r.set_profile_name("ABCDEFGH.PRO"); }},
        {"spare_name", 0x3E0, 21, [](TVehicleData& r) { r.set_spare_name("X"); }},
        {"notes", 0x40D, 258, [](TVehicleData& r) { r.set_notes("Notes"); }},
    };
    // For strings the size covers the whole buffer with its length: 17 is 1 + 16, 21 is 1 + 20,
    // and the notes take 2 + 256. A short text such as "Wagon" changes only the front of its
    // field.
    for (const auto& s : singles) expect_writes_exactly(s.name, s.offset, s.size, s.set);

    // Any non-zero byte is True; the setter writes 0 or 1.
    d.bytes[0x3C8] = 0x80;
    EXPECT_TRUE(d.curve_valid());
    d.set_curve_valid(true);
    EXPECT_EQ(d.bytes[0x3C8], 1);
    d.set_curve_valid(false);
    EXPECT_EQ(d.bytes[0x3C8], 0);
}

TEST(VehicleRecord, FieldsAndReservedRunsTileTheRecord) {
    // Every Real field, array, integer, string and reserved run, without gaps or overlaps.
    std::vector<TByteRun> runs(reserved_runs.begin(), reserved_runs.end());
    for (const auto& f : real_fields) runs.push_back({f.offset, 6});
    // Arrays count as one run here: 36 is six Reals, 180 is ten table rows of 18 bytes, and the 5
    // at 0x2EE is five one-byte flags. A new field needs an entry here or in real_fields, and the
    // reserved run it came from must shrink.
    const TByteRun others[] = {
        {0x048, 17}, {0x08F, 2}, {0x0A9, 2}, {0x0AB, 36}, {0x0D5, 2}, {0x0D7, 36}, {0x131, 2},
        {0x187, 30}, {0x1A5, 10}, {0x1AF, 30}, {0x1DF, 2}, {0x1E1, 2}, {0x1E3, 1}, {0x1E4, 1},
        {0x1FD, 180}, {0x2CF, 2}, {0x2D1, 1}, {0x2D2, 2}, {0x2EE, 5}, {0x2FB, 36}, {0x325, 36},
        {0x379, 1}, {0x386, 24}, {0x3C2, 2}, {0x3C6, 1}, {0x3C7, 1}, {0x3C8, 1}, {0x3CB, 21},
        {0x3E0, 21}, {0x40D, 258},
    };
    runs.insert(runs.end(), std::begin(others), std::end(others));
    // The runs come from three lists, each in its own order; the walk below works only on
    // ascending offsets.
    std::sort(runs.begin(), runs.end(), [](auto& a, auto& b) { return a.offset < b.offset; });
    std::size_t at = 0;
    for (const auto& r : runs) {
        EXPECT_EQ(r.offset, at) << "gap or overlap at " << std::hex << at;
        // Here at is the end of the run just passed, where the next must start. A larger offset is
        // a gap, a smaller one an overlap. Moving on from the run's own end keeps one mistake from
        // failing all later runs.
        at = r.offset + r.size;
    }
    // Catches bytes left unclaimed at the end, which the loop cannot see because no run follows
    // them.
    EXPECT_EQ(at, vehicle_record_size);
}

TEST(VehicleRecord, StringsAreCutAndClamped) {
    TVehicleData d;
    d.set_body_type("Sedan");
    EXPECT_EQ(d.bytes[0x048], 5);
    EXPECT_EQ(d.body_type(), "Sedan");

    // A longer text keeps its first 16 characters.
    d.set_body_type("Extended Cab Pickup Truck");
    EXPECT_EQ(d.body_type(), "Extended Cab Pic");
    EXPECT_EQ(d.bytes[0x048], 16);
    EXPECT_EQ(d.bytes[0x059], 0);  // car_weight untouched

    // A shorter text leaves the characters past its length as they were.
    d.set_body_type("Van");
    EXPECT_EQ(d.body_type(), "Van");
    // Byte 0 of the field is the length, so +4 is the fourth character, left over from "Extended".
    // Comparing whole records after setting a shorter name therefore finds differences that
    // body_type() does not show.
    EXPECT_EQ(d.bytes[0x048 + 4], 'e');

    // A length byte beyond the maximum, read from a profile, is clamped; the raw byte stays.
    d.bytes[0x048] = 200;
    // The clamp happens on reading, so a record with an odd length byte can still be saved
    // unchanged.
    EXPECT_EQ(d.body_type().size(), 16u);
    EXPECT_EQ(d.bytes[0x048], 200);
    d.bytes[0x3CB] = 255;
    EXPECT_EQ(d.profile_name().size(), 20u);
}

TEST(VehicleRecord, NotesAreClampedToTheirBuffer) {
    TVehicleData d;
    d.set_notes(std::string(300, 'n'));
    // The text is cut to 256 characters and the length word is set to the cut length, not to the
    // 300 asked for.
    EXPECT_EQ(d.notes_length(), 256);
    EXPECT_EQ(d.notes_text(), std::string(256, 'n'));
    EXPECT_EQ(d.bytes[0x50F], 0);  // the reserved run after the notes is untouched

    d.set_notes_length(0xFFFF);
    // The length word is stored and returned as given; only notes_text limits it to the buffer.
    // Code that indexes the characters must not use notes_length as its bound.
    EXPECT_EQ(d.notes_length(), 0xFFFF);
    EXPECT_EQ(d.notes_text().size(), 256u);
    d.set_notes("ab");
    EXPECT_EQ(d.notes_text(), "ab");
    // Index 2 is the first character past "ab" and still holds the earlier text, since a shorter
    // note does not clear the rest.
    EXPECT_EQ(d.notes_chars()[2], 'n');
}

TEST(TransferRecords, InPlaceExtents) {
    // Each end is compared with the first byte after the block. With the offsets tabled above, the
    // driver options run from 0x181 up to 0x1E3, which is 98 bytes.
    EXPECT_EQ(conditions_rec_offset + conditions_rec_size, TVehicleData::power_factor_at + 6);
    EXPECT_EQ(driver_options_rec_offset, TVehicleData::rev_limit_at);
    EXPECT_EQ(driver_options_rec_offset + driver_options_rec_size, TVehicleData::feather_throttle_at);
    EXPECT_EQ(engine_rec_offset, TVehicleData::torque_table_at);
    EXPECT_EQ(engine_rec_offset + engine_rec_size, TVehicleData::fit_prior_at);
    EXPECT_EQ(inertia_rec_offset, TVehicleData::effective_mass_at);
    EXPECT_EQ(inertia_rec_offset + inertia_rec_size, TVehicleData::clutch_lock_distance_at);
}

TEST(TransferRecords, ChassisNameIsWidenedAndCutBackTo16) {
    TVehicleData d;
    d.set_body_type("Sedan");
    d.set_car_weight(3450);
    d.set_drive_type(drive_all_wheel);
    TChassisRec c;
    c.fill(d);
    EXPECT_EQ(c.bytes[0], 5);
    EXPECT_EQ(c.body_name(), "Sedan");
    // The name takes 26 bytes here, a length and 25 characters, against 17 in the vehicle, so the
    // Reals start at 26. Nine of them, 54 bytes, come before the drive type.
    EXPECT_EQ(bytes_at::real(&c.bytes[26]), 3450);
    EXPECT_EQ(c.bytes[26 + 54], 2);  // drive_type last

    c.set_body_name("Twenty-Five Character Nam");
    bytes_at::set_real(&c.bytes[26], 2800);
    TVehicleData back = d;
    c.write_back(back);
    EXPECT_EQ(back.body_type(), "Twenty-Five Char");
    EXPECT_EQ(back.car_weight(), 2800);
    EXPECT_EQ(back.drive_type(), 2);
    back.set_body_type("Sedan");
    back.set_car_weight(3450);
    // Setting "Sedan" again restores the length and five characters. The other 16 - 5 = 11 keep
    // the longer name, while d has zeros there.
    EXPECT_EQ(changed(back, d).size(), 11u);  // only the body characters past "Sedan" differ
}

TEST(TransferRecords, TransmissionAndTiresCopyTheirExtents) {
    TVehicleData d;
    for (std::size_t i = 0; i < d.bytes.size(); ++i) d.bytes[i] = static_cast<std::uint8_t>(i * 13 + 1);

    TTransRec t;
    // Set before fill to show that fill leaves it alone: the schedule lies outside the 118 copied
    // bytes.
    t.set_shift_schedule(schedule_firm);
    t.fill(d);
    EXPECT_TRUE(std::equal(t.bytes.begin(), t.bytes.begin() + 118, d.bytes.begin() + 0x0A9));
    EXPECT_EQ(t.shift_schedule(), 1);
    TVehicleData zero;
    t.write_back(zero);
    // The extent ends at 0x0A9 + 118 - 1 = 0x11E, the last byte of front_pump_torque, so
    // write_back puts nothing of the schedule into the vehicle.
    EXPECT_EQ(changed(zero, TVehicleData{}).back(), 0x11Eu);
    EXPECT_EQ(zero.front_pump_torque(), d.front_pump_torque());

    TTireRec r;
    r.fill(d);
    EXPECT_EQ(bytes_at::word(&r.bytes[0]), static_cast<std::uint16_t>(d.tire_type()));
    EXPECT_EQ(bytes_at::real(&r.bytes[2 + 3 * 6]), d.wheel_size());
    // The Reals are packed here, with wheel_size and loaded_diameter 6 bytes apart. In the vehicle
    // they are 12 apart, with a reserved run between them, so one block copy would not do.
    EXPECT_EQ(bytes_at::real(&r.bytes[2 + 4 * 6]), d.loaded_diameter());
    EXPECT_EQ(bytes_at::real(&r.bytes[2 + 7 * 6]), d.traction_adder());
    TVehicleData back;
    r.write_back(back);
    for (std::size_t i = 0x14B; i < 0x151; ++i) EXPECT_EQ(back.bytes[i], 0) << i;  // reserved run skipped
    EXPECT_EQ(back.tread_width(), d.tread_width());
    EXPECT_EQ(back.tire_width(), d.tire_width());
}

TEST(TransferRecords, RollingResistanceIsScaledBothWays) {
    TVehicleData d;
    d.set_rl0(0.0083105_fl);
    d.set_rl1(8.3105e-5_fl);
    d.set_rl2(2e-6_fl);
    d.set_tractive_corr_a(-0.023_fl);
    d.set_tractive_corr_b(0.0502_fl);
    TRollingResistanceRec r;
    r.fill(d);
    // The three coefficients are scaled by 100, 10000 and 1000000: 8.3105e-5 in rl1 becomes
    // 0.83105. Values 3 and 4 pass through unscaled.
    EXPECT_EQ(r.value(0), Real(d.rl0() * 100));
    EXPECT_EQ(r.value(1), Real(d.rl1() * 10000));
    EXPECT_EQ(r.value(2), Real(d.rl2() * 1000000));
    EXPECT_EQ(r.value(3), d.tractive_corr_a());
    EXPECT_EQ(r.value(4), d.tractive_corr_b());
    r.set_value(0, 1.5_fl);
    TVehicleData back;
    r.write_back(back);
    EXPECT_EQ(back.rl0(), Real(1.5_fl * 0.01_fl));
    // Scaling up and back rounds more than once, so the result may miss the stored number by a
    // last digit; hence a tolerance instead of equality.
    EXPECT_NEAR(to_long_double(back.rl1()), 8.3105e-5, 1e-15);
    EXPECT_NEAR(to_long_double(back.rl2()), 2e-6, 1e-16);
    EXPECT_EQ(back.tractive_corr_b(), d.tractive_corr_b());
}

}  // namespace
}  // namespace kv::model
