// The weather at the run site turned into station pressure, vapour pressure,
// dewpoint and humidity, the engine power correction factor against standard
// conditions (60 deg F, 29.92 inHg, dry air, 85 % mechanical efficiency) and the
// moist-air density. Interface units: deg F, %, inHg, ft; vapour pressure in mmHg.
#pragma once

#include "model/real.h"

namespace kv::model {

// The densities of the most recent calls: kg/m^3 from power_correction, slug/ft^3
// from air_density.
struct TAtmosphereState {
    Real air_density_kg;
    Real air_density_slug;
};
extern TAtmosphereState atmosphere_state;

// Pressure to add to the barometer reading for the station pressure at an
// elevation, inHg (negative above sea level).
Real elevation_pressure_drop(Real elevation_ft);
// Saturation vapour pressure of water, mmHg, at t deg C.
Real vapour_pressure(Real t_c);
// Dewpoint, deg F, for a relative humidity (%) at a temperature (deg F).
Real dewpoint_from_humidity(Real humidity_pct, Real temperature_f);
// Relative humidity, %, for a temperature and a dewpoint (deg F).
Real humidity_from_dewpoint(Real temperature_f, Real dewpoint_f);
// Correction factor of engine power against standard conditions; sets
// air_density_kg. Where the air cannot exist (station pressure at the vapour
// pressure, absolute temperature at or below zero) the factor is negative, as for
// every station pressure below the vapour pressure.
Real power_correction(Real temperature_f, Real humidity_pct, Real barometer_inhg, Real elevation_ft);
// Moist-air density, slug/ft^3; sets both densities.
Real air_density(Real temperature_f, Real humidity_pct, Real barometer_inhg, Real elevation_ft);

}  // namespace kv::model
