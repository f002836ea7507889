/*
 * Draws a vehicle's inputs on the 80 by 25 text screen as blocks at fixed cells.
 * draw_parameter_listing clears the screen and runs the block routines, which format values and
 * send them to the console through TPen and put_char. Cursor and intensity are shared console
 * state: a block that lowers the intensity raises it again before it ends, since the next one
 * relies on it. The order of drawing matters too, because junction characters replace cells of box
 * lines drawn before them.
 */
#include "results/parameter_listing.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "model/derived.h"
#include "model/number_format.h"
#include "model/vehicle.h"
#include "platform/crt/crt.h"

namespace kv::results {

namespace {

using model::TVehicleData;

constexpr int screen_columns = 80;
constexpr int screen_rows = 25;

// Notes area: columns 1 to 60 of rows 20 to 25.
constexpr int notes_top = 20;
constexpr int notes_columns = 60;

// Writes text at (x, y), cut at the right edge of the screen; on the bottom row one
// cell earlier, since writing the last cell would scroll the console.
void write_clipped(int x, int y, std::string_view text) {
    if (y < 1 || y > screen_rows || x < 1) return;
    const int last = y == screen_rows ? screen_columns - 1 : screen_columns;
    if (x > last) return;
    crt::GotoXY(x, y);
    // Both ends count: at x = 76 on row 25 last is 79, so 79 - 76 + 1 = 4 characters fit. A
    // shorter text is written whole, as substr stops at its end.
    crt::Write(text.substr(0, static_cast<std::size_t>(last - x + 1)));
}

// Consecutive texts from a cell on; the intensity may change between them.
struct TPen {
    int x, y;
    TPen& operator<<(std::string_view text) {
        write_clipped(x, y, text);
        // Moves on by the full length even when the text was cut or dropped, so whatever follows
        // keeps its own column.
        x += static_cast<int>(text.size());
        return *this;
    }
};

void put_char(int x, int y, std::uint8_t ch) {
    if (x < 1 || y < 1 || x > screen_columns || y > screen_rows) return;
    if (x == screen_columns && y == screen_rows) return;
    crt::GotoXY(x, y);
    crt::Write(static_cast<char>(ch));
}

// Takes the characters for both directions and uses the one that fits, so a caller passes a
// matching pair. A len of 0 or less draws nothing.
void draw_line(bool horizontal, int x, int y, int len, std::uint8_t along, std::uint8_t down) {
    for (int i = 0; i < len; ++i) {
        if (horizontal)
            put_char(x + i, y, along);
        else
            put_char(x, y + i, down);
    }
}

// Five cells complete the 14-character labels of the driver options, ending at column 41, and fill
// columns 75 to 79 under "P/S?".
std::string yes_no(bool b) { return pad(b ? "Yes" : "No", 5); }

// A type code's name from its table; a code the table lacks has none.
template <std::size_t N>
std::string_view type_name(const std::array<std::string_view, N>& names, int code) {
    return code >= 0 && code < static_cast<int>(N) ? names[static_cast<std::size_t>(code)] : "(\?\?\?)";
}

// Indexed by the drive type code, so the order here must follow the codes.
constexpr std::array<std::string_view, 3> drive_names{"(Rwd)", "(Fwd)", "(Awd)"};
constexpr std::array<std::string_view, 3> tire_names{"(Radial)", "(Bias)", "(Slick)"};
constexpr std::array<std::string_view, 6> gear_labels{"1st  ", "2nd  ", "3rd  ", "4th  ", "5th  ", "6th  "};

// Label length and value width are chosen together so that the values line up on the right:
// elevation takes 15 + 5 characters, wind speed 16 + 4, and both end at column 20. Change one and
// the other must follow.
void draw_conditions(const TVehicleData& d) {
    TPen{1, 2} << "Elevation      " << fix(d.elevation(), 5, 0);
    TPen{1, 3} << "Temperature      " << fix(d.temperature(), 3, 0);
    TPen{1, 4} << "Barometer      " << fix(d.barometer(), 5, 2);
    TPen{1, 5} << "Humidity        " << fix(d.humidity(), 3, 0) << "%";
    TPen{1, 6} << "Dewpoint        " << fix(d.dewpoint(), 4, 0);
    TPen{1, 7} << "Wind Direction   " << fix(d.wind_direction(), 3, 0);
    TPen{1, 8} << "Wind Speed      " << fix(d.wind_speed(), 4, 0);
    TPen pen{1, 9};
    pen << "Power Factor    ";
    crt::LowVideo();
    pen << fix(d.power_factor(), 5, 2);
    crt::HighVideo();
}

void draw_chassis(const TVehicleData& d) {
    TPen pen{23, 2};
    pen << "Body Type ";
    // The low intensity lasts through the rows below up to the drivetrain's name; only the type
    // number after it is bright again.
    crt::LowVideo();
    pen << d.body_type();
    TPen{23, 3} << "Weight         " << fix(d.car_weight(), 4, 0);
    TPen{23, 4} << " % Front       " << fix(d.front_weight_pct(), 4, 1);
    TPen{23, 5} << " % Rear        " << fix(d.rear_weight_pct(), 4, 1);
    TPen{23, 6} << "Wheelbase     " << fix(d.wheelbase(), 5, 1);
    TPen{23, 7} << "Height         " << fix(d.height(), 4, 1);
    TPen{23, 8} << "Width          " << fix(d.width(), 4, 1);
    TPen{23, 9} << "Frontal Area   " << fix(d.frontal_area(), 4, 1);
    TPen{23, 10} << "Drag Coeff.   " << fix(d.drag_coeff(), 5, 3);
    TPen{23, 11} << "Lift Coeff.   " << fix(d.lift_coeff(), 5, 3);
    TPen drive{23, 12};
    drive << "Drivetrain " << pad(type_name(drive_names, d.drive_type()), 5);
    crt::HighVideo();
    drive << pad(d.drive_type(), 3);
}

void draw_driver_options(const TVehicleData& d) {
    const bool manual = d.trans_type() == model::trans_manual;
    TPen{23, 14} << "Rollout (in)   " << fix(d.rollout(), 4, 1);
    TPen{23, 15} << "Start RPM     " << fix(d.start_rpm(), 5, 0);
    if (manual) {
        TPen{23, 16} << "Slip RPM      " << fix(d.slip_rpm(), 5, 0);
        TPen{23, 17} << "Clutch Slip?  " << yes_no(d.clutch_slip());
    }
    TPen{23, 18} << "Feather Thrtl?" << yes_no(d.feather_throttle());
}

// Gear k stands on row k + 2, with its shift data to the right on the same row. The final drive
// and the clutch or converter lines follow below, on rows that depend on the transmission type.
void draw_transmission(const TVehicleData& d, int gears) {
    const bool manual = d.trans_type() == model::trans_manual;
    TPen heading{44, 2};
    heading << "Transmission     Shift RPM Time";
    if (manual) heading << " P/S?";
    for (int k = 1; k <= 6; ++k) {
        // Gear 1 is drawn whatever the count, so the block has at least one ratio.
        if (k > 1 && gears < k) continue;
        TPen{44, k + 2} << gear_labels[static_cast<std::size_t>(k - 1)] << fix(d.gear_ratio(k), 5, 3) << " ("
                        << fix(d.gear_efficiency(k), 5, 3) << ")";
    }
    // An automatic has its final drive one row higher, which frees rows 9 to 12 for the four
    // converter lines. Row 8 is also the row of gear 6, so this layout needs an automatic to have
    // at most five gears.
    const int final_row = manual ? 9 : 8;
    const bool locked = d.diff_type() == model::diff_limited_slip;
    TPen{44, final_row} << "Final Drive " << (locked ? "- Locked   " : "- Open     ") << "("
                        << fix(d.final_drive_efficiency(), 5, 3) << ") " << fix(d.final_drive_ratio(), 5, 3);
    if (d.trans_type() == model::trans_automatic) {
        TPen{44, 9} << "Torque Converter Multiplier    " << fix(d.converter_multiplier(), 5, 3);
        TPen{44, 10} << "Torque Converter Slippage (%)  " << fix(d.converter_slippage(), 5, 2);
        TPen{44, 11} << "Converter Stall Speed (RPM)    " << fix(d.converter_stall_speed(), 5, 0);
        TPen{44, 12} << "Front Pump Torque/1000 RPM     " << fix(d.front_pump_torque(), 5, 3);
    } else {
        TPen{44, final_row + 2} << "Peak Clutch Capacity (Lb.Ft.)  " << fix(d.clutch_capacity(), 5, 0);
        TPen{44, final_row + 3} << "     Manual  Transmission ";
    }
    // There is one shift fewer than there are gears: five gears give shifts 1 to 4 on rows 3 to 6,
    // and a single gear gives none.
    for (int k = 1; k <= gears - 1; ++k)
        TPen{64, k + 2} << fix(d.shift_rpm(k), 5, 0) << "  " << fix(d.shift_duration(k), 4, 2);
    if (manual)
        for (int k = 1; k <= gears - 1; ++k) TPen{75, k + 2} << yes_no(d.power_shift(k));
}

void draw_tires(const TVehicleData& d) {
    draw_single_line(true, 1, 10, 21);
    // Replaces a cell of the vertical line in column 22, so that line must be on the screen
    // already.
    put_char(22, 10, 180);
    const model::TTireType type = d.tire_type();
    TPen pen{1, 11};
    pen << "Tire Type ";
    crt::LowVideo();
    pen << pad(type_name(tire_names, type), 8);
    crt::HighVideo();
    pen << pad(type, 2);
    // A slick is described by its diameter instead of width and aspect ratio; row 13 then stays
    // blank.
    if (type != model::tire_drag_slick) {
        TPen{1, 12} << "Tire Width (mm)  " << fix(d.tire_width(), 3, 0);
        TPen{1, 13} << "Aspect Ratio     " << fix(d.aspect_ratio(), 3, 0);
    } else {
        TPen{1, 12} << "Slick Diameter  " << fix(d.unloaded_diameter(), 4, 1);
    }
    TPen{1, 14} << "Wheel Size (in)  " << fix(d.wheel_size(), 3, 0);
    TPen{1, 15} << "Loaded Diameter " << fix(d.loaded_diameter(), 4, 1);
    TPen{1, 16} << "Revs./Mile       " << fix(d.revs_per_mile(), 3, 0);
    TPen{1, 17} << "Tread Width     " << fix(d.tread_width(), 4, 1);
    TPen{1, 18} << "Traction Adder   " << fix(d.traction_adder(), 3, 0);
}

// The notes as the console would write them, carriage returns and line feeds acting,
// a line broken after column 60; what falls outside rows 20 to 25 is dropped instead
// of scrolling the screen, and row 25 is cut at column 60.
void draw_notes(const TVehicleData& d) {
    draw_double_line(true, 1, 19, notes_columns);
    put_char(notes_columns + 1, 19, 181);
    int x = 1, y = notes_top;
    for (const char c : d.notes_text()) {
        switch (c) {
            case '\r': x = 1; break;
            // A line feed keeps the column, so only a carriage return before it starts the next
            // line at column 1.
            case '\n': ++y; break;
            case '\b':
                if (x > 1) --x;
                break;
            case '\a': crt::Write(c); break;
            default:
                if (x <= notes_columns && y <= screen_rows) put_char(x, y, static_cast<std::uint8_t>(c));
                // Counts on past column 60 on the last row, where the text is dropped until a
                // carriage return or backspaces bring x back.
                ++x;
                break;
        }
        // Breaks as soon as column 60 is filled: character 61 of a long line lands at column 1 of
        // the next row. A line of exactly 60 characters ended by CR LF therefore leaves an empty
        // row after it.
        if (x == notes_columns + 1 && y < screen_rows) {
            x = 1;
            ++y;
        }
    }
}

// The heading is on row 14, the ten points on rows 15 to 24 and the multiplier on row 25. Its 12 +
// 5 characters from column 63 end at column 79, the last one write_clipped allows on that row.
void draw_engine_table(const TVehicleData& d) {
    TPen{63, 14} << "  RPM  TORQUE  HP ";
    for (int i = 1; i <= 10; ++i) {
        TPen{63, 14 + i} << fix(d.tq_rpm(i), 5, 0);
        TPen{70, 14 + i} << fix(d.tq_torque(i), 4, 0);
        TPen{76, 14 + i} << fix(d.tq_hp(i), 4, 0);
    }
    TPen{63, 25} << "Multiplier  " << fix(d.torque_multiplier(), 5, 3);
}

void draw_engine_peaks(const TVehicleData& d) {
    TPen{44, 14} << "Engine Peak   RPM";
    crt::LowVideo();
    // Unit and gap make 7 characters here and in the next line, so both speeds stand in columns 56
    // to 60, just left of the line in column 61.
    TPen{45, 15} << fix(d.peak_torque(), 4, 0) << " lb-ft" << " " << fix(d.peak_torque_rpm(), 5, 0);
    TPen{45, 16} << fix(d.peak_hp(), 4, 0) << " bhp" << "   " << fix(d.peak_hp_rpm(), 5, 0);
    crt::HighVideo();
    TPen{44, 18} << "Rev Limit: " << fix(d.rev_limit(), 5, 0);
}

}  // namespace

void draw_single_line(bool horizontal, int x, int y, int len) { draw_line(horizontal, x, y, len, 196, 179); }

void draw_double_line(bool horizontal, int x, int y, int len) { draw_line(horizontal, x, y, len, 205, 186); }

void draw_parameter_listing(const model::TVehicle& v) {
    const TVehicleData& d = v.data;
    crt::ClrScr();
    crt::HighVideo();
    draw_conditions(d);
    draw_single_line(false, 22, 2, 17);
    draw_chassis(d);
    // Junctions come after the lines they join: this one replaces a cell of the vertical line, and
    // those at columns 43 and 61 replace cells of the horizontal line drawn next. Drawn earlier,
    // they would be overwritten.
    put_char(22, 13, 195);
    draw_single_line(true, 23, 13, 57);
    crt::HighVideo();
    draw_driver_options(d);
    draw_single_line(false, 43, 2, 17);
    put_char(43, 13, 197);
    draw_transmission(d, model::num_gears(v));
    draw_tires(d);
    draw_notes(d);
    draw_engine_table(d);
    put_char(61, 13, 194);
    draw_single_line(false, 61, 14, 12);
    draw_engine_peaks(d);
}

}  // namespace kv::results
