/*
 * Draws the parameter listing of a vehicle on the text screen and reads the cells back. One test
 * fixes the whole default screen; the others change a few fields of the vehicle, draw again and
 * check only the rows these affect. Coordinates count from 1 in columns and rows, as in the
 * expected layouts, and are turned into the screen's zero-based ones in the fixture's helpers.
 * Several tests guard the bottom right corner, because writing its last cell would scroll the
 * whole listing up.
 */
#include "results/parameter_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/vehicle.h"
#include "platform/crt/crt.h"
#include "platform/term/screen.h"
#include "screen_text.h"

namespace kv::results {
namespace {

using test::screen_row;

class Listing : public ::testing::Test {
protected:
    void SetUp() override {
        crt::reset_console();
        // The starting colour 0x1E differs from both attributes the listing uses, so a cell it
        // does not draw cannot pass for a drawn one in the intensity test.
        term::screen().clear(0x1E);
        v.Init("");
    }
    void TearDown() override { crt::reset_console(); }

    void draw() { draw_parameter_listing(v); }
    model::TVehicleData& d() { return v.data; }
    // Columns x to x + n - 1 of row y, both from 1.
    static std::string cells(int x, int y, int n) {
        // The row is cut while it is still CP437, where one byte is one cell. After the conversion
        // a line character takes several bytes, and a cut by columns would miss its place.
        return dos::cp437_to_utf8(term::screen().row_text(y - 1).substr(static_cast<std::size_t>(x - 1),
                                                                      static_cast<std::size_t>(n)));
    }
    static std::uint8_t attr(int x, int y) { return term::screen().attr_at(x - 1, y - 1); }
    static std::string blank(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

    model::TVehicle v;
};

// The default vehicle, every row as the listing lays it out.
TEST_F(Listing, DefaultVehicle) {
    // The HP column is torque * rpm / 5252: 300 * 3200 / 5252 = 182.8 shows as 183, and 269 at
    // 4400 rpm shows as 225. The highest gear, here the 5th, has no shift point, since no gear
    // follows it.
    const std::vector<std::string> expected = {
        "                                                                                ",
        "Elevation          0 │Body Type Sedan     │Transmission     Shift RPM Time P/S? ",
        "Temperature       60 │Weight         3450 │1st  3.350 (0.950)   5800  0.20   No ",
        "Barometer      29.92 │ % Front       55.0 │2nd  1.990 (0.960)   5800  0.20   No ",
        "Humidity          0% │ % Rear        45.0 │3rd  1.340 (0.970)   5800  0.20   No ",
        "Dewpoint        -460 │Wheelbase     100.5 │4th  1.000 (0.980)   5800  0.20   No ",
        "Wind Direction     0 │Height         52.1 │5th  0.680 (0.990)                   ",
        "Wind Speed         0 │Width          69.1 │                                     ",
        "Power Factor     1.00│Frontal Area   20.0 │Final Drive - Locked   (0.950) 3.080 ",
        "─────────────────────┤Drag Coeff.   0.380 │                                     ",
        "Tire Type (Radial) 0 │Lift Coeff.   0.400 │Peak Clutch Capacity (Lb.Ft.)    400 ",
        "Tire Width (mm)  225 │Drivetrain (Rwd)  0 │     Manual  Transmission            ",
        "Aspect Ratio      60 ├────────────────────┼─────────────────┬────────────────── ",
        "Wheel Size (in)   15 │Rollout (in)   14.0 │Engine Peak   RPM│   RPM  TORQUE  HP ",
        "Loaded Diameter 24.7 │Start RPM      2500 │  300 lb-ft  3071│  3200   300   183 ",
        "Revs./Mile       815 │Slip RPM       2000 │  226 bhp    4512│  4400   269   225 ",
        "Tread Width      6.9 │Clutch Slip?    Yes │                 │     0     0     0 ",
        "Traction Adder     0 │Feather Thrtl?  Yes │Rev Limit:  5800 │     0     0     0 ",
        "════════════════════════════════════════════════════════════│     0     0     0 ",
        "                                                            │     0     0     0 ",
        "                                                            │     0     0     0 ",
        "                                                            │     0     0     0 ",
        "                                                            │     0     0     0 ",
        "                                                            │     0     0     0 ",
        "                                                            │ Multiplier  1.000 ",
    };
    draw();
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(screen_row(y), expected[static_cast<std::size_t>(y - 1)]) << "row " << y;
}

// High intensity for labels, low for the chassis block, the power factor, the names
// of the drive and tire types and the engine peaks.
TEST_F(Listing, Intensity) {
    draw();
    // 0x0F is bright white on black and 0x07 light grey on black. The places include pairs in one
    // row, such as the power factor's label in column 1 and its value field at column 17.
    struct Case {
        int x, y;
        std::uint8_t attr;
    } cases[] = {
        {1, 2, 0x0F},  {17, 9, 0x07},  {1, 9, 0x0F},   {23, 2, 0x0F},  {33, 2, 0x07},  {23, 3, 0x07},
        {34, 12, 0x07}, {41, 12, 0x0F}, {23, 14, 0x0F}, {44, 2, 0x0F},  {11, 11, 0x07}, {20, 11, 0x0F},
        {1, 12, 0x0F},  {44, 14, 0x0F}, {45, 15, 0x07}, {45, 16, 0x07}, {44, 18, 0x0F}, {63, 25, 0x0F},
    };
    for (const auto& c : cases) EXPECT_EQ(attr(c.x, c.y), c.attr) << c.x << "," << c.y;
}

TEST_F(Listing, AutomaticGearbox) {
    d().set_trans_type(model::trans_automatic);
    d().set_converter_multiplier(2.1_fl);
    d().set_converter_slippage(6.5_fl);
    d().set_converter_stall_speed(2400);
    d().set_front_pump_torque(1.25_fl);
    // A ratio of 0 ends the list of gears. The 5th keeps its ratio but is not shown, and the 3rd,
    // now the highest, loses its shift point.
    d().set_gear_ratio(4, 0);  // three speeds
    draw();
    // An automatic has no power shifting, so the heading and the values of that column are blank.
    EXPECT_EQ(cells(44, 2, 36), "Transmission     Shift RPM Time     ");
    EXPECT_EQ(cells(44, 3, 36), "1st  3.350 (0.950)   5800  0.20     ");
    EXPECT_EQ(cells(44, 5, 36), "3rd  1.340 (0.970)                  ");
    EXPECT_EQ(cells(44, 6, 36), blank(36));
    EXPECT_EQ(cells(44, 8, 36), "Final Drive - Locked   (0.950) 3.080");
    // The four converter rows take the place of the clutch capacity and the "Manual  Transmission"
    // line.
    EXPECT_EQ(cells(44, 9, 36), "Torque Converter Multiplier    2.100");
    EXPECT_EQ(cells(44, 10, 36), "Torque Converter Slippage (%)   6.50");
    EXPECT_EQ(cells(44, 11, 36), "Converter Stall Speed (RPM)     2400");
    EXPECT_EQ(cells(44, 12, 36), "Front Pump Torque/1000 RPM     1.250");
    EXPECT_EQ(cells(23, 16, 20), blank(20));  // no slip rpm
    EXPECT_EQ(cells(23, 17, 20), blank(20));  // no clutch slip
    EXPECT_EQ(cells(23, 18, 20), "Feather Thrtl?  Yes ");
}

TEST_F(Listing, SixSpeedManual) {
    // With a 6th ratio the 5th is no longer the highest gear, so its shift rpm, time and power
    // shift appear. The final drive stays in row 9, directly below the 6th.
    d().set_gear_ratio(6, 0.5_fl);
    d().set_gear_efficiency(6, 0.99_fl);
    d().set_shift_rpm(5, 6100);
    d().set_shift_duration(5, 0.15_fl);
    d().set_power_shift(5, true);
    d().set_diff_type(model::diff_open);
    draw();
    EXPECT_EQ(cells(44, 7, 36), "5th  0.680 (0.990)   6100  0.15  Yes");
    EXPECT_EQ(cells(44, 8, 36), "6th  0.500 (0.990)                  ");
    EXPECT_EQ(cells(44, 9, 36), "Final Drive - Open     (0.950) 3.080");
    EXPECT_EQ(cells(44, 10, 36), blank(36));
    EXPECT_EQ(cells(44, 11, 36), "Peak Clutch Capacity (Lb.Ft.)    400");
    EXPECT_EQ(cells(44, 12, 36), "     Manual  Transmission           ");
}

TEST_F(Listing, OneGearHasNoShiftPoints) {
    // Gears 3 to 5 still have ratios, but the list stops at the first zero. The 1st is then also
    // the highest gear, so its row ends after the efficiency.
    d().set_gear_ratio(2, 0);
    draw();
    EXPECT_EQ(cells(44, 3, 36), "1st  3.350 (0.950)                  ");
    for (int y = 4; y <= 8; ++y) EXPECT_EQ(cells(44, y, 36), blank(36)) << y;
}

TEST_F(Listing, DragSlick) {
    // A slick is described by its diameter, which takes the row of the tire width, and the row of
    // the aspect ratio stays blank.
    d().set_tire_type(model::tire_drag_slick);
    d().set_unloaded_diameter(30.5_fl);
    draw();
    EXPECT_EQ(cells(1, 11, 21), "Tire Type  (Slick) 2 ");
    EXPECT_EQ(cells(1, 12, 21), "Slick Diameter  30.5 ");
    EXPECT_EQ(cells(1, 13, 21), blank(21));
    EXPECT_EQ(cells(1, 14, 21), "Wheel Size (in)   15 ");
}

TEST_F(Listing, InterpolatedTorqueCurve) {
    d().set_curve_type(model::curve_interpolate);
    const int rpm[] = {1000, 2000, 3000, 4000, 5000, 6000, 6500, 7000, 7500, 8000};
    const int torque[] = {150, 220, 280, 310, 320, 300, 280, 250, 230, 200};
    for (int i = 1; i <= 10; ++i) {
        d().set_tq_rpm(i, rpm[i - 1]);
        d().set_tq_torque(i, torque[i - 1]);
        // The same formula as in the listing's HP column: 150 * 1000 / 5252 = 28.6, shown as 29 in
        // row 15. Entry i stands in row 14 + i, so the ten entries reach row 24.
        d().set_tq_hp(i, Float(torque[i - 1] * rpm[i - 1]) / 5252);
    }
    d().set_peak_torque(320);
    d().set_peak_torque_rpm(5000);
    // The peak is set above the table's highest power, 280 * 6500 / 5252 = 346.5, so the 366 on
    // the screen shows that the stored peak is printed and not one worked out from the table.
    d().set_peak_hp(366);
    d().set_peak_hp_rpm(7000);
    draw();
    EXPECT_EQ(cells(63, 15, 18), " 1000   150    29 ");
    EXPECT_EQ(cells(63, 19, 18), " 5000   320   305 ");
    EXPECT_EQ(cells(63, 24, 18), " 8000   200   305 ");
    EXPECT_EQ(cells(44, 15, 17), "  320 lb-ft  5000");
    EXPECT_EQ(cells(44, 16, 17), "  366 bhp    7000");
}

// A body type of sixteen characters runs under the line in column 43 and the
// transmission block, which cover it.
TEST_F(Listing, LongBodyTypeIsCovered) {
    d().set_body_type("ABCDEFGHIJKLMNOP");
    draw();
    // The name starts in column 33 and would reach column 48. Ten letters remain visible, which
    // requires the line and the transmission block to be drawn after it.
    EXPECT_EQ(cells(23, 2, 22), "Body Type ABCDEFGHIJ│T");
}

TEST_F(Listing, TypesOutsideTheirTables) {
    // Numbers without a name show three question marks and the number itself. A tire type of -1 is
    // laid out like an ordinary tire, with its width.
    d().set_drive_type(static_cast<model::TDriveType>(7));
    d().set_tire_type(static_cast<model::TTireType>(-1));
    draw();
    // The question marks are escaped because two of them followed by a closing bracket form a
    // trigraph, which older C++ standards replace.
    EXPECT_EQ(cells(23, 12, 19), "Drivetrain (\?\?\?)  7");
    EXPECT_EQ(cells(1, 11, 20), "Tire Type    (\?\?\?)-1");
    EXPECT_EQ(cells(1, 12, 20), "Tire Width (mm)  225");
}

TEST_F(Listing, NotesFillTheirArea) {
    std::string notes;
    for (int i = 0; i < 150; ++i) notes.push_back(static_cast<char>('A' + i % 26));
    d().set_notes(notes);
    draw();
    // The notes area is 60 columns wide and starts in row 20, so 150 characters fill two rows and
    // 30 cells of the third.
    EXPECT_EQ(cells(1, 20, 60), notes.substr(0, 60));
    EXPECT_EQ(cells(1, 21, 60), notes.substr(60, 60));
    EXPECT_EQ(cells(1, 22, 61), notes.substr(120) + blank(30) + "│");
    EXPECT_EQ(cells(61, 19, 1), "│");  // the vertical line covers the junction
}

TEST_F(Listing, NotesLineBreaks) {
    // CR LF starts a new row, and two pairs in succession leave row 22 empty. A lone CR only goes
    // back to the first column, so "FOUR" overwrites "four" in the same row.
    d().set_notes("one\r\ntwo\r\n\r\nfour\rFOUR");
    draw();
    EXPECT_EQ(cells(1, 20, 5), "one  ");
    EXPECT_EQ(cells(1, 21, 5), "two  ");
    EXPECT_EQ(cells(1, 22, 5), blank(5));
    EXPECT_EQ(cells(1, 23, 5), "FOUR ");
}

// Notes with more lines than rows, or a long last row, lose what does not fit; the
// listing itself never moves.
TEST_F(Listing, NotesNeverScrollTheScreen) {
    std::string notes;
    for (int i = 1; i <= 9; ++i) notes += "line " + std::to_string(i) + "\r\n";
    d().set_notes(notes);
    draw();
    EXPECT_EQ(screen_row(1), blank(80));
    EXPECT_EQ(cells(1, 2, 9), "Elevation");
    EXPECT_EQ(cells(1, 20, 7), "line 1 ");
    EXPECT_EQ(cells(1, 25, 7), "line 6 ");
    EXPECT_EQ(cells(62, 25, 18), " Multiplier  1.000");

    // Five line feeds lead from row 20 to the bottom row, where only 60 of the 100 characters fit
    // before the vertical line.
    d().set_notes("\n\n\n\n\n" + std::string(100, 'x'));
    draw();
    EXPECT_EQ(screen_row(1), blank(80));
    EXPECT_EQ(screen_row(25), std::string(60, 'x') + "│ Multiplier  1.000 ");
}

// A value wider than its field runs on but stops at the screen's edge; on the bottom
// row one cell earlier, so that the screen does not scroll.
TEST_F(Listing, WideValuesStayOnTheirRow) {
    d().set_torque_multiplier(1e30_fl);
    draw();
    EXPECT_EQ(screen_row(1), blank(80));
    EXPECT_EQ(cells(63, 25, 12), "Multiplier  ");
    // The digits of the huge value are left open; what counts is that they reach column 79 and
    // leave column 80 free.
    EXPECT_NE(cells(79, 25, 1), " ");
    EXPECT_EQ(cells(80, 25, 1), " ");
}

TEST(ListingLines, SingleAndDouble) {
    crt::reset_console();
    term::screen().clear();
    // The arguments are direction (true for horizontal), column, row and length: this one covers
    // columns 3 to 6 of row 2, the next one rows 1 to 3 of column 10.
    draw_single_line(true, 3, 2, 4);
    draw_double_line(false, 10, 1, 3);
    // A length of zero or below draws nothing, so row 5 must stay blank.
    draw_single_line(true, 1, 5, 0);
    draw_single_line(false, 1, 5, -2);
    // Five cells from column 78 would reach column 82; only columns 78 and 79 are drawn.
    draw_double_line(true, 78, 25, 5);  // stops at the edge, the last cell untouched
    const auto row = [](int y) { return term::screen().row_text(y - 1); };
    EXPECT_EQ(row(1).substr(0, 12), "         \xBA  ");
    EXPECT_EQ(row(2).substr(0, 12), "  \xC4\xC4\xC4\xC4   \xBA  ");
    EXPECT_EQ(row(3).substr(0, 12), "         \xBA  ");
    EXPECT_EQ(row(4).substr(0, 12), std::string(12, ' '));
    EXPECT_EQ(row(5), std::string(80, ' '));
    EXPECT_EQ(row(25).substr(77), "\xCD\xCD ");
}

}  // namespace
}  // namespace kv::results
