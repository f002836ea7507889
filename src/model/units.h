// Unit factors and physical constants of the model and the run, each named once with its
// unit; every module uses them by name. The literals are the system's own, digit for digit.
#pragma once

#include "model/real.h"

namespace kv::model {

// Not the exact ratios 15/22 and 22/15: these are the factors the run's figures rest on.
inline const Float mph_per_ft_per_s = 0.681818181_fl;    // a speed in ft/s times this is mph
inline const Float ft_per_s_per_mph = 1.466666667_fl;    // a speed in mph times this is ft/s
inline const Float g_ft_per_s2 = 32.174_fl;              // standard gravity; also lb per slug
inline const Float ft_per_mile_per_2pi = 840.3381_fl;    // over revs_per_mile: rolling radius, ft
inline const Float pi = 3.141593_fl;
inline const Float deg_per_rad = 57.29578_fl;
inline constexpr int lbft_rpm_per_hp = 5252;            // hp = torque (lb.ft) x rpm / 5252
inline constexpr int in_per_mile = 63360;
// 1/25.4 in two precisions: the new vehicle's unloaded diameter rests on the 12-digit one,
// the humidity's pressure and the tire width in millimetres on the full one.
inline const Float in_per_mm = 0.03937007874015748_fl;
inline const Float in_per_mm_12_digits = 0.0393700787402_fl;
inline const Float mm_per_in = 25.4_fl;                 // also mmHg per inHg
inline const Float kelvin_at_0_c = 273.15_fl;

// The standard day of the atmosphere model: 60 deg F, 29.92 inHg, dry air.
inline constexpr int standard_temperature_f = 60;
inline const Float standard_barometer_inhg = 29.92_fl;

}  // namespace kv::model
