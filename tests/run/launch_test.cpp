/*
 * Checks the launch physics against figures worked out by hand: tire grip, engine free-revving,
 * reflected inertia, the traction limit, the launch itself, and the air and weight forces of a
 * running car. Most tests edit the fixture's data() and pass its vehicle to the function under
 * test, so a setting made early in a test still holds for the later calls. Messages land in the
 * fixture's chronology and are read back through lines(). The last two tests instead load a
 * TRunVehicle from data() and then change that and a TRunState directly.
 */
#include <cmath>

#include "run/engine_model.h"
#include "run/force_models.h"
#include "run/launch.h"
#include "run_fixture.h"

namespace kv::run::test {
namespace {

// Distance is v·t + a·t²/2: 88 · 2 + 10 · 4 / 2 = 196.
TEST(TravelDistance, ConstantAcceleration) { EXPECT_EQ(ld(travel_distance(88, 10, 2)), 196.0); }

class Launch : public RunTest {};

TEST_F(Launch, TireTractionByTireType) {
    struct Case {
        int type;
        double adder, slip, mu;
    } cases[] = {{0, 0, 15, 6.89 / 6.57}, {0, 10, 15, 6.89 / 6.57 * 1.1}, {1, 0, 24, 6.89 / 7}, {2, 0, 35, 1.378}};
    // The traction adder is a percentage on top of the tire's own coefficient, so 10 turns 1.0487
    // into 1.1536. It leaves the slip as it is.
    for (const auto& c : cases) {
        data().set_tire_type(static_cast<model::TTireType>(c.type));
        data().set_traction_adder(Float(c.adder));
        Real mu, slip;
        tire_traction(mu, slip, vehicle, chronology);
        EXPECT_EQ(ld(slip), c.slip);
        EXPECT_NEAR(ld(mu), c.mu, 1e-9) << c.type;
    }
    // A chronology with nothing written reads as one empty line, so this shows that valid tire
    // types give no message.
    EXPECT_EQ(lines(), std::vector<std::string>{""});
    Real mu, slip;
    data().set_tire_type(model::tire_radial);
    data().set_traction_adder(0);
    tire_traction(mu, slip, vehicle, chronology);
    EXPECT_NEAR(ld(mu), 1.0487, 5e-5);
}

TEST_F(Launch, TireTypeOutOfRangeIsForcedToRadial) {
    for (int type : {3, -1}) {
        // Without the clear, the second pass would also find the first pass's message in lines().
        chronology.clear();
        data().set_tire_type(static_cast<model::TTireType>(type));
        Real mu, slip;
        tire_traction(mu, slip, vehicle, chronology);
        // The correction is written back to the vehicle data, not just used for this call.
        EXPECT_EQ(data().tire_type(), 0);
        EXPECT_EQ(ld(slip), 15);
        EXPECT_EQ(lines(), (std::vector<std::string>{"Tire type is out of range.  Forced to Radial Tire.", ""}));
    }
}

TEST_F(Launch, FreeRevRpm) {
    // no time, or no positive inertia: the start speed unchanged
    EXPECT_EQ(ld(free_rev_rpm(5000, 0, 0.2681_fl, vehicle)), 5000);
    EXPECT_EQ(ld(free_rev_rpm(5000, 0.2_fl, 0, vehicle)), 5000);
    EXPECT_EQ(ld(free_rev_rpm(5000, 0.2_fl, -1, vehicle)), 5000);
    // a point of the 10-rpm grid above the start, where the trapezoid time reaches T
    const Float i = 0.2681_fl;
    const Float r = free_rev_rpm(5000, 0.2_fl, i, vehicle);
    EXPECT_EQ(ld(Frac(r / 10)), 0.0);
    // Seconds needed to gain one rpm: inertia times π/30, which turns rpm into rad/s, divided by
    // the torque at that speed.
    auto tpr = [&](const Float& rpm) { return i * 3.141593_fl / 30 / engine_torque_at(vehicle, rpm); };
    Float elapsed = 0;
    for (Float x = 5000; x < r; x += 10) elapsed += (tpr(x) + tpr(x + 10)) / 2 * 10;
    // Together the two bounds pin r to the first grid point that reaches 0.2 s: with the last
    // 10-rpm step the sum is long enough, without it too short.
    EXPECT_GE(ld(elapsed), 0.2);
    EXPECT_LT(ld(elapsed - (tpr(r - 10) + tpr(r)) / 2 * 10), 0.2);
}

TEST_F(Launch, FreeRevRpmWithoutTorqueGainsAtOnePoundFoot) {
    data().set_curve_valid(false);  // engine_torque is 0 everywhere
    const Float i = 3.141593_fl / 3.141593_fl * 30 / 3.141593_fl;  // time per rpm of exactly 1 s
    // At 1 lb-ft each rpm takes 1 s, so a 10-rpm step takes 10 s. The sum passes 25 s on the third
    // step, giving 1000 + 30.
    EXPECT_EQ(ld(free_rev_rpm(1000, 25, i, vehicle)), 1030.0);
}

TEST_F(Launch, FreeRevRpmEndsForAnyShiftDuration) {
    // No real engine speed takes this long to reach, so the search needs an end other than the
    // elapsed time.
    const Float r = free_rev_rpm(5000, 1E30_fl, 0.2681_fl, vehicle);
    EXPECT_TRUE(is_finite(r));
    EXPECT_GT(ld(r), 5000.0);
}

TEST_F(Launch, GearDriveInertiaOfTheNewVehicle) {
    const double fd = 3.08, fe = 0.95, r1 = 3.35, e1 = 0.95;
    // Inertia behind a gear, seen from the engine, is divided by the square of the ratio and by
    // the efficiency. The driveline sits behind both gears, so its divisor uses 3.35 · 3.08 =
    // 10.318 and both efficiencies.
    const double expected = 0.03 + 0.138 / (r1 * r1 * e1) + ld(data().driveline_inertia()) / ((r1 * fd) * (r1 * fd) * e1 * fe);
    EXPECT_NEAR(ld(gear_drive_inertia(data(), 1)), expected, 1e-6);
}

TEST_F(Launch, OpenDifferentialHasTheLowerTractionLimit) {
    const Float mu = 6.89_fl / 6.57_fl, h = 0.19_fl;
    const TLaunchFigures lsd = launch_figures(mu, 15, h, vehicle);
    data().set_diff_type(model::diff_open);
    const TLaunchFigures open = launch_figures(mu, 15, h, vehicle);
    EXPECT_LT(ld(open.force_limit), ld(lsd.force_limit));
    // Weight transfer loads the rear axle under acceleration, hence the minus sign: 3450 · 0.4719
    // / 0.8007 is about 2033. For front drive below, the sign turns and the limit falls to about
    // 1659.
    EXPECT_NEAR(ld(lsd.force_limit), 3450 * (ld(mu) * 0.45) / (1 - 0.19 * ld(mu)), 1e-6);
    // The differential is still open from above, yet the all-wheel and front-drive limits expected
    // here have no differential term.
    data().set_drive_type(model::drive_all_wheel);
    EXPECT_NEAR(ld(launch_figures(mu, 15, h, vehicle).force_limit), 3450 * ld(mu), 1e-6);
    data().set_drive_type(model::drive_front);
    EXPECT_NEAR(ld(launch_figures(mu, 15, h, vehicle).force_limit), 3450 * (ld(mu) * 0.55) / (0.19 * ld(mu) + 1), 1e-6);
}

// The loaded radius and the traction-limit denominators are parts of their
// expressions, not stored values: only the figures themselves round to Real.
TEST_F(Launch, LaunchFiguresRoundOnlyWhereTheyAreStored) {
    // launch_figures takes no gear argument, and the expected mass and force below are those of
    // first gear.
    run_globals.current_gear = 1;
    const Real mu = 6.89_fl / 6.57_fl;
    const Real h = 19.277_fl / 100.5_fl;
    struct Case {
        int drive, diff;
    } cases[] = {{0, 1}, {0, 0}, {1, 1}};
    // An extra rounding changes the last bit for some inputs and not for others, so several
    // diameters are tried.
    const Float diameters[] = {24.7_fl, 23.3_fl, 25.9_fl, 26.45_fl, 27.1_fl, 28.35_fl};
    for (const auto& c : cases) {
        for (const Float& dia : diameters) {
            SCOPED_TRACE(testing::Message() << c.drive << "/" << c.diff << " " << ld(dia));
            auto& d = data();
            d.set_drive_type(static_cast<model::TDriveType>(c.drive));
            d.set_diff_type(static_cast<model::TDiffType>(c.diff));
            d.set_loaded_diameter(dia);
            const TLaunchFigures f = launch_figures(mu, 15, h, vehicle);

            // Kept as Float on purpose: a Real here would round the radius before it enters the
            // expressions, and the exact comparisons below could fail.
            const Float r_l = d.loaded_diameter() / 12 / 2;
            const Real mass = d.effective_mass(1) - d.engine_inertia() * d.gear_efficiency(1) *
                                                        d.final_drive_efficiency() *
                                                        Sqr(d.gear_ratio(1) * d.final_drive_ratio()) / Sqr(r_l);
            const Real force = engine_torque_at(vehicle, d.start_rpm()) * d.gear_ratio(1) * d.final_drive_ratio() /
                               r_l * d.gear_efficiency(1) * d.final_drive_efficiency();
            const Real w = d.car_weight();
            Real limit;
            // The open differential adds a term to the denominator. With a final drive of 3.08 it
            // is about 0.121, raising 0.799 to 0.920 and lowering the limit by some 13 %.
            if (c.drive == 1) limit = w * (mu * d.front_weight_pct() / 100) / (h * mu + 1);
            else if (c.diff == 1) limit = w * (mu * d.rear_weight_pct() / 100) / (1 - h * mu);
            else
                limit = w * (mu * d.rear_weight_pct() / 100) /
                        ((1 - h * mu) + mu * 2 * (13_fl / 59) / d.final_drive_ratio() * (115_fl / 143));
            EXPECT_EQ(f.launch_mass, mass);
            EXPECT_EQ(f.engine_force, force);
            EXPECT_EQ(f.force_limit, limit);
        }
    }
}

TEST_F(Launch, TractionLimitedLaunchOfTheNewVehicle) {
    run_globals.current_gear = 1;
    data().set_rollout_ft(14 / 12_fl);
    Real speed = 0;
    const Float mu = 6.89_fl / 6.57_fl;
    traction_limited_launch(speed, mu, 15, 19.277_fl / 100.5_fl, vehicle, chronology);
    // the engine at 2500 rpm drives the car through first gear with 15 % slip
    const double rpm_per_mph = 815 * 3.08 * 3.35 / 60 * 1.15;
    // 815 wheel turns a mile make 13.58 wheel rpm per mph. Gearing and 15 % slip bring that to
    // 161.2 engine rpm, so 2500 rpm is 15.5 mph, or 22.7 ft/s.
    EXPECT_NEAR(ld(speed), 2500 / rpm_per_mph * 1.466666667, 1e-7);
    EXPECT_EQ(lines()[0], "Traction limited Start.  WOT not used.");
    const double a = ld(data().launch_accel());
    EXPECT_GT(a, 0);
    EXPECT_NEAR(ld(data().launch_g()), a / 32.174, 1e-9);
    // The launch is taken as constant acceleration from rest, so v² = 2·a·s gives the rollout
    // speed and v / a the times.
    EXPECT_NEAR(ld(data().rollout_speed()), std::sqrt(2 * a * 14 / 12.0), 1e-7);
    EXPECT_NEAR(ld(data().rollout_time()), ld(data().rollout_speed()) / a, 1e-7);
    const double t = ld(speed) / a;
    EXPECT_NEAR(ld(data().clutch_lock_time()), t, 1e-7);
    EXPECT_NEAR(ld(data().clutch_lock_distance()), a * t * t / 2, 1e-5);
    // The engine's share is taken out of the effective mass; 24.7 / 24 is the loaded radius in
    // feet.
    const double m_l = ld(data().effective_mass(1)) - ld(data().engine_inertia()) * 0.95 * 0.95 * std::pow(3.35 * 3.08, 2) / std::pow(24.7 / 24, 2);
    EXPECT_NEAR(ld(run_globals.launch_mass_lb), m_l * 32.174, 1e-6);
}

TEST(TractionCurve, WorkedValues) {
    const Float k = 15;
    EXPECT_EQ(ld(traction_curve(1, 0, k)), 0.0);
    EXPECT_NEAR(ld(traction_curve(1, k, k)), 0.98645, 5e-6);
    EXPECT_NEAR(ld(traction_curve(1, 0.99961_fl * k, k)), 0.98645, 5e-6);
    EXPECT_NEAR(ld(traction_curve(1, 2 * k, k)), 0.93476, 5e-6);
    EXPECT_NEAR(ld(traction_curve(1, 100, k)), 0.62, 5e-3);
    // The curve scales linearly with its first argument.
    EXPECT_NEAR(ld(traction_curve(2, k, k)), 2 * 0.98645, 1e-5);
    // the peak lies at s/K = 0.99961
    EXPECT_GT(ld(traction_curve(1, 0.99961_fl * k, k)), ld(traction_curve(1, 0.995_fl * k, k)));
    EXPECT_GT(ld(traction_curve(1, 0.99961_fl * k, k)), ld(traction_curve(1, 1.004_fl * k, k)));
}

TEST_F(Launch, SlickGrowsWithWheelSpeed) {
    TRunVehicle v;
    v.load(data());
    // 1000 wheel rpm in first gear
    const Float input = 1000 * 3.08_fl * 3.35_fl;
    // Dividing the input speed by both ratios gives back 1000 wheel rpm, where the radius has
    // grown by 0.05. At standstill there is no growth.
    EXPECT_NEAR(ld(slick_radius(v, input, 1) - rolling_radius(815)), 0.05, 1e-9);
    EXPECT_EQ(ld(slick_radius(v, 0, 1)), ld(rolling_radius(815)));
}

TEST_F(Launch, AerodynamicsAndWeightTransfer) {
    TRunVehicle v;
    v.load(data());
    TRunState s;
    s.half_rho_area = 0.5_fl * 0.0023734_fl * 20;
    s.speed = 100;
    apply_aerodynamics(s, v);
    EXPECT_EQ(s.yaw_angle, 0);
    // With the speed in ft/s, 0.023734 · 0.38 · 10000 is about 90.2 lb of drag. The lift then
    // comes to 94.9 lb, which is taken off the weight.
    EXPECT_NEAR(ld(s.drag_force), ld(s.half_rho_area) * 0.38 * 10000, 1e-6);
    EXPECT_NEAR(ld(s.lift_force), ld(s.drag_force) / 0.38 * 0.40, 1e-6);
    EXPECT_NEAR(ld(s.effective_weight), 3450 - ld(s.lift_force), 1e-8);
    // downforce raises the effective weight
    v.lift_coeff = -0.2_fl;
    apply_aerodynamics(s, v);
    EXPECT_GT(ld(s.effective_weight), 3450.0);
    // a pure crosswind: the yaw shrinks as the speed grows
    s.crosswind = 20;
    apply_aerodynamics(s, v);
    const double yaw100 = ld(s.yaw_angle);
    s.speed = 150;
    apply_aerodynamics(s, v);
    EXPECT_LT(ld(s.yaw_angle), yaw100);
    s.speed = 0;
    // At standstill the wind comes straight from the side, a yaw of π/2. The ratio of crosswind to
    // speed has a zero divisor here, so this case must not rely on a plain division.
    apply_aerodynamics(s, v);
    EXPECT_NEAR(ld(s.yaw_angle), 1.5707963, 1e-7);
    EXPECT_EQ(s.drag_force, 0);
    // without a drag coefficient the lift follows the dynamic pressure
    v.drag_coeff = 0;
    s.crosswind = 0;
    s.speed = 100;
    // Lift scaled from the drag would be 0 / 0 here. The coefficient is still -0.2 from the
    // downforce case, so the expected lift is about -47.5 lb.
    apply_aerodynamics(s, v);
    EXPECT_NEAR(ld(s.lift_force), ld(s.half_rho_area) * -0.2 * 10000, 1e-6);
    v.drag_coeff = 0.38_fl;

    // open and limited-slip differentials carry the same load without acceleration
    s.vehicle_mass = 3450 / 32.174_fl;
    s.rear_arm = 45 * 100.5_fl / 100;
    s.cg_height = s.drag_height = 19.3_fl;
    s.effective_weight = 3450;
    s.accel = 0;
    s.drag_force = 100;
    apply_weight_transfer(s, v, chronology, false);
    const Real lsd = s.driven_load;
    v.diff_type = model::diff_open;
    apply_weight_transfer(s, v, chronology, false);
    EXPECT_EQ(s.driven_load, lsd);
    s.accel = 10;
    // Full transfer at this acceleration would add 107.2 · 10 · 19.3 / 100.5, about 206 lb, to the
    // driven load. The open differential must stay below that.
    apply_weight_transfer(s, v, chronology, false);
    EXPECT_LT(ld(s.driven_load), ld(lsd) + 3450 / 32.174 * 10 * 19.3 / 100.5);
    // above the effective weight: limited, with the mark on a line not longer than 53
    v.diff_type = model::diff_limited_slip;
    // This transfers about 2059 lb onto a static rear share of 1552.5 lb, more than the 3450 lb
    // the car weighs, so the limit applies.
    s.accel = 100;
    chronology.write(std::string(53, 'x'));
    apply_weight_transfer(s, v, chronology, false);
    EXPECT_EQ(s.driven_load, s.effective_weight);
    EXPECT_EQ(lines().back(), std::string(53, 'x') + "*");
    apply_weight_transfer(s, v, chronology, false);
    EXPECT_EQ(lines().back(), std::string(53, 'x') + "*");  // a line takes one mark this way
    // front-wheel drive has no limit and loses load as it accelerates
    v.drive_type = model::drive_front;
    // The static front share is 1897.5 lb, less than the 2059 lb moved rearward. The result goes
    // negative and is not held at zero.
    s.front_arm = 55 * 100.5_fl / 100;
    apply_weight_transfer(s, v, chronology, false);
    EXPECT_LT(ld(s.driven_load), 0.0);
    // an invalid drive type leaves the load and writes its line
    v.drive_type = static_cast<model::TDriveType>(5);
    const Real before = s.driven_load;
    // The load from the front-drive call must survive, and the message must stand on a line of its
    // own, apart from the marked one.
    apply_weight_transfer(s, v, chronology, false);
    EXPECT_EQ(s.driven_load, before);
    EXPECT_EQ(lines().back(), "Error! drive_type invalid in kv_run.");
}

}  // namespace
}  // namespace kv::run::test
