/*
 * Checks the axis ticks, the axis ranges and the recorded drawing of the torque graph. The tick
 * tests compare printed labels; the recording tests write the graph to a display file, open it
 * again for reading and compare the records by index. The plot area runs from 0.15 to 0.9 both
 * ways, so a value v on an axis ending at m lies at 0.15 + 0.75 * v / m. An index counts the
 * records before it, so one record more or less shifts the expectations after it.
 */
#include "plot/torque_graph.h"

#include "graph_vehicles.h"
#include "model/number_format.h"
#include "model/torque_model.h"
#include "model/vehicle.h"
#include "plot/plotting.h"
#include "plot_fixture.h"

namespace kv::plot {
namespace {

using test::rec;

// Ticks are compared as printed text, so a rounding error below the last decimal shown does not
// matter.
std::vector<std::string> labels(const std::vector<Real>& ticks, int decimals) {
    std::vector<std::string> out;
    for (const Real& t : ticks) out.push_back(fix(t, 0, decimals));
    return out;
}

// The end is included only if a step lands on it; from 0 to 0 gives the single label "0".
std::vector<std::string> counted(int from, int step, int to) {
    std::vector<std::string> out;
    for (int v = from; v <= to; v += step) out.push_back(std::to_string(v));
    return out;
}

double ld(const Real& x) { return static_cast<double>(to_long_double(x.value())); }

using test::default_vehicle;
using test::interpolated_vehicle;

TEST(TorqueGraphTicks, SpeedLabels) {
    // The step is a tenth of the range cut down to whole hundreds: 5800 gives 580, so 500, and the
    // last tick is 5500 because 6000 would pass the end.
    EXPECT_EQ(labels(speed_ticks(5800), 0), counted(0, 500, 5500));
    EXPECT_EQ(labels(speed_ticks(6500), 0), counted(0, 600, 6000));
    EXPECT_EQ(labels(speed_ticks(5333.333332_fl), 0), counted(0, 500, 5000));
    EXPECT_EQ(labels(speed_ticks(6583), 0), counted(0, 600, 6000));
    // A range below 1000 rpm gives no tenth in whole hundreds: a hundred at a time.
    EXPECT_EQ(labels(speed_ticks(550), 0), counted(0, 100, 500));
    EXPECT_EQ(labels(speed_ticks(0.5_fl), 0), counted(0, 100, 0));
}

TEST(TorqueGraphTicks, ValueLabels) {
    // Here the tenth is cut down to its first digit: 325.7 gives 32.57, so a step of 30, and 54321
    // gives 5432.1, so 5000.
    EXPECT_EQ(labels(value_ticks(325.7_fl), value_decimals(325.7_fl)), counted(0, 30, 300));
    EXPECT_EQ(labels(value_ticks(1234), value_decimals(1234)), counted(0, 100, 1200));
    EXPECT_EQ(labels(value_ticks(12.3_fl), value_decimals(12.3_fl)), counted(0, 1, 12));
    EXPECT_EQ(labels(value_ticks(54321), 0), counted(0, 5000, 50000));
    // Where the digit count selects a step above a tenth, one step at a time.
    EXPECT_EQ(labels(value_ticks(99.7_fl), 0), counted(0, 10, 90));
    EXPECT_EQ(labels(value_ticks(999.6_fl), 0), counted(0, 100, 900));

    // The step is 0.5. Whether an eleventh tick at 5.0 still counts as inside the range is left
    // open, so only the first ten are compared.
    const auto five = labels(value_ticks(5), value_decimals(5));
    ASSERT_GE(five.size(), 10u);
    const std::vector<std::string> first = {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5"};
    EXPECT_EQ(std::vector<std::string>(five.begin(), five.begin() + 10), first);
    EXPECT_LE(five.size(), 11u);
}

// A range at the top of the Real range still comes to an end.
TEST(TorqueGraphTicks, EndAtTheTopOfTheRealRange) {
    // One step past the last tick may not fit in a Real, so the tick loops cannot rely on reaching
    // a value above the range.
    for (const Real& top : {Real(real_max()), Real(real_max() * 0.95_fl)}) {
        EXPECT_LE(speed_ticks(top).size(), 12u);
        EXPECT_LE(value_ticks(top).size(), 12u);
    }
}

TEST(TorqueGraphRanges, ByCurveType) {
    model::TVehicle v = default_vehicle();
    v.data.set_max_rpm(6000);
    v.data.set_rev_limit(9000);
    EXPECT_EQ(graph_x_max(v), 6000);  // a fitted curve: max_rpm, whatever the rev limit

    v.data.set_curve_type(model::curve_interpolate);
    // The highest rpm of the table counts, not the last: 4000 * 1.333333333 = 5333.333332. The
    // axis ends at the larger of that and the rev limit, so 5800 wins and 5000 does not.
    v.data.set_tq_rpm(1, 2500);
    v.data.set_tq_rpm(2, 4000);
    v.data.set_tq_rpm(3, 3000);
    v.data.set_rev_limit(5800);
    EXPECT_EQ(graph_x_max(v), 5800);
    v.data.set_rev_limit(5000);
    EXPECT_NEAR(ld(graph_x_max(v)), 5333.333332, 1e-6);

    // A curve type that is neither fitted nor interpolated gives an empty range, 0.
    v.data.set_curve_type(static_cast<model::TCurveType>(7));
    EXPECT_EQ(graph_x_max(v), 0);

    // Both curves share one scale, so the larger of the two peaks sets its end.
    v.data.set_peak_torque(310);
    v.data.set_peak_hp(290);
    EXPECT_EQ(graph_y_max(v), 310);
    v.data.set_peak_hp(410);
    EXPECT_EQ(graph_y_max(v), 410);
}

class TorqueGraphRecording : public test::PlotTest {
protected:
    // The file is closed after drawing and opened again with false to be read from its start. The
    // transform is reset first, so the expected coordinates do not depend on an earlier drawing.
    std::vector<TDisplayRecord> record(const model::TVehicle& v) {
        plot_init();
        display_file_open("kv1temp.tmp", true);
        plot_reset_transform();
        record_torque_graph(v);
        display_file_close();
        display_file_open("kv1temp.tmp", false);
        return test::records_until_end();
    }
    static void expect_at(const TDisplayRecord& r, int op, double x, double y) {
        EXPECT_EQ(r.op, op);
        EXPECT_NEAR(ld(r.x), x, 1e-9);
        EXPECT_NEAR(ld(r.y), y, 1e-9);
    }
    // A character of text takes one record, with its code as the op, so text lengths enter the
    // index sums. The range must lie inside r, which is not checked.
    static std::string text_at(const std::vector<TDisplayRecord>& r, std::size_t from, std::size_t n) {
        std::string s;
        for (std::size_t i = from; i < from + n; ++i) s += static_cast<char>(r[i].op);
        return s;
    }
};

TEST_F(TorqueGraphRecording, DefaultVehicle) {
    const model::TVehicle v = default_vehicle();
    ASSERT_EQ(graph_x_max(v), 6583);
    const double y_max = ld(graph_y_max(v));  // 300.23: labels 0, 30 ... 300
    const auto r = record(v);

    // Curves: 66 samples each; prompt, title, 11 speed ticks (40 label characters), 11
    // value ticks (28), legend, frame and the end record.
    ASSERT_EQ(r.size(), 358u);
    EXPECT_EQ(r[0], rec(opLineColor, 4, 0));
    EXPECT_EQ(r[1], rec(opLineStyle, 3, 3));
    // The first sample is moved to and then drawn as well, so sample i of this curve is record 3 +
    // i, at 100 * i rpm.
    expect_at(r[2], opMove, 0.15, 0.15 + 0.75 * ld(model::engine_torque(v, 0)) / y_max);
    expect_at(r[3], opDraw, 0.15, 0.15 + 0.75 * ld(model::engine_torque(v, 0)) / y_max);
    expect_at(r[3 + 65], opDraw, 0.15 + 0.75 * 6500 / 6583, 0.15 + 0.75 * ld(model::engine_torque(v, 6500)) / y_max);
    EXPECT_EQ(r[69], rec(opLineColor, 1, 0));
    EXPECT_EQ(r[70], rec(opLineStyle, 0, 3));
    expect_at(r[71], opMove, 0.15, 0.15);
    // Horsepower is torque * rpm / 5252, which is why this curve starts at zero height.
    expect_at(r[72 + 30], opDraw, 0.15 + 0.75 * 3000 / 6583,
              0.15 + 0.75 * (ld(model::engine_torque(v, 3000)) * 3000 / 5252) / y_max);

    EXPECT_EQ(r[138], rec(opTextColor, 14, 0));
    EXPECT_EQ(text_at(r, 139, 39), "Press a key or click the mouse to Exit.");
    expect_at(r[139], 'P', 0.0075, 0.06);
    EXPECT_EQ(r[178], rec(opTextColor, 15, 0));
    EXPECT_EQ(text_at(r, 179, 19), "Engine Speed (rpm).");
    expect_at(r[179], 'E', 0.665625, 0.105);

    // The grid: the first speed ticks with their labels hanging below the plot area.
    EXPECT_EQ(r[198], rec(opLineStyle, 1, 1));
    EXPECT_EQ(r[199], rec(opLineColor, 2, 0));
    expect_at(r[200], '0', 0.15, 0.147);
    expect_at(r[201], opMove, 0.15, 0.15);
    expect_at(r[202], opDraw, 0.15, 0.9);
    EXPECT_EQ(text_at(r, 203, 3), "600");
    expect_at(r[203], '6', 0.15 + 0.75 * 600 / 6583, 0.147);
    expect_at(r[206], opMove, 0.15 + 0.75 * 600 / 6583, 0.15);
    // The first value ticks: label at x 0.09, line across the plot area.
    const std::size_t values = 200 + 40 + 22;
    expect_at(r[values], '0', 0.09, 0.15);
    expect_at(r[values + 1], opMove, 0.15, 0.15);
    expect_at(r[values + 2], opDraw, 0.9, 0.15);
    EXPECT_EQ(text_at(r, values + 3, 2), "30");
    expect_at(r[values + 3], '3', 0.09, 0.15 + 0.75 * 30 / y_max);

    // Legend and frame.
    const std::size_t legend = values + 28 + 22;
    EXPECT_EQ(text_at(r, legend, 15), "Torque (lb.ft.)");
    expect_at(r[legend], 'T', 0.0375, 0.96);
    EXPECT_EQ(r[legend + 15], rec(opLineColor, 4, 0));
    EXPECT_EQ(r[legend + 16], rec(opLineStyle, 3, 3));
    expect_at(r[legend + 17], opMove, 0.225, 0.965);
    expect_at(r[legend + 18], opDraw, 0.3, 0.965);
    // The name is padded to the 15 characters of the torque entry, so the line settings follow at
    // legend + 34.
    EXPECT_EQ(text_at(r, legend + 19, 15), "Horsepower     ");
    expect_at(r[legend + 19], 'H', 0.0375, 0.94);
    EXPECT_EQ(r[legend + 34], rec(opLineColor, 1, 0));
    EXPECT_EQ(r[legend + 35], rec(opLineStyle, 0, 3));
    expect_at(r[legend + 36], opMove, 0.225, 0.93);
    expect_at(r[legend + 37], opDraw, 0.3, 0.93);
    EXPECT_EQ(r[legend + 38], rec(opLineStyle, 1, 1));
    EXPECT_EQ(r[legend + 39], rec(opLineColor, 1, 0));
    // Op, x and y of each corner; the first corner comes back at the end to close the rectangle.
    const double frame[5][3] = {{1, 0.15, 0.15}, {2, 0.15, 0.9}, {2, 0.9, 0.9}, {2, 0.9, 0.15}, {2, 0.15, 0.15}};
    for (int k = 0; k < 5; ++k) expect_at(r[legend + 40 + k], static_cast<int>(frame[k][0]), frame[k][1], frame[k][2]);
    EXPECT_EQ(legend + 45, r.size() - 1);
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(TorqueGraphRecording, InterpolatedCurvePassesThroughItsTable) {
    const model::TVehicle v = interpolated_vehicle();
    const double x_max = ld(graph_x_max(v));
    EXPECT_NEAR(x_max, 4400 * 1.333333333, 1e-6);  // above the rev limit of 5800
    const double y_max = ld(graph_y_max(v));
    const auto r = record(v);
    // 59 samples, 0 to 5800 rpm.
    ASSERT_EQ(r[3 + 58].op, opDraw);
    EXPECT_EQ(r[3 + 59], rec(opLineColor, 1, 0));
    // Samples 32 and 44 fall exactly on the table's 3200 and 4400 rpm, so the curve must give the
    // table's 300 and 269 there.
    expect_at(r[3 + 32], opDraw, 0.15 + 0.75 * 3200 / x_max, 0.15 + 0.75 * 300 / y_max);
    expect_at(r[3 + 44], opDraw, 0.15 + 0.75 * 4400 / x_max, 0.15 + 0.75 * 269 / y_max);
    EXPECT_EQ(r.back().op, opEnd);
}

TEST_F(TorqueGraphRecording, StopsWhenTheFileIsFull) {
    model::TVehicle v = default_vehicle();
    v.data.set_curve_type(model::curve_interpolate);
    v.data.set_rev_limit(1e12_fl);  // a damaged profile: ten billion samples
    // Drawing has to give up once the file holds its maximum number of records; going on through
    // the remaining samples would seem to hang.
    const auto r = record(v);
    EXPECT_EQ(r.size(), static_cast<std::size_t>(max_display_records));
}

}  // namespace
}  // namespace kv::plot
