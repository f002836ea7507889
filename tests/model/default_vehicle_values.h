// The inertias, gear masses and coast resistance of the default vehicle (3450 lb,
// five gears, rear-wheel drive, radial 225/60 on a loaded diameter of 24.7 in,
// 815 revs per mile), to the digits they are known to.
#pragma once

#include <gtest/gtest.h>

#include "model/vehicle_record.h"

namespace kv::testing {

inline void expect_default_derived_values(const model::TVehicleData& d) {
    auto ld = [](const Real& x) { return to_long_double(x.value()); };
    EXPECT_NEAR(ld(d.engine_inertia()), 0.26807, 5e-6);
    for (int i = 1; i <= 5; ++i) EXPECT_NEAR(ld(d.trans_inertia(i)), 0.03, 1e-12) << i;
    EXPECT_EQ(d.trans_inertia(6), 0);
    EXPECT_NEAR(ld(d.driveshaft_inertia()), 0.138, 1e-12);
    EXPECT_NEAR(ld(d.driveline_inertia()), 1.6084, 5e-5);
    EXPECT_NEAR(ld(d.nondrive_inertia()), 1.6084, 5e-5);
    const double mass[] = {138.36, 121.03, 115.83, 113.90, 112.58, 0};
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(ld(d.effective_mass(i)), mass[i - 1], 5e-3) << i;
    EXPECT_NEAR(ld(d.rl0()), 0.0083105, 5e-8);
    EXPECT_NEAR(ld(d.rl1()), 8.3105e-5, 5e-10);
    EXPECT_EQ(d.rl2(), 0);
    EXPECT_EQ(d.tractive_corr_a(), Real(-0.023_fl));
    EXPECT_EQ(d.tractive_corr_b(), Real(0.0502_fl));
}

}  // namespace kv::testing
